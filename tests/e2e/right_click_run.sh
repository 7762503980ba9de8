#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs `vanexa -vnxa PATH ...` as the file-manager extension would, with HOME and
# XDG_CONFIG_HOME in a private folder, and checks: the files are gone, they were overwritten as
# often as the rcm.cfg level says, the state files are as they should be, and the program ended
# by itself.
set -u
vanexa=$1
counter=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run_case NAME RCM_CONTENT|- PASSES SIZE...: one right-click start over files of the sizes given
# (multiples of 1024 bytes, so each pass writes each file once). RCM "-" means no rcm.cfg.
run_case() {
    local name=$1 rcm=$2 passes=$3
    shift 3
    local dir="$work/$name"
    mkdir -p "$dir/home" "$dir/config/vanexa" "$dir/install" "$dir/files"
    printf '%s' "$dir/install" >"$dir/config/vanexa/VanexaTracker"
    # Nobody answers here: the question before shredding is switched off as a script would.
    printf '[General]\nconfirmBeforeShredding=false\n' >"$dir/config/vanexa/vanexa.conf"
    if [ "$rcm" != "-" ]; then
        printf "$rcm" >"$dir/install/rcm.cfg"
    fi
    local args=() files=() total=0 i=0
    for size in "$@"; do
        # A leading dash and inner spaces reach the queue unchanged: the first path travels as one
        # argument (two spaces in a row inside), the others word by word as a shell would split them.
        local f
        if [ "$i" -eq 0 ]; then
            f="$dir/files/-job $i  of $name.bin"
            args+=(-vnxa "$f")
        else
            f="$dir/files/-job $i of $name.bin"
            read -r -a words <<<"$f"
            args+=(-vnxa "${words[@]}")
        fi
        head -c "$size" /dev/urandom >"$f"
        files+=("$f")
        total=$((total + size))
        i=$((i + 1))
    done

    (
        cd "$dir/install" || exit 99
        # The counter is preloaded into the program only, not into timeout. A sanitizer build
        # would refuse a library loaded ahead of its runtime; the counter needs none of it.
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
            HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" QT_QPA_PLATFORM=offscreen \
            timeout -k 5 60 env LD_PRELOAD="$counter" VANEXA_WRITE_COUNT_FILE="$dir/written" \
            "$vanexa" "${args[@]}"
    ) >"$dir/output" 2>&1
    local rc=$?
    if [ "$rc" -ne 0 ]; then
        fail "$name: vanexa exited with $rc (124: it did not end by itself)"
        cat "$dir/output"
    fi
    for f in "${files[@]}"; do
        [ -e "$f" ] && fail "$name: $f is still there"
    done
    local written
    written=$(cat "$dir/written" 2>/dev/null || echo missing)
    [ "$written" = "$((total * passes))" ] ||
        fail "$name: $written bytes overwritten, expected $((total * passes)) ($passes passes)"
    [ "$(cat "$dir/config/vanexa/VanexaTracker")" = "$dir/install" ] || fail "$name: VanexaTracker changed"
    ls -A "$dir/files" | grep -q . && fail "$name: something was left in the folder: $(ls -A "$dir/files")"
    echo "$name: rc=$rc written=$written"
}

run_case professional '1\r\n1' 8 4096 3072
run_case fast_menu_off '0\r\n0' 1 2048
run_case missing_rcm - 89 1024
# A missing rcm.cfg is created with its default content.
[ "$(od -An -tx1 "$work/missing_rcm/install/rcm.cfg" | tr -d ' \n')" = "310d0a32" ] ||
    fail "missing_rcm: rcm.cfg is not 1 CR LF 2"

# A program whose windows library is missing (a broken install) says so, ends with status 1 and
# starts no run it could not show: the file stays as it was.
alone="$work/alone"
mkdir -p "$alone/bin" "$alone/home" "$alone/config/vanexa" "$alone/install" "$alone/files"
cp "$vanexa" "$alone/bin/vanexa"
printf '%s' "$alone/install" >"$alone/config/vanexa/VanexaTracker"
printf '[General]\nconfirmBeforeShredding=false\n' >"$alone/config/vanexa/vanexa.conf"
printf '0\r\n0' >"$alone/install/rcm.cfg"
head -c 4096 /dev/urandom >"$alone/files/kept.bin"
cp "$alone/files/kept.bin" "$alone/kept.copy"
(cd "$alone/install" && HOME="$alone/home" XDG_CONFIG_HOME="$alone/config" QT_QPA_PLATFORM=offscreen \
    timeout -k 5 60 "$alone/bin/vanexa" -vnxa "$alone/files/kept.bin") >"$alone/output" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "without its windows: vanexa exited with $rc, not 1"
grep -q 'vanexa: the windows cannot be loaded' "$alone/output" ||
    fail "without its windows: no reason given: $(cat "$alone/output")"
cmp -s "$alone/files/kept.bin" "$alone/kept.copy" || fail "without its windows: the file was touched"
echo "without its windows: rc=$rc, the file kept"

[ "$failures" -eq 0 ] || exit 1
echo "all right-click runs passed"
