#!/usr/bin/env bash
# How much faster than real time the replay tool plays each committed replay,
# process start-up included: wall time of the whole run against the game
# time it covers (frames / 60). Prints a line per replay and the slowest.
#
#   scripts/replay-speed.sh [build folder]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
replay="$build/tools/stagetools/replay"
[ -x "$replay" ] || { echo "no replay tool at $replay: build it first" >&2; exit 1; }
cd "$root"
slowest=""
for file in tests/stages/data/*.replay; do
    start=$(date +%s%N)
    line=$("$replay" "$file" --maps assets)
    end=$(date +%s%N)
    frames=${line##*frames=}
    wall_ms=$(( (end - start) / 1000000 ))
    ratio=$(awk -v f="$frames" -v w="$wall_ms" 'BEGIN { printf "%.0f", (f / 60.0) / (w > 0 ? w / 1000.0 : 0.001) }')
    printf '%-40s %5d frames %6d ms %6sx\n' "$(basename "$file")" "$frames" "$wall_ms" "$ratio"
    if [ -z "$slowest" ] || [ "$ratio" -lt "${slowest%% *}" ]; then slowest="$ratio $(basename "$file")"; fi
done
echo "slowest: ${slowest#* } at ${slowest%% *}x real time"
