#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One running instance takes every right-click run of a session, on the real program under its
# own Xvfb: a run over 2 000 files takes the paths of three more starts made during it (each of
# those ends at once with status 0), six starts made at the same moment converge on one process,
# also after an instance was killed and left its socket behind, and a handed-over batch is asked
# about by itself while the question is on, while batches started together meet in one question.
# Every file goes, exactly one process overwrites anything (a preloaded counter per process), and
# no main window ever appears.
#
#   single_instance.sh VANEXA WRITE_COUNTER
set -euo pipefail
vanexa=$(realpath "$1")
counter=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
xsession_start
confirm_setting false
# Fast: one pass, so the bytes each process overwrote add up to the files' sizes.
mkdir -p -m 700 "$XDG_DATA_HOME/vanexa"
printf '1\r\n0' >"$XDG_DATA_HOME/vanexa/rcm.cfg"
# As after a plain start: every run reads VanexaTracker, none may keep it to itself.
printf '%s' "$XDG_DATA_HOME/vanexa" >"$XDG_CONFIG_HOME/vanexa/VanexaTracker"
counts="$work/counts"
mkdir -p "$counts"

# A main window of any of our processes, at any moment of the test, is a failure.
(
    while :; do
        if xdotool search --onlyvisible --name '^Vanexa v ' >/dev/null 2>&1; then
            echo "main window seen" >>"$work/main-window"
        fi
        sleep 0.1
    done
) &
watcher=$!
trap 'kill $watcher 2>/dev/null; cleanup' EXIT

