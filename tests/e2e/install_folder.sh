#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings saved once are the ones every later start reads, whatever folder it starts from:
# plain starts (the probe: the real main and settings windows) save and show the right-click
# level, and right-click runs of the built vanexa shred at it. The defaults of the XDG folders
# are used (~/.local/share/vanexa, ~/.config/vanexa). Run for the calling user from three
# folders, and as "nobody" with its own home from / (needs root; skipped with a message else).
set -u
vanexa=$1
counter=$2
probe=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 0711 "$work"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# as USER HOME FOLDER COMMAND...: runs COMMAND in FOLDER as USER (or the caller for "-") with
# HOME set and no XDG folder variables, so the defaults apply.
as() {
    local user=$1 home=$2 folder=$3
    shift 3
    local run=()
    [ "$user" != "-" ] && run=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
    (cd "$folder" && "${run[@]}" env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR \
        HOME="$home" QT_QPA_PLATFORM=offscreen VANEXA_PROBE_EXTENSION_DIR="$home/bin" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@")
}

# scenario NAME USER HOME F1 F2 F3: save Professional from F1, then every later start reads it.
scenario() {
    local name=$1 user=$2 home=$3 f1=$4 f2=$5 f3=$6
    local data="$home/.local/share/vanexa" out
    mkdir -p "$home/bin" "$f2" "$f3"
    # The stand-in extension that saving starts.
    printf '#!/bin/sh\nexit 0\n' >"$home/bin/vanexa-shell-extension"
    chmod 0755 "$home/bin/vanexa-shell-extension"
    [ "$user" != "-" ] && chown -R "$user" "$home"

    out=$(as "$user" "$home" "$f1" timeout -k 5 60 "$probe" save professional 2>&1) || fail "$name: save from $f1: $out"
    [ "$(od -An -c "$data/rcm.cfg" 2>/dev/null | tr -d ' \n')" = '1\r\n1' ] ||
        fail "$name: $data/rcm.cfg does not hold 1 CR LF 1"
    [ "$(stat -c %a "$data" 2>/dev/null)" = 700 ] || fail "$name: $data is not private (0700)"
    [ "$(cat "$home/.config/vanexa/VanexaTracker" 2>/dev/null)" = "$data" ] ||
        fail "$name: VanexaTracker does not name $data"
    [ -e "$f1/rcm.cfg" ] && [ "$f1/rcm.cfg" != "$data/rcm.cfg" ] && fail "$name: rcm.cfg written into $f1"

    for folder in "$f2" "$f3" "$f1"; do
        out=$(as "$user" "$home" "$folder" timeout -k 5 60 "$probe" show 2>"$work/stderr")
        [ "$out" = professional ] ||
            fail "$name: a start from $folder shows '$out', not professional: $(cat "$work/stderr")"
    done

    # A right-click run from another folder shreds at the saved level: 8 passes of 2048 bytes.
    # Nobody answers the question before shredding here: it is switched off as a script would.
    printf '[General]\nconfirmBeforeShredding=false\n' >"$home/.config/vanexa/vanexa.conf"
    [ "$user" != "-" ] && chown "$user" "$home/.config/vanexa/vanexa.conf"
    local target="$home/right click.bin"
    head -c 2048 /dev/urandom >"$target"
    [ "$user" != "-" ] && chown "$user" "$target"
    out=$(as "$user" "$home" "$f3" timeout -k 5 60 env LD_PRELOAD="$counter" \
        VANEXA_WRITE_COUNT_FILE="$home/written" "$vanexa" -vnxa "$target" 2>&1) ||
        fail "$name: right-click run from $f3 failed: $out"
    [ -e "$target" ] && fail "$name: $target is still there"
    [ "$(cat "$home/written" 2>/dev/null)" = $((2048 * 8)) ] ||
        fail "$name: right-click run wrote $(cat "$home/written" 2>/dev/null) bytes, not 8 passes"
    for folder in "$f1" "$f2" "$f3"; do
        [ "$folder" != "$data" ] && [ -e "$folder/rcm.cfg" ] && fail "$name: rcm.cfg appeared in $folder"
    done
    echo "$name: settings saved from $f1 read from $f2, $f3 and by a right-click run"
}

mkdir -p "$work/me/home"
scenario caller - "$work/me/home" "$work/me/home" "$work/me/elsewhere/deep" "$work/me/home/Documents"

if [ "$(id -u)" -eq 0 ]; then
    # The build tree must be readable by others for nobody to run the programs.
    if setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- test -x "$probe"; then
        mkdir -p "$work/nobody/home"
        scenario nobody nobody "$work/nobody/home" / "$work/nobody/home" "$work/nobody/home/Documents"
    else
        echo "SKIPPED: nobody cannot run $probe (build tree not readable by others)"
    fi
else
    echo "SKIPPED: the start from / as an unprivileged user needs root to switch to nobody"
fi

[ "$failures" -eq 0 ] || exit 1
echo "all install-folder checks passed"
