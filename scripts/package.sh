#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, makes the release build and writes the Debian package of
# Creelwise into the folder given (default: build-release/package), then checks it with
# lintian. Install it with: sudo apt install ./creelwise_VERSION_ARCH.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CREELWISE_BUILD:-$root/build-release}
out=${1:-$build/package}

"$root/scripts/dependencies.sh"
echo "Building Creelwise (the first build takes about 25 minutes on two cores)..."
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCREELWISE_TESTS=OFF -DCREELWISE_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls -t "$out"/creelwise_*.deb | head -n 1)
echo "Wrote $deb"
lintian "$deb"
