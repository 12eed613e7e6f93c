#!/usr/bin/env bash
# Builds Quillrun (installing what a fresh Debian machine lacks) and starts it.
# Extra arguments go to the game, e.g. scripts/play.sh --help
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc)"
exec "$root/build/app/quillrun" "$@"
