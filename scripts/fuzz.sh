#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (coverage, ASan, UBSan)
# and runs each for a bounded time, as many side by side as there are cores: the TMX reader, the store reader, the
# replay reader, the touch script and the colour-markup label.
#
#   scripts/fuzz.sh [harness ...]        (default: all five)
#
# FUZZ_SECONDS is each harness's time (60 by default); QR_FUZZ_BUILD_DIR the
# build folder (build-fuzz). Each run starts from the committed seeds in
# fuzz/corpus/<harness>/ plus what earlier runs in this build folder found.
# An input that crashes a harness is copied into fuzz/corpus/<harness>/ as
# crash-<hash>, to be committed with its fix: the normal suite replays the
# corpus (tests/fuzzcorpus), so it stays a regression case. Exits non-zero
# when any harness crashed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QR_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(tmx store replay touches label)

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQR_FUZZ=ON -DQR_BUILD_TESTS=OFF -DQR_BUILD_BENCH=OFF > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# The label harness draws real letters when a font is there.
font="$(find /usr/share/fonts -name DejaVuSans.ttf -print -quit 2>/dev/null || true)"
export QR_FUZZ_FONT="${QR_FUZZ_FONT:-$font}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One harness's run; its status goes to "$build/status-$h" so that runs can
# go side by side, as many at once as there are cores.
run_harness() {
  local h="$1"
  local seeds="$root/fuzz/corpus/$h" found="$build/found/$h" artifacts="$build/artifacts/$h"
  mkdir -p "$found" "$artifacts"
  local status=0
  "$build/fuzz/fuzz_$h" "$found" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" > "$build/fuzz-$h.log" 2>&1 || status=$?
  echo "$status" > "$build/status-$h"
}

jobs_max="$(nproc)"
for h in "${harnesses[@]}"; do
  rm -f "$build/status-$h"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_harness "$h" &
done
wait

failed=()
for h in "${harnesses[@]}"; do
  seeds="$root/fuzz/corpus/$h"
  artifacts="$build/artifacts/$h"
  log="$build/fuzz-$h.log"
  status="$(cat "$build/status-$h" 2>/dev/null || echo 1)"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  cover="$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)"
  if [ "$status" -eq 0 ]; then
    echo "fuzz $h: $runs runs in ${seconds}s, $cover, no crash"
  else
    echo "fuzz $h: CRASHED after $runs runs (exit $status); see $log"
    grep -E 'ERROR|SUMMARY|broken rule|runtime error' "$log" | head -5 || true
    for crash in "$artifacts"/*; do
      [ -f "$crash" ] || continue
      cp "$crash" "$seeds/crash-$(sha1sum "$crash" | cut -c1-12)"
      echo "fuzz $h: kept $(basename "$crash") in fuzz/corpus/$h as a regression case"
    done
    failed+=("$h")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashed: ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#harnesses[@]} harnesses ran clean"
