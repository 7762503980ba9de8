#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Speed of Vanexa against references measured in the same run (medians, printed as ratios):
#   pass   one Fast pass over a 1 GiB file, in place   vs  dd conv=notrunc,fdatasync  and  shred -n 0 -z
#   big    a whole Fast run over a 1 GiB file (vanexa-shred: pass, truncation, renames, removal)
#          vs  dd conv=notrunc,fdatasync + truncate -s 0 + sync  and  shred -n 0 -z -u
#   files  10 000 files of 4 KiB: vanexa-shred (default jobs)  vs  shred -n 0 -z -u over the same files;
#          also counts the files whose renames stopped early (vanexa-shred's warnings), which must be 0
#   queue  1 000 files of 4 KiB: the desktop queue (vanexa -vnxa ..., right-click mode, offscreen)
#          vs  vanexa-shred -j 1 over the same files
# Goals: pass >= 0.95 x dd and >= 1.5 x shred; big >= 0.95 x dd + truncate + sync; files >= 4 x shred;
# queue >= 0.8 x vanexa-shred -j 1.
# Environment: BUILD_DIR (default build-bench; configured here unless it holds a build already),
# DATA_DIR (default a fresh folder in BUILD_DIR; keep it on the disk you care about, not tmpfs),
# RUNS (default 5, for pass and big), FILE_RUNS (default 3), FILES (default 10000), QUEUE_FILES
# (default 1000), ONLY (a space-separated list of sections; default all), NO_BUILD (set: use the
# programs BUILD_DIR holds as they are).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-bench}
runs=${RUNS:-5}
file_runs=${FILE_RUNS:-3}
files=${FILES:-10000}
queue_files=${QUEUE_FILES:-1000}
only=${ONLY:-pass big files queue}
wants() { [[ " $only " == *" $1 "* ]]; }

if [ -n "${NO_BUILD:-}" ]; then
    : # use what BUILD_DIR holds already
elif [ ! -f "$build/CMakeCache.txt" ]; then
    gui=OFF
    wants queue && gui=ON
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANEXA_BUILD_GUI=$gui -DVANEXA_BUILD_TESTS=OFF >/dev/null
fi
targets=(vanexa-bench-pass vanexa-shred)
wants queue && targets+=(vanexa)
[ -n "${NO_BUILD:-}" ] || cmake --build "$build" --target "${targets[@]}" -j"$(nproc)" >/dev/null
find_bin() { find "$build" -name "$1" -type f -perm -u+x | head -1; }
pass_bin=$(find_bin vanexa-bench-pass)
shred_bin=$(find_bin vanexa-shred)

data=${DATA_DIR:-$(mktemp -d "$build/bench-data.XXXXXX")}
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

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
    mkdir -p "$q/home" "$q/config/vanexa" "$q/install"
    printf '%s' "$q/install" >"$q/config/vanexa/VanexaTracker"
    printf '0\r\n0' >"$q/install/rcm.cfg"
    desktop_run() {
        local args=() f
        for f in "$q/files"/*; do args+=(-vnxa "$f"); done
        (cd "$q/install" && HOME="$q/home" XDG_CONFIG_HOME="$q/config" QT_QPA_PLATFORM=offscreen \
            timeout 600 "$vanexa_bin" "${args[@]}")
    }
    t_gui=(); t_vx=()
    for ((i = 0; i < file_runs; i++)); do
        make_files "$q/files" "$queue_files"
        t_gui+=("$(seconds desktop_run)")
        empty_or_die "$q/files" vanexa
        make_files "$q/files" "$queue_files"
        t_vx+=("$(seconds bash -c '"$0" -q -j 1 -l fast "$1"/*' "$shred_bin" "$q/files")")
        empty_or_die "$q/files" "vanexa-shred -j 1"
    done
    m_gui=$(med "${t_gui[@]}"); m_vx=$(med "${t_vx[@]}")
    printf '   vanexa-shred -j 1   %8.3f s  %8.1f files/s\n' "$m_vx" "$(calc "$queue_files / $m_vx")"
    printf '   desktop queue       %8.3f s  %8.1f files/s\n' "$m_gui" "$(calc "$queue_files / $m_gui")"
    echo "   desktop queue / vanexa-shred -j 1 files-per-second ratio: $(ratio "$m_vx" "$m_gui")   (goal >= 0.8)"
fi
