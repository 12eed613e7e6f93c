#!/usr/bin/env bash
# Builds Quillrun and runs the whole test suite (installing what a fresh Debian machine lacks).
# QR_BUILD_DIR picks the build folder; QR_WERROR=ON and QR_SANITIZE=ON are passed to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QR_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQR_WERROR="${QR_WERROR:-OFF}" -DQR_SANITIZE="${QR_SANITIZE:-OFF}"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
