#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program used with the keyboard alone, on its own Xvfb server with real key presses:
# Tab walks every window in the order of its layout and comes back round (the program's focus
# log, VANEXA_UI_LOG, tells which control has the focus); moving the focus from one shaded button
# to the next visibly changes both (pixels compared on screenshots); every text shown reads at
# 4.5:1 or more against its background on the screenshots, the words the program writes over the
# splash and the banner pictures too; Ctrl+O, Ctrl+S, F1, Delete and Ctrl+Q
# do what a desktop user expects. Pictures go to SHOTS when it is given.
#
#   keyboard_session.sh VANEXA SCREEN_CONTRAST [SHOTS]
set -euo pipefail
vanexa=$(realpath "$1")
contrast_tool=$(realpath "$2")
shots=${3:+$(realpath -m "$3")}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
command -v xwd >/dev/null && command -v xwdtopnm >/dev/null || { echo "xwd and netpbm are needed" >&2; exit 1; }
xsession_start
[ -n "$shots" ] && mkdir -p "$shots"
# The focus log stays with the pictures when they are kept.
export VANEXA_UI_LOG="${shots:-$work}/ui.log"
: >"$VANEXA_UI_LOG"
pictures="$work/pictures"
mkdir -p "$pictures"

# What the desktop opens (F1's guide) is written down instead of opened.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The last focus line of the log: "WINDOW CONTROL".
focus_now() { grep '^focus ' "$VANEXA_UI_LOG" | tail -n1 | cut -d' ' -f2-; }
focus_count() { grep -c '^focus ' "$VANEXA_UI_LOG" || true; }
# settle WHAT: waits until the focus log is still for a moment, then prints the focus.
settle() {
    local deadline=$((SECONDS + 30)) before
    while :; do
        alive "while $1"
        before=$(focus_count)
        sleep 0.3
        [ "$(focus_count)" = "$before" ] && break
        [ $SECONDS -lt $deadline ] || fail "the focus keeps moving ($1)"
    done
    focus_now
}
# press WINDOW KEY: one key to the window; waits for the focus to move, or a second if it stays.
press() {
    local before deadline=$((SECONDS + 1))
    before=$(focus_count)
    keys "$1" "$2"
    while [ "$(focus_count)" = "$before" ] && [ $SECONDS -le $deadline ]; do sleep 0.05; done
    sleep 0.1
    focus_now
}
# tab_cycle WINDOW NAME WINDOW_ID CONTROL...: the window opens with the focus on the first
# control, each Tab moves it to the next one, and Tab on the last comes back to the first.
tab_cycle() {
    local w=$1 what=$2 id=$3
    shift 3
    local expected=("$@" "$1") got=() now
    now=$(settle "$what opens")
    got+=("$now")
    for _ in "$@"; do
        now=$(press "$w" Tab)
        got+=("$now")
    done
    local want
    want=$(printf "$id %s\n" "${expected[@]}")
    if [ "$(printf '%s\n' "${got[@]}")" != "$want" ]; then
        echo "expected:" >&2
        echo "$want" >&2
        echo "got:" >&2
        printf '%s\n' "${got[@]}" >&2
        fail "Tab order of the $what"
    fi
    # Shift+Tab walks back.
    now=$(press "$w" shift+Tab)
    [ "$now" = "$id ${*: -1}" ] || fail "Shift+Tab in the $what went to $now"
    now=$(press "$w" Tab)
    echo "session: Tab order of the $what: $*"
}
# focus_on WINDOW WINDOW_ID CONTROL: Tab until the control has the focus.
focus_on() {
    local now
    for _ in $(seq 30); do
        now=$(focus_now)
        [ "$now" = "$2 $3" ] && return
        press "$1" Tab >/dev/null
    done
    fail "Tab never reached $3 in window $2 (the focus is on $now)"
}
# take WINDOW NAME: a picture of the window (PPM for measuring, PNG beside it when asked).
take() {
    sleep 0.4
    picture "$1" "$pictures/$2.ppm"
    [ -z "$shots" ] || pnmtopng <"$pictures/$2.ppm" >"$shots/$2.png"
}
# measure NAME: the text areas on stdin ("text WINDOW CONTROL X Y W H") measured on the picture
# NAME; every one reads at 4.5:1 or more.
measure() {
    local count=0 bad="" name x y width height result ratio
    while read -r _ _ name x y width height; do
        result=$("$contrast_tool" text "$pictures/$1.ppm" "$x" "$y" "$width" "$height")
        ratio=${result##* }
        echo "session: contrast $1 $name $ratio ($result)"
        count=$((count + 1))
        awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || bad="$bad $name($ratio)"
    done
    [ "$count" -gt 0 ] || fail "no text areas reported for $1"
    [ -z "$bad" ] || fail "text under 4.5:1 in $1:$bad"
}
# readable WINDOW WINDOW_ID NAME: every text area the window shows now reads at 4.5:1 or more.
readable() {
    # Tab there and back: the log then holds the window's text areas as they are now.
    press "$1" Tab >/dev/null
    press "$1" shift+Tab >/dev/null
    take "$1" "$3"
    # The text areas reported with the window's last focus change.
    measure "$3" < <(awk -v id="$2" '$1 == "focus" && $2 == id { n = 0 } $1 == "text" && $2 == id { lines[++n] = $0 }
                                    END { for (i = 1; i <= n; i++) print lines[i] }' "$VANEXA_UI_LOG")
}

# open_by_key WINDOW WINDOW_ID CONTROL SIZE WHAT: Tab to the control, Space on it; prints the id of
# the window of SIZE it opens.
open_by_key() {
    focus_on "$1" "$2" "$3"
    keys "$1" space
    window "$4" "$5"
}
# close_to_main WINDOW KEY WHAT: KEY closes the window; $main is the main window once it shows again.
close_to_main() {
    keys "$1" "$2"
    gone "$1" "$3"
    main=$(window $MAIN "main")
}
# add_job_file FILE: in the Add Job window $addjob, FILE chosen with Browse from the keyboard, then
# Add; $main is the main window once it shows again.
add_job_file() {
    focus_on "$addjob" 145 IDC_1013
    keys "$addjob" space
    choose '^Open$' "$1"
    addjob=$(window $ADDJOB "Add Job")
    focus_on "$addjob" 145 IDC_1
    keys "$addjob" space
    gone "$addjob" "Add Job"
    main=$(window $MAIN "main")
}

make_file "$work/files/one.bin" 20000
make_file "$work/files/two.bin" 20000
# ---- the splash: its words, written over the picture by the program, read well ----
cd "$work/start"
"$vanexa" >"$work/vanexa.log" 2>&1 &
pid=$!
splash=$(window $SPLASH "splash")
for _ in $(seq 100); do grep -q '^shown 171$' "$VANEXA_UI_LOG" && break; sleep 0.05; done
take "$splash" splash
measure splash < <(awk '$1 == "shown" { on = ($2 == "171") } $1 == "text" && $2 == "171" && on' "$VANEXA_UI_LOG")
grep -q '^text 171 picture175:3 ' "$VANEXA_UI_LOG" || fail "the splash's loading line was not reported"
main=$(window $MAIN "main")

# ---- the main window ----
# Browse first; the level buttons are one stop (arrows move among them), Clear Jobs is greyed.
main_order=(IDC_1013 IDC_1008 IDC_1011 IDC_1002 IDC_1004 IDC_1001 IDC_1015 IDC_1016 IDC_1014 IDC_1006 IDC_1007 IDC_1012)
tab_cycle "$main" "main window" 102 "${main_order[@]}"

# Focus moving from Options to the TraceSweep button shows in both (rectangles of the template:
# Options at 18,65 and TraceSweep at 105,65, 86 and 72 by 13 dialog units).
focus_on "$main" 102 IDC_1015
take "$main" focus-options
press "$main" Tab >/dev/null
take "$main" focus-tracesweep
for button in "options 27 105 129 21" "tracesweep 157 105 108 21"; do
    read -r name x y width height <<<"$button"
    result=$("$contrast_tool" focus "$pictures/focus-options.ppm" "$pictures/focus-tracesweep.ppm" "$x" "$y" "$width" "$height")
    echo "session: focus ring $name: $result"
    read -r _ changed _ ratio <<<"$result"
    [ "$changed" -ge 200 ] || fail "moving the focus changed only $changed pixels of $name"
    awk -v r="$ratio" 'BEGIN { exit !(r >= 3) }' || fail "the focus change of $name contrasts only $ratio:1"
done

# A file chosen with the keyboard alone: the field shows it, dark on the bright green.
focus_on "$main" 102 IDC_1013
keys "$main" space
choose '^Open$' "$work/files/one.bin"
main=$(window $MAIN "main")
settle "the main window shows again" >/dev/null
readable "$main" 102 main

# ---- Add Job, filled in with the keyboard ----
addjob=$(open_by_key "$main" 102 IDC_1004 $ADDJOB "Add Job")
tab_cycle "$addjob" "Add Job window" 145 IDC_1030 IDC_1008 IDC_1031 IDC_1033 IDC_1013 IDC_1 IDC_2
readable "$addjob" 145 addjob
add_job_file "$work/files/two.bin"
settle "the main window shows again" >/dev/null

# With a job queued Clear Jobs takes its place in the order.
focus_on "$main" 102 IDC_1004
[ "$(press "$main" Tab)" = "102 IDC_1005" ] || fail "Tab from Add Job skips the enabled Clear Jobs"

# Ctrl+Q asks the question Escape asks; Cancel (Escape) keeps the program and its job.
keys "$main" ctrl+q
quit=$(named '^Quit Vanexa$' "the question of Ctrl+Q")
now=$(settle "the question opens")
case "$now" in QMessageBox\ QPushButton:Cancel) ;; *) fail "the quit question opens on $now" ;; esac
tab_cycle "$quit" "quit question" QMessageBox QPushButton:Cancel QPushButton:Quit
take "$quit" quit-question
close_to_main "$quit" Escape "the quit question"

