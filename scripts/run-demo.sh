#!/usr/bin/env bash
# The main job on a fresh machine: installs what is needed, builds the release
# flavour into build/release, seeds the demo PDM store in a fresh folder and runs
# the demo script through the headless host (host/demo/demo.kdn).
# Usage: scripts/run-demo.sh [FOLDER]   (FOLDER must not exist; default: a new
# temporary folder)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build-release.sh"
exec "$top/host/demo/run-demo.sh" "$top/build/release" "$@"
