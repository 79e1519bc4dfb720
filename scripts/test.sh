#!/usr/bin/env bash
# Builds the test flavour (clang with AddressSanitizer, UndefinedBehaviorSanitizer and
# the fuzz targets) and runs every test. scripts/test-release.sh runs the unit tests
# once more in a gcc release build.
# Usage: scripts/test.sh [ctest arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# How long each stage took, for the log (the tests' time is CTest's last line).
stage_start=$SECONDS
stage() { echo "-- $1: $((SECONDS - stage_start)) s"; stage_start=$SECONDS; }
"$top/scripts/install-deps.sh"
stage "install"
jobs=$(nproc)

build="$top/build/test"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKDN_SANITIZE=ON -DKDN_BUILD_FUZZERS=ON >/dev/null
stage "configure"
cmake --build "$build" -j "$jobs"
stage "build"
cd "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The tests wait now and then for the session's timers and for the programs
# it starts: one entry more than the cores keeps the cores busy meanwhile.
exec ctest --output-on-failure -j "$((jobs + 1))" "$@"