# Ctrl+S saves the queue: the save dialog opens; Ctrl+O loads: the open dialog.
keys "$main" ctrl+s
dialog=$(named '^New Task$' "the save dialog of Ctrl+S")
close_to_main "$dialog" Escape "the save dialog"
keys "$main" ctrl+o
dialog=$(named '^Open$' "the open dialog of Ctrl+O")
close_to_main "$dialog" Escape "the open dialog"
settle "the main window shows again" >/dev/null

# F1 opens the user guide.
keys "$main" F1
for _ in $(seq 100); do [ -s "$work/opened" ] && break; sleep 0.1; done
grep -q 'guide/index.html' "$work/opened" 2>/dev/null || fail "F1 did not open the user guide ($(cat "$work/opened" 2>/dev/null))"
echo "session: Ctrl+Q asked, Ctrl+S and Ctrl+O opened their dialogs, F1 opened $(cat "$work/opened")"

# ---- the information window, the wizard and the right-click settings ----
info=$(open_by_key "$main" 102 IDC_1014 $INFO "information")
tab_cycle "$info" "information window" 139 IDC_1 IDC_1025 IDC_1022 IDC_1021
readable "$info" 139 info
close_to_main "$info" Escape "the information window"

wizard=$(open_by_key "$main" 102 IDC_1016 $WIZARD "TraceSweep")
# No browser profile in this home: the browser list and Start are greyed.
tab_cycle "$wizard" "TraceSweep window" 157 IDC_1046 IDC_1045 IDC_1048 IDC_1047 IDC_1008 IDC_2
readable "$wizard" 157 tracesweep
close_to_main "$wizard" Escape "the TraceSweep window"

