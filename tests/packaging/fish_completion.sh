#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the vanexa-shred completion through fish: options as the program's --help lists them, the
# levels after --level, trace kinds after --traces, browsers after --browser, folders after --free-space.
# Usage: fish_completion.sh COMPLETION_SCRIPT FOLDER_OF_VANEXA_SHRED
set -u
script=$1
export PATH="$2:$PATH"
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# expect LINE WANT: the sorted candidates for the end of LINE are WANT.
expect() {
    local got
    got=$(cd "$work" && fish --no-config -c "source '$script'; complete -C '$1'" | cut -f1 | sort |
        tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$2" ]; then
        echo "FAIL: '$1' completes to '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

touch "$work/jobs.tsk" "$work/notes.txt"
mkdir "$work/sub"

all=$(vanexa-shred --help | grep -oE -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ' | sed 's/ $//')
[ -n "$all" ] || { echo "FAIL: no long option in --help"; exit 1; }
expect "vanexa-shred --" "$all"
expect "vanexa-shred -l " "0 1 2 fast government professional"
expect "vanexa-shred --level p" "professional"
expect "vanexa-shred --traces history,c" "history,cache history,cookies"
expect "vanexa-shred --browser ch" "chrome chromium"
expect "vanexa-shred --browser firefox,b" "firefox,brave"
expect "vanexa-shred --free-space " "sub/"
expect "vanexa-shred -q " "jobs.tsk notes.txt sub/"
[ "$failures" -eq 0 ] && echo "fish completion: all cases pass"
exit $((failures > 0))