# rc_start LOG PATH...: one right-click start in the background, counted; its pid in $started_pid.
rc_start() {
    local log=$1
    shift
    local args=()
    for f in "$@"; do args+=(-vnxa "$f"); done
    env LD_PRELOAD="$counter" VANEXA_WRITE_COUNT_DIR="$counts" "$vanexa" "${args[@]}" >"$log" 2>&1 &
    started_pid=$!
}
# make_set DIR COUNT: COUNT files of 1024 bytes with awkward names; their paths in $made.
make_set() {
    mkdir -p "$1"
    made=()
    local i
    for i in $(seq "$2"); do
        made+=("$1/-f $i  x"$'\n'"y.bin")
        head -c 1024 /dev/urandom >"${made[-1]}"
    done
}
# writers: the processes that overwrote anything, one line "PID BYTES" each.
writers() {
    local f
    for f in "$counts"/*; do
        [ -e "$f" ] || continue
        [ "$(cat "$f")" != 0 ] && echo "$(basename "$f") $(cat "$f")"
    done
    return 0
}
# await PID WHAT: waits for the process to end and fails unless its status is 0.
await() {
    local status deadline=$((SECONDS + 180))
    while kill -0 "$1" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "$2 did not end"
        sleep 0.05
    done
    wait "$1" && status=0 || status=$?
    [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}
left_in() { find "$1" -type f -printf x | wc -c; }
# Answers the storage's end-of-run prompt of the instance, should the disk of the test warn.
answer_prompts() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^(Alert|Finished with Warnings)$' 2>/dev/null); do
        keys "$w" Escape
    done
}

# ---- 1. A long run takes three more starts made during it ----
for n in 1 2 3; do make_set "$work/files/more$n" 5; done
make_set "$work/files/big" 2000
big=("${made[@]}")
rc_start "$work/first.log" "${big[@]}"
pid=$started_pid
first=$pid
window $QUEUE "queue progress" >/dev/null
# The three come one right after the other, so that they fall inside the run also where the disk
# is fast; each must hand over and end while the run still goes on.
others=()
t0=$(date +%s.%N)
for n in 1 2 3; do
    rc_start "$work/more$n.log" "$work/files/more$n"/*
    others+=("$started_pid")
done
for n in 1 2 3; do
    await "${others[$((n - 1))]}" "start $n during the run"
done
t1=$(date +%s.%N)
waiting=$(left_in "$work/files/big")
kill -0 "$first" 2>/dev/null || fail "the run ended before the three later starts had handed over"
[ "$waiting" -gt 0 ] || fail "the run had shredded everything before the three later starts ended"
echo "three starts handed over 5 files each and ended with status 0 within $(awk "BEGIN{print $t1 - $t0}") s," \
    "$waiting of 2000 files still waiting"
while kill -0 "$first" 2>/dev/null; do
    answer_prompts "$first"
    sleep 0.2
done
await "$first" "the run"
pid=""
[ "$(left_in "$work/files")" -eq 0 ] || fail "files left: $(find "$work/files" -type f | head)"
w=$(writers)
[ "$(echo "$w" | grep -c .)" -eq 1 ] || fail "processes that overwrote: $w"
[ "${w%% *}" = "$first" ] || fail "not the first process did the work: $w"
[ "${w#* }" -eq $((2015 * 1024)) ] || fail "overwritten ${w#* } bytes, not $((2015 * 1024))"
echo "one process ($first) shredded all 2015 files; the three later starts ended at once with status 0"
rm -f "$counts"/*

# ---- 2. Starts at the same moment converge; also after an instance was killed ----
converge() {
    local round=$1 pids=() i
    for i in 1 2 3 4 5 6; do
        make_set "$work/files/r$round-$i" 3
        rc_start "$work/r$round-$i.log" "${made[@]}"
        pids+=("$started_pid")
    done
    local deadline=$((SECONDS + 180))
    for p in "${pids[@]}"; do
        while kill -0 "$p" 2>/dev/null; do
            answer_prompts "$p"
            [ $SECONDS -lt $deadline ] || fail "round $round: a start did not end"
            sleep 0.1
        done
        await "$p" "round $round start $p"
    done
    [ "$(left_in "$work/files")" -eq 0 ] || fail "round $round: files left: $(find "$work/files" -type f | head)"
    w=$(writers)
    [ "$(echo "$w" | grep -c .)" -eq 1 ] || fail "round $round: processes that overwrote: $w"
    [ "${w#* }" -eq $((18 * 1024)) ] || fail "round $round: overwritten ${w#* } bytes, not $((18 * 1024))"
    echo "round $round: 6 simultaneous starts, one process shredded all 18 files"
    rm -f "$counts"/*
}
converge 1
converge 2

# An instance killed while it asks: its socket file stays behind, and the next starts still meet.
confirm_setting true
make_set "$work/kept" 1
kept=${made[0]}
rc_start "$work/killed.log" "$kept"
pid=$started_pid
named '^Confirm Shredding$' "the question of the instance to be killed" >/dev/null
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
ls "$XDG_RUNTIME_DIR/vanexa/"*.socket >/dev/null 2>&1 || fail "the killed instance left no socket file to test with"
confirm_setting false
rm -f "$counts"/*
converge 3
[ -f "$kept" ] || fail "the killed instance's file was touched"
rm -f "$kept"

# ---- 3. A handed-over batch is asked about by itself ----
confirm_setting true
make_set "$work/files/asked" 300
rc_start "$work/asked.log" "${made[@]}"
pid=$started_pid
first=$pid
box=$(named '^Confirm Shredding$' "the question of the first start")
keys "$box" alt+s
window $QUEUE "queue progress" >/dev/null
make_set "$work/files/added" 2
added=("${made[@]}")
rc_start "$work/added.log" "${added[@]}"
await "$started_pid" "the start handed over while the question is on"
box=$(named '^Confirm Shredding$' "the question about the handed-over files")
for f in "${added[@]}"; do [ -f "$f" ] || fail "$f went before the question was answered"; done
keys "$box" alt+s
while kill -0 "$first" 2>/dev/null; do
    answer_prompts "$first"
    sleep 0.2
done
await "$first" "the run that asked twice"
pid=""
[ "$(left_in "$work/files")" -eq 0 ] || fail "files left after the second question: $(find "$work/files" -type f | head)"
echo "a handed-over batch was asked about by itself and shredded by the running instance"

# ---- 4. Batches of one selection started together meet in one question ----
pids=()
for i in 1 2 3; do
    make_set "$work/files/together$i" 4
    rc_start "$work/together$i.log" "${made[@]}"
    pids+=("$started_pid")
done
pid=${pids[0]}
box=""
deadline=$((SECONDS + 60))
while [ -z "$box" ]; do
    [ $SECONDS -lt $deadline ] || fail "no question for the batches started together"
    for p in "${pids[@]}"; do
        box=$(xdotool search --all --onlyvisible --pid "$p" --name '^Confirm Shredding$' 2>/dev/null | head -n1 || true)
        [ -n "$box" ] && { pid=$p; break; }
    done
    sleep 0.05
done
alive_starts=0
for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive_starts=$((alive_starts + 1)); done
[ "$alive_starts" -eq 1 ] || fail "$alive_starts starts still running while the first question is open"
[ "$(left_in "$work/files")" -eq 12 ] || fail "files went before the question was answered"
keys "$box" alt+s
for p in "${pids[@]}"; do
    while kill -0 "$p" 2>/dev/null; do
        answer_prompts "$p"
        sleep 0.2
    done
    await "$p" "a start of the batches started together"
done
pid=""
[ "$(left_in "$work/files")" -eq 0 ] || fail "files left after one question for three batches"
echo "three batches started together were named in one question and shredded by one process"

[ ! -e "$work/main-window" ] || fail "a main window appeared"
echo "single instance: all passed"
