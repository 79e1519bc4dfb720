#!/usr/bin/env bash
# Installs what is needed and builds the release flavour (what a user runs and what
# the benchmarks use) into build/release. KDN_JOBS sets the number of parallel
# build jobs (default: one per processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDN_BUILD_TESTS=OFF -DKDN_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${KDN_JOBS:-$(nproc)}"
