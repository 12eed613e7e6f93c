#!/usr/bin/env bash
# Soak run: the game plays its menus and stages headless, with drawing, for
# FRAMES frames (20000 by default) under random touches, in a save folder of
# its own; prints the peak and the final resident memory.
#
#   scripts/soak.sh [path/to/quillrun]      (default: build/app/quillrun)
#
# FRAMES and SEED pick the length and the touches. Exits non-zero when the
# game does, or when the final memory is far past what it held early on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/app/quillrun}"
frames="${FRAMES:-20000}"
seed="${SEED:-14}"
work="$(mktemp -d "${TMPDIR:-/tmp}/quillrun-soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Taps on the way into a stage (the title's Play, the first stage blocks),
# long presses on the stage's controls (the left strip, the jump button), and
# taps anywhere, some held and slid; each finger lifts before the next.
awk -v frames="$frames" -v seed="$seed" 'BEGIN {
    srand(seed);
    f = 5;
    while (f < frames - 100) {
        r = rand();
        hold = 2 + int(rand() * 10);
        if (r < 0.12) { x = 1136; y = 450 }
        else if (r < 0.24) { x = 641 + 330 * int(rand() * 4); y = 790 }
        else if (r < 0.44) { x = 80 + rand() * 400; y = 60 + rand() * 300; hold = 10 + int(rand() * 80) }
        else if (r < 0.60) { x = 1900 + rand() * 330; y = 60 + rand() * 300; hold = 5 + int(rand() * 30) }
        else { x = rand() * 2272; y = rand() * 1280 }
        printf "%d down 0 %.0f %.0f\n", f, x, y;
        if (rand() < 0.3) printf "%d move 0 %.0f %.0f\n", f + int(hold / 2), x + rand() * 200 - 100, y;
        printf "%d up 0 %.0f %.0f\n", f + hold, x, y;
        f += hold + 1 + int(rand() * 20);
    }
}' > "$work/touches.txt"

"$game" --headless --frames "$frames" --touches "$work/touches.txt" --data-dir "$work/save" \
    > "$work/game.log" 2>&1 &
pid=$!

# Resident memory in kB, sampled until the game ends; "early" is a minute in,
# when the first screens are built.
peak=0
early=0
last=0
started=$SECONDS
reported=$SECONDS
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
        last=$rss
        [ "$rss" -gt "$peak" ] && peak=$rss
        [ "$early" -eq 0 ] && [ $((SECONDS - started)) -ge 60 ] && early=$rss
        if [ $((SECONDS - reported)) -ge 60 ]; then
            reported=$SECONDS
            echo "soak: $((SECONDS - started)) s, now $((rss / 1024)) MB, peak $((peak / 1024)) MB"
        fi
    fi
    sleep 0.25
done
status=0
wait "$pid" || status=$?

echo "soak: $frames frames, seed $seed, exit $status"
echo "soak: memory early $((early / 1024)) MB, peak $((peak / 1024)) MB, final $((last / 1024)) MB"
# Each set-up of stages 1 to 4 logs that their map has no exit keys.
echo "soak: stages set up: $(grep -c 'tile map has no exitkey layer' "$work/game.log" || true)"
if [ "$status" -ne 0 ]; then
    tail -20 "$work/game.log"
    exit "$status"
fi
# A run that keeps growing is what this is for.
if [ "$early" -gt 0 ] && [ "$last" -gt $((early * 2)) ]; then
    echo "soak: memory doubled from early in the run to its end"
    exit 1
fi
