#!/usr/bin/env bash
# Installs what is missing, builds Creelwise with its tests and benchmarks, and runs every
# test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CREELWISE_BUILD:-$root/build}

"$root/scripts/dependencies.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j2
