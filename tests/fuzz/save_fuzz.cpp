// libFuzzer target over the readers of player files: the profile document, the settings record and the
// older key-value profile. Built only with clang (tests/fuzz/CMakeLists.txt); run it with the seed corpus:
//   build/fuzz/tests/fuzz/save_fuzz -max_total_time=60 tests/fuzz/corpus
#include <cstddef>
#include <cstdint>

#include "fuzz/save_fuzz_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return wendleby::save_fuzz::run(data, size);
}
