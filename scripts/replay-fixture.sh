#!/usr/bin/env bash
# Writes tests/stages/fixture/replays.txt again: for every committed replay
# (tests/stages/data) and every death (tests/stages/fixture/deaths), its
# result line and the digests of its path and its hazard trace, as
# `replay --digest` prints them. Given a trace folder, also writes each
# replay's whole path and hazard trace there (<replay>.path, <replay>.hazards),
# to compare two versions of the game with diff.
#
#   scripts/replay-fixture.sh [build folder] [trace folder]
#
# Run it after adding or re-recording a replay; after a change to the game
# the fixture must not change (test_stages compares every entry).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
traces="${2:-}"
replay="$build/tools/stagetools/replay"
fixture="$root/tests/stages/fixture/replays.txt"
if [[ ! -x "$replay" ]]; then
  echo "replay-fixture: no $replay; build first (cmake --build $build --target replay assets)" >&2
  exit 1
fi
[[ -n "$traces" ]] && mkdir -p "$traces"

digest_one() {
  local file="$1" name
  name="$(basename "$file")"
  if [[ -n "$traces" ]]; then
    "$replay" "$file" --maps "$root/assets" --digest --path-out "$traces/$name.path" --trace-out "$traces/$name.hazards"
  else
    "$replay" "$file" --maps "$root/assets" --digest
  fi
}
export -f digest_one
export replay root traces

entries="$(mktemp)"
trap 'rm -f "$entries"' EXIT
ls "$root"/tests/stages/data/*.replay "$root"/tests/stages/fixture/deaths/*.replay |
  xargs -P "${QR_JOBS:-4}" -I{} bash -c 'digest_one "$@"' _ {} > "$entries"
{
  echo "# What every committed replay does: written by scripts/replay-fixture.sh, checked by test_stages."
  echo "# <replay> inputs <replay crc>-<map crc> | <result> | path <crc> <bytes> | hazards <crc> <bytes>"
  LC_ALL=C sort "$entries"
} > "$fixture"
echo "replay-fixture: $(grep -vc '^#' "$fixture") entries in ${fixture#"$root"/}"
