#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include rules of the source tree, checked by CTest:
#  - a core file (data/, tasks/, crypto/, ledger/, catches/ and the folders of vault/, maintenance/, reports/,
#    moon/ and stats/ outside their ui/ subfolders, exchange/, pictures/) includes no widget header and nothing outside
#    the core; the core library lists core files only, the ui library none;
#  - a screen (tournament/, practice/, planning/, lists/, gear/ and the ui/ subfolders of
#    vault/, maintenance/, moon/, ledger/, stats/, exchange/ and catches/) includes no other screen's header and not the main menu;
#  - the shared window parts (platform/, widgets/, editor/, logbook/, reports/ui/) include
#    no screen and nothing of the shell;
#  - nothing under src/ includes app/;
#  - every folder is one that these rules name (core, screen, shared part or the shell), so
#    that a new folder is given its place before it holds code.
# Usage: check-includes.sh SRC_DIR [QT_WIDGETS_INCLUDE_DIR...]
set -uo pipefail
src=${1:?usage: check-includes.sh SRC_DIR [QT_WIDGETS_INCLUDE_DIR...]}
shift
cd "$src" || exit 2

# The class headers of Qt Widgets and Qt Print Support ("QWidget", "QPrinter", ...).
widget_headers=$(for dir in "$@"; do
    for lib in "$dir" "$dir/../QtPrintSupport"; do
        [ -d "$lib" ] && ls "$lib"
    done
done | grep -E '^Q[A-Za-z]+$' | sort -u)

failures=0
fail() {
    echo "$1: $2"
    failures=$((failures + 1))
}

# Prints the folder a file's library is decided by: "vault/ui" or "data".
folder_of() {
    case "$1" in
    */ui/*) echo "${1%%/ui/*}/ui" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
    esac
}

is_core() {
    case "$1" in
    data | tasks | crypto | ledger | vault | maintenance | reports | moon | stats | exchange | pictures | catches) return 0 ;;
    *) return 1 ;;
    esac
}

is_screen() {
    case "$1" in
    tournament | practice | planning | lists | gear | vault/ui | maintenance/ui | moon/ui | ledger/ui | stats/ui | exchange/ui | catches/ui) return 0 ;;
    *) return 1 ;;
    esac
}

is_shared_part() {
    case "$1" in
    platform | widgets | editor | logbook | reports/ui) return 0 ;;
    *) return 1 ;;
    esac
}

while IFS= read -r file; do
    folder=$(folder_of "$file")
    if ! is_core "$folder" && ! is_screen "$folder" && ! is_shared_part "$folder" &&
        [ "$folder" != shell ]; then
        fail "$file" "its folder \"${folder:-.}\" is named by no include rule"
    fi
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            target_folder=$(folder_of "$target")
            case "$target" in
            app/* | Screens.h | CommandLine.h) fail "$file" "includes the application ($target)" ;;
            esac
            if is_core "$folder" && ! is_core "$target_folder"; then
                fail "$file" "a core file includes a window header ($target)"
            fi
            if is_screen "$folder" && is_screen "$target_folder" && [ "$folder" != "$target_folder" ]; then
                fail "$file" "a screen includes another screen's header ($target)"
            fi
            if is_screen "$folder" && [ "$target" = "shell/MainMenu.h" ]; then
                fail "$file" "a screen includes the main menu ($target)"
            fi
            if is_shared_part "$folder" && { is_screen "$target_folder" || [ "$target_folder" = shell ]; }; then
                fail "$file" "a shared part includes a screen or the shell ($target)"
            fi
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            target=${BASH_REMATCH[1]}
            if is_core "$folder" && grep -qxF "${target#*/}" <<<"$widget_headers"; then
                fail "$file" "a core file includes a widget header (<$target>)"
            fi
        fi
    done <"$file"
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

# Each library lists only files of its own kind.
if [ -f CMakeLists.txt ]; then
    library=""
    while IFS= read -r line; do
        if [[ $line =~ ^add_library\(([a-z_]+) ]]; then
            library=${BASH_REMATCH[1]}
        elif [[ $line =~ ^[[:space:]]+([A-Za-z/]+\.cpp)[[:space:]]*$ ]]; then
            file=${BASH_REMATCH[1]}
            folder=$(folder_of "$file")
            if [ "$library" = creelwise_core ] && ! is_core "$folder"; then
                fail "$file" "a window file in the core library"
            elif [ "$library" = creelwise_ui ] && is_core "$folder"; then
                fail "$file" "a core file in the window library"
            fi
        fi
    done <CMakeLists.txt
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures include rule(s) broken"
    exit 1
fi
echo "every include rule holds"
