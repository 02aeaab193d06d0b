#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Creelwise with its tests and benchmarks, and runs every
# test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CREELWISE_BUILD:-$root/build}

"$root/scripts/dependencies.sh"
# CREELWISE_CMAKE_OPTIONS adds build options, such as the strict build CI runs.
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      ${CREELWISE_CMAKE_OPTIONS:-} >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j2
