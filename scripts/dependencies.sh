#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and testing Creelwise needs, when missing
# (a font among them: reports and PDFs are laid out with it; poppler's tools read the PDFs
# back in the tests; the package is built with dpkg's tools and file, its manual page with
# help2man, and checked with lintian, appstreamcli and desktop-file-validate). With --fuzz,
# also what fuzzing needs.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libsodium-dev libsqlite3-dev qt6-charts-dev libqt6opengl6-dev libnova-dev libxlsxwriter-dev
          libexiv2-dev
          fonts-dejavu-core poppler-utils
          dpkg-dev file help2man lintian appstream desktop-file-utils)
# Fuzzing (scripts/fuzz.sh) asks for clang and libFuzzer as well.
if [ "${1:-}" = --fuzz ]; then
  packages+=(clang-14 libfuzzer-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing the Debian packages that are missing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
