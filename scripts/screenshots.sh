#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a PNG of every window, filled with realistic records, on a virtual 1280x900 screen:
# scripts/screenshots.sh [OUTPUT_FOLDER] (default: build/screenshots).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CREELWISE_BUILD:-$root/build}
out=${1:-$build/screenshots}

"$root/scripts/dependencies.sh"
if ! command -v xvfb-run >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends xvfb xauth
fi
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target creelwise_screenshots
xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/creelwise_screenshots" "$out"
