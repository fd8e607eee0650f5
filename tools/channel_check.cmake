# The channel build's start-up check, part of `tools/dev.sh test`: configures the "channel" preset
# (sanitizers, WENDLEBY_CHANNEL_TAPTAP on), builds only workday_tests there and runs its channel start-up
# scenario, which finds no plugin on this machine. Configuring with the agreement page unset must warn.
#   cmake -DSOURCE_DIR=<repo> [-DJOBS=n] -P tools/channel_check.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --preset channel WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the channel preset failed:\n${out}\n${err}")
endif()
string(FIND "${err}" "WENDLEBY_TAPTAP_PRIVACY_URL is empty" warned)
if(warned EQUAL -1)
  message(FATAL_ERROR "the channel build with no agreement page configured without a warning:\n${err}")
endif()
if(NOT JOBS)
  set(JOBS 3)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset channel -j ${JOBS} WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building workday_tests in the channel preset failed:\n${out}\n${err}")
endif()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${SOURCE_DIR}/build/channel/tests/workday_tests --gtest_filter=ChannelBuild.*
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the channel start-up scenario failed")
endif()
string(FIND "${out}" "[  SKIPPED ]" skipped)
string(FIND "${out}" "[  PASSED  ] 1 test" passed)
if(NOT skipped EQUAL -1 OR passed EQUAL -1)
  message(FATAL_ERROR "the channel start-up scenario did not run: the channel flag did not reach the build")
endif()
