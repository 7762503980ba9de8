#!/usr/bin/env bash
# Speed of the shredding engine against references measured in the same run (medians, as ratios):
#   1. one Fast pass over a 1 GiB file   vs  dd conv=notrunc,fdatasync (the disk)  and  shred -n 0 -z
#   2. 10 000 files of 4 KiB at Fast      vs  one shred -u -n 0 -z over the same files
# Targets: 1. >= 0.95 x dd's throughput and >= 1.5 x shred's;  2. >= 2 x shred's files per second.
# Environment: BUILD_DIR (default build-bench), DATA_DIR (default a fresh folder in BUILD_DIR; keep it
# on the disk you care about, not tmpfs), RUNS (default 5), FILE_RUNS (default 3), FILES (default 10000),
# ONLY (pass or files: run one of the two).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-bench}
runs=${RUNS:-5}
file_runs=${FILE_RUNS:-3}
files=${FILES:-10000}
only=${ONLY:-}

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANEXA_BUILD_GUI=OFF -DVANEXA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vanexa-bench-pass vanexa-shred -j"$(nproc)" >/dev/null
pass_bin=$(find "$build" -name vanexa-bench-pass -type f -perm -u+x | head -1)
shred_bin=$(find "$build" -name vanexa-shred -type f -perm -u+x | head -1)

data=${DATA_DIR:-$(mktemp -d "$build/bench-data.XXXXXX")}
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

now() { date +%s.%N; }
# seconds CMD...: runs CMD and prints its wall time in seconds.
calc() { awk "BEGIN { print $1 }"; }
seconds() { local t0 t1; t0=$(now); "$@" >/dev/null 2>&1; t1=$(now); calc "$t1 - $t0"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk "BEGIN { printf \"%.3f\", $1 / $2 }"; }

if [ "$only" != files ]; then
echo "== 1. One Fast pass over 1 GiB ($runs runs each, medians) in $data"
big="$data/big.bin"
dd if=/dev/zero of="$big" bs=1M count=1024 conv=fdatasync status=none
# Warm-up: one round of each.
dd if=/dev/zero of="$big" bs=1M count=1024 conv=notrunc,fdatasync status=none
shred -n 0 -z "$big"
"$pass_bin" "$big" 2>/dev/null
# GNU shred writes with O_DIRECT, which drops the file from the page cache: whoever ran next would
# start cold. Reading the file before every timed run gives each tool the same warm file.
warm() { cat "$big" >/dev/null; }
t_dd=(); t_shred=(); t_vx=()
for ((i = 0; i < runs; i++)); do
    warm; t_dd+=("$(seconds dd if=/dev/zero of="$big" bs=1M count=1024 conv=notrunc,fdatasync status=none)")
    warm; t_shred+=("$(seconds shred -n 0 -z "$big")")
    warm; t_vx+=("$(seconds "$pass_bin" "$big")")
done
m_dd=$(printf '%s\n' "${t_dd[@]}" | median)
m_shred=$(printf '%s\n' "${t_shred[@]}" | median)
m_vx=$(printf '%s\n' "${t_vx[@]}" | median)
[ "$(stat -c %s "$big")" = 1073741824 ] || { echo "the file changed size" >&2; exit 1; }
printf '   dd          %8.3f s  %8.1f MiB/s\n' "$m_dd" "$(calc "1024 / $m_dd")"
printf '   shred -z    %8.3f s  %8.1f MiB/s\n' "$m_shred" "$(calc "1024 / $m_shred")"
printf '   vanexa      %8.3f s  %8.1f MiB/s\n' "$m_vx" "$(calc "1024 / $m_vx")"
echo "   vanexa / dd    throughput ratio: $(ratio "$m_dd" "$m_vx")   (target >= 0.95)"
echo "   vanexa / shred throughput ratio: $(ratio "$m_shred" "$m_vx")   (target >= 1.5)"
small="$data/small.bin"
head -c 1048576 /dev/zero >"$small"
echo "   peak memory: 1 GiB file $("$pass_bin" "$big" 2>&1 | awk '{print $3}') KiB, 1 MiB file $("$pass_bin" "$small" 2>&1 | awk '{print $3}') KiB"
rm -f "$big" "$small"
fi
[ "$only" = pass ] && exit 0

echo "== 2. $files files of 4 KiB at Fast ($file_runs runs each, medians)"
make_files() { rm -rf "$1"; mkdir -p "$1"; head -c $((4096 * files)) /dev/urandom | split -b 4096 -a 6 - "$1/f"; sync; }
t_sh=(); t_vx=()
for ((i = 0; i < file_runs; i++)); do
    make_files "$data/files"
    t_sh+=("$(seconds bash -c 'shred -u -n 0 -z "$0"/*' "$data/files")")
    [ -z "$(ls -A "$data/files")" ] || { echo "shred left files behind" >&2; exit 1; }
    make_files "$data/files"
    t_vx+=("$(seconds "$shred_bin" -q -l fast "$data/files")")
    [ -z "$(ls -A "$data/files")" ] || { echo "vanexa-shred left files behind" >&2; exit 1; }
done
m_sh=$(printf '%s\n' "${t_sh[@]}" | median)
m_vx=$(printf '%s\n' "${t_vx[@]}" | median)
printf '   shred -u    %8.3f s  %8.1f files/s\n' "$m_sh" "$(calc "$files / $m_sh")"
printf '   vanexa      %8.3f s  %8.1f files/s\n' "$m_vx" "$(calc "$files / $m_vx")"
echo "   vanexa / shred files-per-second ratio: $(ratio "$m_sh" "$m_vx")   (target >= 2)"
