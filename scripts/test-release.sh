#!/usr/bin/env bash
# Builds the release flavour with gcc and runs its tests without sanitizers: some
# faults (reuse of freed memory at the same address, say) hide under them, and gcc
# warns where clang does not.
# Usage: scripts/test-release.sh [ctest arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
jobs=$(nproc)

release="$top/build/release-tests"
CC=gcc CXX=g++ cmake -S "$top" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDN_BUILD_TESTS=ON >/dev/null
cmake --build "$release" -j "$jobs"
cd "$release"
exec ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
