#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Creelwise, installs it into its program folder and starts
# it, with a launcher in the desktop's applications menu and the creelwise command on PATH.
# The program folder is ~/Creelwise unless CREELWISE_HOME names another; installing again
# never overwrites the databases that are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${CREELWISE_HOME:-$HOME/Creelwise}
build=${CREELWISE_BUILD:-$root/build-release}

"$root/scripts/dependencies.sh"
# Ninja counts the steps as it goes ([n/N]); the first build takes about 25 minutes on two
# cores, a rebuild after a change a minute or two.
echo "Building Creelwise in $build..."
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCREELWISE_TESTS=OFF -DCREELWISE_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
echo "Installing into $home..."
cmake --install "$build" --prefix "$home" >/dev/null
"$root/scripts/desktop-install.sh" "$home"
exec "$home/creelwise" "$@"
