#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Speed of Vanexa against references measured in the same run (medians, printed as ratios):
#   pass   one Fast pass over a 1 GiB file, in place   vs  dd conv=notrunc,fdatasync  and  shred -n 0 -z
#   big    a whole Fast run over a 1 GiB file (vanexa-shred: pass, truncation, renames, removal)
#          vs  dd conv=notrunc,fdatasync + truncate -s 0 + sync  and  shred -n 0 -z -u
#   files  10 000 files of 4 KiB: vanexa-shred (default jobs)  vs  shred -n 0 -z -u over the same files;
#          also counts the files whose renames stopped early (vanexa-shred's warnings), which must be 0
#   queue  1 000 files of 4 KiB: the desktop queue (vanexa -vnxa ..., right-click mode, offscreen)
#          vs  vanexa-shred -j 1 over the same files, idle and beside two busy processes
#   floor  10 000 files of 4 KiB: the least work that shreds them (vanexa-bench-floor: open, write
#          zeros, fdatasync, truncate, unlink, folder sync), and the same plus the 33 renames, each
#          serial and with 8 threads, interleaved round by round with vanexa-shred (default jobs and
#          -j 1) and the peers that are installed (shred -u, srm -llz, wipe -q -Q 1; on PEER_FILES)
# Goals: pass >= 0.95 x dd and >= 1.5 x shred; big >= 0.95 x dd + truncate + sync; files >= 4 x shred;
# queue >= 0.95 x vanexa-shred -j 1 (idle and busy); floor: vanexa-shred >= 0.85 x the floor with
# renames at 8 threads, -j 1 >= 0.85 x the serial floor with renames.
# Environment: BUILD_DIR (default build-bench; configured here unless it holds a build already),
# DATA_DIR (default a fresh folder in BUILD_DIR; keep it on the disk you care about, not tmpfs),
# RUNS (default 5, for pass and big), FILE_RUNS (default 3), FILES (default 10000), QUEUE_FILES
# (default 1000), FLOOR_FILES (default FILES), FLOOR_RUNS (default FILE_RUNS), PEER_FILES (files for
# the peers of the floor section, default 1000), ONLY (a space-separated
# list of sections; default all), NO_BUILD (set: use the programs BUILD_DIR holds as they are).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-bench}
runs=${RUNS:-5}
file_runs=${FILE_RUNS:-3}
files=${FILES:-10000}
queue_files=${QUEUE_FILES:-1000}
floor_files=${FLOOR_FILES:-$files}
floor_runs=${FLOOR_RUNS:-$file_runs}
peer_files=${PEER_FILES:-1000}
only=${ONLY:-pass big files queue floor}
wants() { [[ " $only " == *" $1 "* ]]; }

if [ -n "${NO_BUILD:-}" ]; then
    : # use what BUILD_DIR holds already
elif [ ! -f "$build/CMakeCache.txt" ]; then
    gui=OFF
    wants queue && gui=ON
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANEXA_BUILD_GUI=$gui -DVANEXA_BUILD_TESTS=OFF >/dev/null
fi
targets=(vanexa-bench-pass vanexa-bench-floor vanexa-shred)
wants queue && targets+=(vanexa)
[ -n "${NO_BUILD:-}" ] || cmake --build "$build" --target "${targets[@]}" -j"$(nproc)" >/dev/null
find_bin() { find "$build" -name "$1" -type f -perm -u+x | head -1; }
pass_bin=$(find_bin vanexa-bench-pass)
shred_bin=$(find_bin vanexa-shred)
floor_bin=$(find_bin vanexa-bench-floor)

