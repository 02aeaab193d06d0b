#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes an installed Creelwise start like any other program of the user's desktop: a
# launcher with its icon in the applications menu, and the "creelwise" command on PATH.
# Usage: scripts/desktop-install.sh PROGRAM_FOLDER. Everything goes under the user's home
# (XDG_DATA_HOME, ~/.local/bin); nothing needs root.
set -euo pipefail
folder=$(cd "${1:?usage: desktop-install.sh PROGRAM_FOLDER}" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
bin=$HOME/.local/bin

mkdir -p "$data/applications" "$data/icons/hicolor/scalable/apps" "$bin"
cp "$folder/creelwise.svg" "$data/icons/hicolor/scalable/apps/creelwise.svg"
# The launcher quotes the program folder: it may hold blanks.
cat > "$data/applications/creelwise.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Creelwise
GenericName=Bass Tournament Records
Comment=Tournament schedule, logs, gear and planning for bass tournament anglers
Exec="$folder/creelwise"
Icon=creelwise
Terminal=false
Categories=Office;Sports;
DESKTOP
ln -sfn "$folder/creelwise" "$bin/creelwise"
command -v update-desktop-database >/dev/null && update-desktop-database "$data/applications" || true
case ":$PATH:" in
  *":$bin:"*) ;;
  *) echo "Add $bin to your PATH to start Creelwise with the command creelwise." ;;
esac