focus_on "$main" 102 IDC_1015
keys "$main" space
menu=$(popup "$main")
xdotool key --delay 30 Down Down Down Down Return
settings=$(window $RIGHTCLICK "right-click settings")
tab_cycle "$settings" "right-click settings" 196 IDC_1073 IDC_1 IDC_2
keys "$settings" Escape
gone "$settings" "the right-click settings"

# ---- a queue run with an error: progress window, the question, the error log ----
# The queued file goes before the run: its job fails and lands in the error log.
rm -f "$work/files/two.bin"
main=$(window $MAIN "main")
queue=$(open_by_key "$main" 102 IDC_1001 $QUEUE "queue progress")
alert=$(named '^Alert$' "the question about the errors")
keys "$alert" Return
errlog=$(window $ERRLOG "error log")
tab_cycle "$errlog" "error log" 170 IDC_1 IDC_1053 IDC_1054
readable "$errlog" 170 errorlog
keys "$errlog" Return
gone "$errlog" "the error log"
queue=$(window $QUEUE "queue progress")
tab_cycle "$queue" "queue progress window" 144 IDC_1018 IDC_1029 IDC_1030 IDC_1031
readable "$queue" 144 queue
close_to_main "$queue" Return "the queue progress window"

# ---- Express Delete from the keyboard: the question before it, then its progress window ----
# The question opens on Cancel; Tab goes round in the order of the layout: the "Don't ask again"
# check box under the text, then the buttons from left to right (Shred, Cancel). Space ticks the
# box: answered with Shred, the program stops asking.
confirm_setting true
focus_on "$main" 102 IDC_1011
keys "$main" space
box=$(named '^Confirm Shredding$' "the question before Express Delete")
tab_cycle "$box" "question before shredding" QMessageBox QPushButton:Cancel "QCheckBox:Don't_ask_again" QPushButton:Shred
take "$box" confirm-question
focus_on "$box" QMessageBox "QCheckBox:Don't_ask_again"
keys "$box" space
keys "$box" alt+s
gone "$box" "the question before Express Delete"
for _ in $(seq 100); do grep -q '^confirmBeforeShredding=false$' "$XDG_CONFIG_HOME/vanexa/vanexa.conf" && break; sleep 0.1; done
grep -q '^confirmBeforeShredding=false$' "$XDG_CONFIG_HOME/vanexa/vanexa.conf" ||
    fail "Space on the check box and Shred did not switch the question off ($(cat "$XDG_CONFIG_HOME/vanexa/vanexa.conf"))"