data=${DATA_DIR:-$(mktemp -d "$build/bench-data.XXXXXX")}
mkdir -p "$data"
# Busy processes of the queue section, ended by their pids.
busy_pids=()
stop_busy() { local p; for p in "${busy_pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; busy_pids=(); }
trap 'stop_busy; rm -rf "$data"' EXIT

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
# seconds CMD...: runs CMD and prints its wall time in seconds.
seconds() { local t0 t1; t0=$(now); "$@" >/dev/null 2>&1; t1=$(now); calc "$t1 - $t0"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk "BEGIN { printf \"%.3f\", $1 / $2 }"; }
med() { printf '%s\n' "$@" | median; }
# make_files DIR COUNT: COUNT files of 4 KiB of random bytes, on the disk.
make_files() { rm -rf "$1"; mkdir -p "$1"; head -c $((4096 * $2)) /dev/urandom | split -b 4096 -a 6 - "$1/f"; sync; }
empty_or_die() { [ -z "$(ls -A "$1")" ] || { echo "$2 left files behind in $1" >&2; exit 1; }; }

big="$data/big.bin"
make_big() { dd if=/dev/zero of="$big" bs=1M count=1024 conv=fdatasync status=none; }

if wants pass; then
    echo "== pass: one Fast pass over 1 GiB, in place ($runs runs each, medians) in $data"
    make_big
    # Warm-up: one round of each.
    dd if=/dev/zero of="$big" bs=1M count=1024 conv=notrunc,fdatasync status=none
    shred -n 0 -z "$big"
    "$pass_bin" "$big" 2>/dev/null
    # GNU shred writes with O_DIRECT, which drops the file from the page cache: whoever ran next
    # would start cold. Reading the file before every timed run gives each tool the same warm file.
    warm() { cat "$big" >/dev/null; }
    t_dd=(); t_shred=(); t_vx=()
    for ((i = 0; i < runs; i++)); do
        warm; t_dd+=("$(seconds dd if=/dev/zero of="$big" bs=1M count=1024 conv=notrunc,fdatasync status=none)")
        warm; t_shred+=("$(seconds shred -n 0 -z "$big")")
        warm; t_vx+=("$(seconds "$pass_bin" "$big")")
    done
    m_dd=$(med "${t_dd[@]}"); m_shred=$(med "${t_shred[@]}"); m_vx=$(med "${t_vx[@]}")
    [ "$(stat -c %s "$big")" = 1073741824 ] || { echo "the file changed size" >&2; exit 1; }
    printf '   dd          %8.3f s  %8.1f MiB/s\n' "$m_dd" "$(calc "1024 / $m_dd")"
    printf '   shred -z    %8.3f s  %8.1f MiB/s\n' "$m_shred" "$(calc "1024 / $m_shred")"
    printf '   vanexa      %8.3f s  %8.1f MiB/s\n' "$m_vx" "$(calc "1024 / $m_vx")"
    echo "   vanexa / dd    throughput ratio: $(ratio "$m_dd" "$m_vx")   (goal >= 0.95)"
    echo "   vanexa / shred throughput ratio: $(ratio "$m_shred" "$m_vx")   (goal >= 1.5)"
    small="$data/small.bin"
    head -c 1048576 /dev/zero >"$small"
    echo "   peak memory: 1 GiB file $("$pass_bin" "$big" 2>&1 | awk '{print $3}') KiB, 1 MiB file $("$pass_bin" "$small" 2>&1 | awk '{print $3}') KiB"
    rm -f "$big" "$small"
fi

if wants big; then
    echo "== big: a whole Fast run over 1 GiB, file removed ($runs runs each, medians)"
    dd_run() { dd if=/dev/zero of="$big" bs=1M count=1024 conv=notrunc,fdatasync status=none && truncate -s 0 "$big" && sync; }
    t_dd=(); t_shred=(); t_vx=()
    for ((i = 0; i < runs; i++)); do
        make_big; t_dd+=("$(seconds dd_run)"); rm -f "$big"
        make_big; t_shred+=("$(seconds shred -n 0 -z -u "$big")")
        [ ! -e "$big" ] || { echo "shred left the file" >&2; exit 1; }
        make_big; t_vx+=("$(seconds "$shred_bin" -q -l fast "$big")")
        [ ! -e "$big" ] || { echo "vanexa-shred left the file" >&2; exit 1; }
    done
    m_dd=$(med "${t_dd[@]}"); m_shred=$(med "${t_shred[@]}"); m_vx=$(med "${t_vx[@]}")
    printf '   dd + truncate + sync  %8.3f s\n' "$m_dd"
    printf '   shred -n 0 -z -u      %8.3f s\n' "$m_shred"
    printf '   vanexa-shred -l fast  %8.3f s\n' "$m_vx"
    echo "   vanexa / (dd + truncate + sync) speed ratio: $(ratio "$m_dd" "$m_vx")   (goal >= 0.95)"
    echo "   vanexa / shred -u               speed ratio: $(ratio "$m_shred" "$m_vx")"
fi

if wants files; then
    echo "== files: $files files of 4 KiB at Fast ($file_runs runs each, medians)"
    t_sh=(); t_vx=(); stopped=()
    for ((i = 0; i < file_runs; i++)); do
        make_files "$data/files" "$files"
        t_sh+=("$(seconds bash -c 'shred -u -n 0 -z "$0"/*' "$data/files")")
        empty_or_die "$data/files" shred
        make_files "$data/files" "$files"
        # Without -q, so that a file whose renames stopped early says so; storage warnings off.
        t_vx+=("$(seconds bash -c 'VANEXA_STORAGE_WARNINGS=off "$0" -l fast "$1"/* 2>"$2"' "$shred_bin" "$data/files" \
            "$data/warnings")")
        empty_or_die "$data/files" vanexa-shred
        stopped+=("$(grep -c 'renames stopped' "$data/warnings" || true)")
    done
    m_sh=$(med "${t_sh[@]}"); m_vx=$(med "${t_vx[@]}")
    printf '   shred -n 0 -z -u          %8.3f s  %8.1f files/s\n' "$m_sh" "$(calc "$files / $m_sh")"
    printf '   vanexa-shred (default -j) %8.3f s  %8.1f files/s\n' "$m_vx" "$(calc "$files / $m_vx")"
    echo "   vanexa-shred / shred files-per-second ratio: $(ratio "$m_sh" "$m_vx")   (goal >= 4)"
    echo "   files whose renames stopped early, per run: ${stopped[*]}   (goal 0)"
fi

if wants queue; then
    vanexa_bin=$(find_bin vanexa)
    echo "== queue: $queue_files files of 4 KiB at Fast, desktop queue vs vanexa-shred -j 1 ($file_runs runs each, medians)"
    # A private home and install folder; rcm.cfg asks for Fast.
    q="$data/queue"
    # A desktop session's runtime folder: the run serves the session's other right-click starts.
    mkdir -p "$q/home" "$q/config/vanexa" "$q/install" "$q/runtime"
    chmod 700 "$q/runtime"
    printf '%s' "$q/install" >"$q/config/vanexa/VanexaTracker"
    printf '0\r\n0' >"$q/install/rcm.cfg"
    # No question before shredding: the run starts at once.
    printf '[General]\nconfirmBeforeShredding=false\n' >"$q/config/vanexa/vanexa.conf"
    # Both programs get their file list ready-made, so only the programs are timed.
    desktop_run() { (cd "$q/install" && HOME="$q/home" XDG_CONFIG_HOME="$q/config" XDG_RUNTIME_DIR="$q/runtime" \
        QT_QPA_PLATFORM=offscreen \
        timeout 600 "$vanexa_bin" "$@"); }
    t_gui=(); t_vx=(); t_gui_busy=(); t_vx_busy=(); r_idle=(); r_busy=()
    for ((i = 0; i < file_runs; i++)); do
        for load in idle busy; do
            if [ "$load" = busy ]; then
                # Two processes that keep a CPU busy each, as other work on the machine would.
                for _ in 1 2; do bash -c 'while :; do :; done' & busy_pids+=($!); done
            fi
            # Every other run the command line goes first, so neither gains from the order.
            for side in $( ((i % 2)) && echo "cli gui" || echo "gui cli"); do
                make_files "$q/files" "$queue_files"
                list=("$q/files"/*)
                if [ "$side" = gui ]; then
                    args=(); for f in "${list[@]}"; do args+=(-vnxa "$f"); done
                    t_g=$(seconds desktop_run "${args[@]}")
                    empty_or_die "$q/files" vanexa
                else
                    t_c=$(seconds "$shred_bin" -q -j 1 -l fast "${list[@]}")
                    empty_or_die "$q/files" "vanexa-shred -j 1"
                fi
            done
            # The two runs of a round follow each other, so their ratio leaves out the disk's drift
            # from round to round.
            if [ "$load" = busy ]; then
                t_gui_busy+=("$t_g"); t_vx_busy+=("$t_c"); r_busy+=("$(ratio "$t_c" "$t_g")")
            else
                t_gui+=("$t_g"); t_vx+=("$t_c"); r_idle+=("$(ratio "$t_c" "$t_g")")
            fi
            stop_busy
        done
    done
    m_gui=$(med "${t_gui[@]}"); m_vx=$(med "${t_vx[@]}")
    m_gui_busy=$(med "${t_gui_busy[@]}"); m_vx_busy=$(med "${t_vx_busy[@]}")
    printf '   vanexa-shred -j 1          %8.3f s  %8.1f files/s\n' "$m_vx" "$(calc "$queue_files / $m_vx")"
    printf '   desktop queue              %8.3f s  %8.1f files/s\n' "$m_gui" "$(calc "$queue_files / $m_gui")"
    printf '   vanexa-shred -j 1, busy    %8.3f s  %8.1f files/s\n' "$m_vx_busy" "$(calc "$queue_files / $m_vx_busy")"
    printf '   desktop queue, busy        %8.3f s  %8.1f files/s\n' "$m_gui_busy" "$(calc "$queue_files / $m_gui_busy")"
    echo "   ratio of the medians: $(ratio "$m_vx" "$m_gui") idle, $(ratio "$m_vx_busy" "$m_gui_busy") busy"
    echo "   desktop queue / vanexa-shred -j 1 files-per-second ratio, median of the rounds: $(med "${r_idle[@]}") idle, $(med "${r_busy[@]}") busy   (goal >= 0.95)"
fi

if wants floor; then
    echo "== floor: $floor_files files of 4 KiB at Fast, interleaved ($floor_runs rounds, medians)"
    f="$data/floor"
    names=(floor floor-8 renames renames-8 vanexa vanexa-j1)
    floor_run() { "$floor_bin" "$@" "$f"/*; }
    vx_run() { "$shred_bin" -q -l fast "$@" "$f"/*; } # the storage is probed per file, as in use
    declare -A cmd=(
        [floor]="floor_run -j 1" [floor-8]="floor_run -j 8"
        [renames]="floor_run --renames -j 1" [renames-8]="floor_run --renames -j 8"
        [vanexa]="vx_run" [vanexa-j1]="vx_run -j 1")
    if command -v shred >/dev/null; then names+=(shred); cmd[shred]='shred_run'; fi
    shred_run() { (cd "$f" && shred -u -n 0 -z -- *); }
    if command -v srm >/dev/null; then names+=(srm); cmd[srm]='srm_run'; fi
    srm_run() { (cd "$f" && srm -llz -- *); } # its fewest passes, still synced
    if command -v wipe >/dev/null; then names+=(wipe); cmd[wipe]='wipe_run'; fi
    wipe_run() { (cd "$f" && wipe -f -s -q -Q 1 -- *); } # one random pass: its fewest
    # The peers are much slower (wipe syncs the whole machine per file): they get fewer files.
    declare -A count=()
    for name in "${names[@]}"; do count[$name]=$floor_files; done
    for peer in shred srm wipe; do [ -n "${cmd[$peer]:-}" ] && count[$peer]=$peer_files; done
    declare -A rates=()
    for ((i = 0; i < floor_runs; i++)); do
        # Each round in another order, so that no tool always follows the same one.
        mapfile -t order < <(printf '%s\n' "${names[@]}" | shuf)
        for name in "${order[@]}"; do
            make_files "$f" "${count[$name]}"
            t=$(seconds ${cmd[$name]})
            empty_or_die "$f" "$name"
            rates[$name]+="$(calc "${count[$name]} / $t") "
        done
    done
    declare -A m=()
    for name in "${names[@]}"; do
        # shellcheck disable=SC2086
        m[$name]=$(med ${rates[$name]})
        printf '   %-10s %6d files  %8.1f files/s   (rounds: %s)\n' "$name" "${count[$name]}" "${m[$name]}" "${rates[$name]% }"
    done
    echo "   vanexa-shred (default) / floor with renames, 8 threads: $(ratio "${m[vanexa]}" "${m[renames-8]}")   (goal >= 0.85)"
    echo "   vanexa-shred -j 1 / serial floor with renames:          $(ratio "${m[vanexa-j1]}" "${m[renames]}")   (goal >= 0.85)"
    echo "   vanexa-shred (default) / floor, 8 threads:              $(ratio "${m[vanexa]}" "${m[floor-8]}")"
    echo "   vanexa-shred -j 1 / serial floor:                       $(ratio "${m[vanexa-j1]}" "${m[floor]}")"
    for peer in shred srm wipe; do
        [ -n "${m[$peer]:-}" ] && echo "   vanexa-shred (default) / $peer files-per-second ratio: $(ratio "${m[vanexa]}" "${m[$peer]}")"
    done
    true
fi
