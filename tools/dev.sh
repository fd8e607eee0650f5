#!/usr/bin/env bash
# Sets up a Debian machine for the game and builds it.
#   tools/dev.sh play   installs the packages, builds the release build and starts the game
#   tools/dev.sh test   installs the packages, builds the debug build (sanitizers) and runs every test,
#                       then builds the fuzz target with clang and runs its seed corpus, and the channel
#                       build's workday tests and runs their channel start-up scenario
#   tools/dev.sh bench  installs the packages, builds the benchmarks and runs them
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsndfile1-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xfonts-wqy fonts-unifont fonts-wqy-zenhei
  xvfb
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)
case "${1:-play}" in
  play)
    install_packages
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    shift || true
    exec ./build/release/wendleby "$@"
    ;;
  test)
    install_packages
    cmake --preset debug
    cmake --build --preset debug -j "$jobs"
    # The save readers' libFuzzer target is built with clang and fed its seed corpus once; long fuzzing
    # runs are by hand (see docs/ARCHITECTURE.md).
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    ./build/fuzz/tests/fuzz/save_fuzz -runs=0 tests/fuzz/corpus
    # The channel build (TapTap flag on) builds only workday_tests and runs its start-up scenario without
    # a plugin: consent, then the unusable screen and the warning, no day.
    cmake -DSOURCE_DIR="$PWD" -DJOBS="$jobs" -P tools/channel_check.cmake
    # CI has no display and no sound card: the tests pick SDL's dummy drivers themselves.
    ctest --preset debug -j "$jobs"
    ;;
  bench)
    install_packages
    cmake --preset bench
    cmake --build --preset bench -j "$jobs"
    # The windowed rows (a cold start in a real window) need a display: a virtual one when none is there.
    display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)
    for b in ./build/bench/bench/*_bench; do "${display[@]}" "$b"; done
    ;;
  *)
    echo "usage: tools/dev.sh play|test|bench" >&2
    exit 2
    ;;
esac