echo "session: Tab reached the question's check box, Space ticked it, the question is switched off"
express=$(window $EXPRESS "Express progress")
# The run is over at once: Accept is the one control left.
for _ in $(seq 100); do [ "$(focus_now)" = "138 IDC_1018" ] && break; sleep 0.1; done
[ "$(focus_now)" = "138 IDC_1018" ] || fail "the Express progress window's Accept never took the focus ($(focus_now))"
[ "$(press "$express" Tab)" = "138 IDC_1018" ] || fail "Tab left Accept in the Express progress window"
readable "$express" 138 express
keys "$express" Return
gone "$express" "the Express progress window"
[ ! -e "$work/files/one.bin" ] || fail "Express Delete left the file"
main=$(window $MAIN "main")

# ---- Delete takes the chosen job out of the list ----
# The run emptied the queue: Ctrl+S says there is nothing to save.
keys "$main" ctrl+s
box=$(named '^Save Task List$' "the empty-list box")
close_to_main "$box" Return "the empty-list box"
addjob=$(open_by_key "$main" 102 IDC_1004 $ADDJOB "Add Job")
make_file "$work/files/three.bin" 1000
add_job_file "$work/files/three.bin"
focus_on "$main" 102 IDC_1002
keys "$main" Delete
# The queue is empty again: Clear Jobs is greyed, so Tab goes from Add Job to Start Job(s).
focus_on "$main" 102 IDC_1004
[ "$(press "$main" Tab)" = "102 IDC_1001" ] || fail "Delete left the job in the queue"
[ -e "$work/files/three.bin" ] || fail "Delete touched the job's file"
echo "session: Delete took the job out of the queue; its file is untouched"

# With nothing queued Ctrl+Q ends the program at once.
keys "$main" ctrl+q
deadline=$((SECONDS + 60))
while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "Ctrl+Q did not end the program"
    sleep 0.05
done
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "session: keyboard session passed in $((SECONDS - started)) s"
