#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An account that never started vanexa: `vanexa-shell-extension register`, then the registered
# GNOME Files script run as the file manager runs it, on the real program under its own Xvfb.
# The question before shredding comes (the default of a fresh account), Shred removes the file,
# no main window opens, and the run made the settings it needed in the data folder.
#
#   fresh_account.sh VANEXA VANEXA-SHELL-EXTENSION
set -euo pipefail
vanexa=$(realpath "$1")
extension=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
xsession_start
# Nothing of ours in the account: no settings, no VanexaTracker, no data folder.
rm -rf "$XDG_CONFIG_HOME/vanexa" "$XDG_DATA_HOME/vanexa"

"$extension" --program="$vanexa" register >"$work/register.log" 2>&1 ||
    { cat "$work/register.log" >&2; fail "register failed"; }
script=""
for candidate in "$XDG_DATA_HOME/nautilus/scripts/Vanexa it" "$XDG_CONFIG_HOME/caja/scripts/Vanexa it"; do
    [ -x "$candidate" ] && { script=$candidate; break; }
done
[ -n "$script" ] || fail "register wrote no file-manager script to run"

target="$work/files/my report.odt"
make_file "$target" 4096
# GNOME Files: the viewed folder as the current directory, the names as arguments, the exact
# selection as a URI list beside them.
(
    cd "$work/files"
    NAUTILUS_SCRIPT_SELECTED_URIS="file://$work/files/my%20report.odt"$'\n' \
        CAJA_SCRIPT_SELECTED_URIS="file://$work/files/my%20report.odt"$'\n' \
        exec "$script" "my report.odt"
) >"$work/vanexa.log" 2>&1 &
pid=$!
box=$(named '^Confirm Shredding$' "the question before the first right-click run")
[ -f "$target" ] || fail "the file went before the question was answered"
if xdotool search --onlyvisible --name '^Vanexa v ' >/dev/null 2>&1; then fail "a main window opened"; fi
keys "$box" alt+s
deadline=$((SECONDS + 120))
while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the run did not end"
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^(Alert|Finished with Warnings)$' 2>/dev/null); do
        keys "$w" Escape
    done
    if xdotool search --onlyvisible --name '^Vanexa v ' >/dev/null 2>&1; then fail "a main window opened"; fi
    sleep 0.1
done
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$work/vanexa.log" >&2; fail "the run ended with status $status"; }
[ ! -e "$target" ] || fail "the file is still there"
[ "$(od -An -tx1 "$XDG_DATA_HOME/vanexa/rcm.cfg" | tr -d ' \n')" = 310d0a32 ] ||
    fail "rcm.cfg was not made with its default content in the data folder"
echo "fresh account: register, then the registered script shredded the file after the question"
