#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the repository names its licence in one SPDX line near its top.
# Usage: check-spdx.sh REPOSITORY_DIR
set -uo pipefail
cd "${1:?usage: check-spdx.sh REPOSITORY_DIR}" || exit 2
missing=0
while IFS= read -r file; do
    count=$(head -n 3 "$file" | grep -c 'SPDX-License-Identifier:')
    if [ "$count" -ne 1 ]; then
        echo "$file: no SPDX line among its first three lines"
        missing=$((missing + 1))
    fi
done < <(find src app tests bench fuzz scripts packaging .ci -type f \
             \( -name '*.h' -o -name '*.cpp' -o -name '*.sh' -o -name '*.cmake' -o -name '*.mjs' \
                -o -name CMakeLists.txt -o -name run \) | sort; echo CMakeLists.txt)
if [ "$missing" -gt 0 ]; then
    echo "$missing file(s) without an SPDX line"
    exit 1
fi
echo "every source file has its SPDX line"
