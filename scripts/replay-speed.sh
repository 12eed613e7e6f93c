#!/usr/bin/env bash
# How much faster than real time the replay tool plays each committed replay,
# process start-up included: wall time of the whole run against the game
# time it covers (frames / 60). Prints a line per replay (with the CPU time
# the process used, which a loaded machine inflates less) and the slowest.
#
#   scripts/replay-speed.sh [build folder]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
replay="$build/tools/stagetools/replay"
[ -x "$replay" ] || { echo "no replay tool at $replay: build it first" >&2; exit 1; }
cd "$root"
cpu_file="$(mktemp)"
trap 'rm -f "$cpu_file"' EXIT
slowest=""
for file in tests/stages/data/*.replay; do
    start=$(date +%s%N)
    line=$(/usr/bin/time -f "cpu %U %S" -o "$cpu_file" "$replay" "$file" --maps assets)
    end=$(date +%s%N)
    frames=${line##*frames=}
    wall_ms=$(( (end - start) / 1000000 ))
    cpu_ms=$(awk '/^cpu/ { printf "%d", ($2 + $3) * 1000 }' "$cpu_file")
    ratio=$(awk -v f="$frames" -v w="$wall_ms" 'BEGIN { printf "%.0f", (f / 60.0) / (w > 0 ? w / 1000.0 : 0.001) }')
    printf '%-40s %5d frames %6d ms wall %5d ms cpu %6sx\n' "$(basename "$file")" "$frames" "$wall_ms" "$cpu_ms" "$ratio"
    total_wall=$((${total_wall:-0} + wall_ms))
    total_cpu=$((${total_cpu:-0} + cpu_ms))
    total_frames=$((${total_frames:-0} + frames))
    if [ -z "$slowest" ] || [ "$ratio" -lt "${slowest%% *}" ]; then slowest="$ratio $(basename "$file")"; fi
done
echo "all: $total_frames frames in $total_wall ms wall, $total_cpu ms cpu"
echo "slowest: ${slowest#* } at ${slowest%% *}x real time"
