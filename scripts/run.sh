#!/usr/bin/env bash
# Installs what is missing, builds Creelwise, installs it into its program folder and starts
# it, with a launcher in the desktop's applications menu and the creelwise command on PATH.
# The program folder is ~/Creelwise unless CREELWISE_HOME names another; installing again
# never overwrites the databases that are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${CREELWISE_HOME:-$HOME/Creelwise}
build=${CREELWISE_BUILD:-$root/build-release}

"$root/scripts/dependencies.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCREELWISE_TESTS=OFF -DCREELWISE_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
cmake --install "$build" --prefix "$home"
"$root/scripts/desktop-install.sh" "$home"
exec "$home/creelwise" "$@"
