#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the vanexa-shred completion through bash as bash-completion does: options as the program's
# --help lists them, the levels after --level, task files after --task, trace kinds after --traces, browsers after --browser.
# Usage: bash_completion.sh COMPLETION_SCRIPT FOLDER_OF_VANEXA_SHRED
set -u
script=$1
export PATH="$2:$PATH"
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$script"
# Outside a real completion bash refuses compopt; what it sets (nospace, filenames) is not checked.
compopt() { :; }

# complete LINE: the sorted candidates for the end of LINE.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -r -a COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vanexa_shred vanexa-shred "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local line=$1 want=$2 got
    got=$(cd "$work" && complete_line "$line")
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$line' completes to '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

touch "$work/jobs.tsk" "$work/OLD.TSK" "$work/notes.txt"
mkdir "$work/sub"

# Every long option of --help, taken from the program here independently of _parse_help.
all=$(vanexa-shred --help | grep -oE -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ' | sed 's/ $//')
[ -n "$all" ] || { echo "FAIL: no long option in --help"; exit 1; }
expect "vanexa-shred --" "$all"
expect "vanexa-shred --le" "--level"
expect "vanexa-shred -l " "0 1 2 fast government professional"
expect "vanexa-shred --level p" "professional"
expect "vanexa-shred -t " "OLD.TSK jobs.tsk sub"
expect "vanexa-shred --traces hi" "history"
expect "vanexa-shred --traces history,c" "history,cache history,cookies"
expect "vanexa-shred --browser ch" "chrome chromium"
expect "vanexa-shred --browser firefox,b" "firefox,brave"
expect "vanexa-shred no" "notes.txt"

echo "long options: $all"
[ "$failures" -eq 0 ]
