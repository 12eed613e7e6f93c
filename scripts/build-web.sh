#!/usr/bin/env bash
# Builds the browser version of Quillrun into build-web/dist (index.html, .js,
# .wasm and .data), which any static file server can serve.
#
# On a fresh Debian machine it installs emscripten and what the asset
# generators need, adds a deb-src entry when apt has none, and builds the SDL2
# stack, FreeType, HarfBuzz, pugixml and zlib with emcc from Debian's source
# packages. Those libraries are cached in build-web/prefix: later runs skip
# them. QR_WEB_BUILD_DIR picks another build folder; QR_WEB_REBUILD_DEPS=1
# rebuilds the cached libraries; QR_WERROR=ON makes the game's warnings errors.
#
# Interrupted (Ctrl-C, a kill), it stops everything it started, and the next
# run starts cleanly; two runs on one build folder take turns.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QR_WEB_BUILD_DIR:-$root/build-web}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
src="$build/src"
prefix="$build/prefix"
jobs="$(nproc)"
dep_cflags="-O2 -DNDEBUG"
start_time=$(date +%s)

# One build at a time per folder. Whatever a run starts inherits the lock, so
# even the leftovers of a run killed outright are waited for, not raced.
exec 9>"$build/.lock"
if ! flock -n 9; then
  echo "Another web build is using $build; waiting for it to end"
  flock 9
fi

# Stops this run's children and theirs (background builds, their compilers).
stop_tree() { # pid
  local child
  for child in $(pgrep -P "$1" 2>/dev/null || true); do
    stop_tree "$child"
  done
  kill "$1" 2>/dev/null || true
}
stop_children() {
  local child
  # The background library build runs in a process group of its own: all of
  # it goes, even what its shell left behind.
  if [ -n "${sdl_job:-}" ]; then
    kill -TERM -- "-$sdl_job" 2>/dev/null || true
  fi
  for child in $(pgrep -P $$ 2>/dev/null || true); do
    stop_tree "$child"
  done
}
trap 'stop_children; exit 130' INT
trap 'stop_children; exit 143' TERM
trap 'stop_children' EXIT

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

step() { printf '\n== %s\n' "$*"; }
now() { date +%s; }
phase_start=0
declare -a summary=()
begin_phase() { phase_start=$(now); step "$1"; }
end_phase() { summary+=("$(printf '%-34s %4ds' "$1" $(( $(now) - phase_start )))"); }

# ------------------------------------------------------------------ packages

begin_phase "Tools"
"$root/scripts/install-deps.sh"
needed=()
for pkg in emscripten ninja-build dpkg-dev; do
  if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]; then
    needed+=("$pkg")
  fi
done
if [ ${#needed[@]} -gt 0 ]; then
  echo "Installing: ${needed[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi
# Debian's emscripten finds its JS tools (acorn, terser) only this way.
export NODE_PATH=/usr/share/nodejs
# Read whole (never through `head`: a writer cut off by a closed pipe fails
# the pipeline under pipefail, e.g. with PYTHONUNBUFFERED set).
emcc_version="$(emcc --version 2>/dev/null | sed -n 1p)"
end_phase "tools"

# ---------------------------------------------------- Debian source packages

# The web libraries, in build order: name, source package.
libs=(zlib:zlib pugixml:pugixml freetype:freetype harfbuzz:harfbuzz
      sdl2:libsdl2 sdl2-image:libsdl2-image sdl2-mixer:libsdl2-mixer)

# A library is rebuilt when its recipe below (the build function and the
# flags) or the compiler changes.
stamp_of() { echo "$prefix/stamps/$1"; }
recipe_of() {
  { declare -f "build_${1//-/_}" emcmake_lib; echo "$dep_cflags"; echo "$emcc_version"; } | sha1sum | cut -c1-16
}
is_cached() {
  [ "${QR_WEB_REBUILD_DEPS:-0}" != 1 ] && [ -f "$(stamp_of "$1")" ] &&
    [ "$(cat "$(stamp_of "$1")")" = "$(recipe_of "$1")" ]
}
mark_cached() { mkdir -p "$prefix/stamps"; recipe_of "$1" >"$(stamp_of "$1")"; }

missing_sources=()
for entry in "${libs[@]}"; do
  name="${entry%%:*}"; package="${entry#*:}"
  if ! is_cached "$name" && ! compgen -G "$src/$package-[0-9]*/" >/dev/null &&
     ! compgen -G "$src/${package#lib}-[0-9]*/" >/dev/null; then
    missing_sources+=("$package")
  fi
done

have_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Adds deb-src next to every Debian archive entry apt already uses, so the
# sources come from the same (signed) archive as the machine's packages.
add_deb_src() {
  local tmp
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian-archive-keyring' "$f" || continue
    # One stanza per paragraph; the security archive is left out (its pool
    # does not always carry the sources its index lists).
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /Types:[^\n]*deb/ && !/Suites:[^\n]*-security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | grep -i debian | grep -v -- '-security' |
      sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >"$tmp.list" || true
  fi
  if [ -s "$tmp" ]; then
    "${as_root[@]}" install -m 0644 "$tmp" /etc/apt/sources.list.d/quillrun-deb-src.sources
  elif [ -s "$tmp.list" ]; then
    "${as_root[@]}" install -m 0644 "$tmp.list" /etc/apt/sources.list.d/quillrun-deb-src.list
  else
    echo "No Debian archive entry found in apt's sources; add a deb-src entry by hand." >&2
    exit 1
  fi
  rm -f "$tmp" "$tmp.list"
}

if [ ${#missing_sources[@]} -gt 0 ]; then
  begin_phase "Debian sources: ${missing_sources[*]}"
  if ! have_deb_src; then
    echo "apt has no deb-src entry; adding one beside the Debian archive entries"
    add_deb_src
    "${as_root[@]}" apt-get update -qq
  elif ! (cd "$build" && apt-get source --print-uris -qq "${missing_sources[0]}" >/dev/null 2>&1); then
    "${as_root[@]}" apt-get update -qq
  fi
  mkdir -p "$src"
  # Unpacked beside the others and moved in whole, so an interrupted download
  # never leaves a half-unpacked source that looks complete.
  partial="$build/src.partial"
  rm -rf "$partial" && mkdir -p "$partial"
  # apt checks each file against the archive's signed index; as root it warns
  # that the download is not sandboxed, which is harmless here.
  (cd "$partial" && apt-get source -qq "${missing_sources[@]}") >"$build/sources.log" 2>&1 ||
    { grep -v 'unsandboxed as root' "$build/sources.log"; exit 1; }
  for d in "$partial"/*/; do
    rm -rf "$src/$(basename "$d")"
    mv "$d" "$src/"
  done
  rm -rf "$partial"
  end_phase "sources"
fi

srcdir_of() {
  local d
  d="$(compgen -G "$src/$1-[0-9]*/" | sort | tail -1 || true)"
  if [ -z "$d" ]; then
    d="$(compgen -G "$src/${1#lib}-[0-9]*/" | sort | tail -1 || true)"
  fi
  if [ -z "$d" ]; then
    echo "Source of $1 not found in $src" >&2
    exit 1
  fi
  echo "${d%/}"
}

# ------------------------------------------------------------ web libraries

mkdir -p "$prefix/include" "$prefix/lib"
emcmake_lib() { # name source-dir cmake-options...
  local name="$1" dir="$2"; shift 2
  local bdir="$build/deps/$name"
  rm -rf "$bdir"
  emcmake cmake -S "$dir" -B "$bdir" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$dep_cflags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$bdir.configure.log" 2>&1 ||
    { tail -40 "$bdir.configure.log"; exit 1; }
  cmake --build "$bdir" -j "$jobs" >"$bdir.build.log" 2>&1 || { tail -40 "$bdir.build.log"; exit 1; }
  cmake --install "$bdir" >/dev/null
}

build_zlib() {
  # zlib's own CMake build fails under emcc; its sources compile as they are.
  local dir obj="$build/deps/zlib"
  dir="$(srcdir_of zlib)"
  rm -rf "$obj" && mkdir -p "$obj"
  local pids=()
  for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
    emcc $dep_cflags -c "$dir/$f.c" -o "$obj/$f.o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid"
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$obj"/*.o
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

build_pugixml() {
  local dir obj="$build/deps/pugixml"
  dir="$(srcdir_of pugixml)"
  rm -rf "$obj" && mkdir -p "$obj"
  em++ -std=c++17 $dep_cflags -c "$dir/src/pugixml.cpp" -o "$obj/pugixml.o"
  rm -f "$prefix/lib/libpugixml.a"
  emar rcs "$prefix/lib/libpugixml.a" "$obj/pugixml.o"
  cp "$dir/src/pugixml.hpp" "$dir/src/pugiconfig.hpp" "$prefix/include/"
}

build_freetype() {
  # With our zlib: without it FreeType builds its own copy, whose symbols clash.
  emcmake_lib freetype "$(srcdir_of freetype)" \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  # The single-file amalgamation, shaping on FreeType faces; no threads here.
  # HB_LEAN leaves out what only other font back-ends and APIs use (CFF and
  # colour outlines, variations, vertical text, serialising): shaping is unchanged.
  local dir obj="$build/deps/harfbuzz"
  dir="$(srcdir_of harfbuzz)"
  rm -rf "$obj" && mkdir -p "$obj" "$prefix/include/harfbuzz"
  em++ -std=c++17 $dep_cflags -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -DHB_LEAN \
    -I"$prefix/include/freetype2" -c "$dir/src/harfbuzz.cc" -o "$obj/harfbuzz.o"
  rm -f "$prefix/lib/libharfbuzz.a"
  emar rcs "$prefix/lib/libharfbuzz.a" "$obj/harfbuzz.o"
  for h in "$dir"/src/hb.h "$dir"/src/hb-ft.h "$dir"/src/hb-ot.h "$dir"/src/hb-[a-z]*.h; do
    case "$(basename "$h")" in
      hb-ot-*.h|hb.h|hb-ft.h|hb-blob.h|hb-buffer.h|hb-common.h|hb-deprecated.h|hb-draw.h|hb-face.h|\
      hb-font.h|hb-map.h|hb-set.h|hb-shape.h|hb-shape-plan.h|hb-style.h|hb-unicode.h|hb-version.h|\
      hb-ot.h|hb-aat.h|hb-aat-layout.h) cp "$h" "$prefix/include/harfbuzz/" ;;
    esac
  done
}

build_sdl2() {
  emcmake_lib sdl2 "$(srcdir_of libsdl2)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

build_sdl2_image() {
  # PNG through stb_image only: the game ships nothing else.
  local off=()
  for fmt in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$fmt=OFF")
  done
  emcmake_lib sdl2-image "$(srcdir_of libsdl2-image)" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF "${off[@]}"
}

build_sdl2_mixer() {
  # WAV and Ogg Vorbis (stb_vorbis): the formats of the game's sounds.
  emcmake_lib sdl2-mixer "$(srcdir_of libsdl2-mixer)" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

lib_times="$build/deps/times"
run_lib() { # name
  local name="$1"
  if is_cached "$name"; then
    return
  fi
  local t0; t0=$(now)
  "build_${name//-/_}"
  mark_cached "$name"
  printf '%-34s %4ds\n' "  $name" $(( $(now) - t0 )) >>"$lib_times"
}

begin_phase "Web libraries (cached in $prefix) and generated assets"
mkdir -p "$build/deps"
rm -f "$lib_times"
# SDL's configure step runs its compiler checks one at a time and takes a few
# minutes; everything else is built meanwhile.
# Job control on for this one job only: it gets its own process group.
set -m
(set -e; run_lib sdl2; run_lib sdl2-image; run_lib sdl2-mixer) >"$build/deps-sdl.log" 2>&1 &
sdl_job=$!
set +m
run_lib zlib
run_lib pugixml
run_lib freetype
run_lib harfbuzz

# The image and sound generators are desktop programs; their output is the
# same for every platform, so a native build makes it once.
t0=$(now)
cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQR_BUILD_TESTS=OFF -DQR_BUILD_BENCH=OFF >"$build/native.configure.log" 2>&1 ||
  { tail -40 "$build/native.configure.log"; exit 1; }
native_targets="$(cmake --build "$build/native" --target help)"
if grep -q '^assets:' <<<"$native_targets"; then
  cmake --build "$build/native" --target assets -j "$jobs" >"$build/native.build.log" 2>&1 ||
    { tail -40 "$build/native.build.log"; exit 1; }
fi
mkdir -p "$build/native/assets"
printf '%-34s %4ds\n' "  generated assets (native)" $(( $(now) - t0 )) >>"$lib_times"

if ! wait "$sdl_job"; then
  sdl_job=""
  cat "$build/deps-sdl.log"
  echo "The SDL libraries were not built" >&2
  exit 1
fi
sdl_job=""
end_phase "libraries and assets"
mapfile -t lib_lines <"$lib_times"
summary+=("${lib_lines[@]}")

# ------------------------------------------------------------ the game

begin_phase "Game (emcc)"
emcmake cmake -S "$root" -B "$build/game" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DQR_BUILD_TESTS=OFF -DQR_BUILD_BENCH=OFF -DQR_WERROR="${QR_WERROR:-OFF}" \
  -DQR_WEB_PREFIX="$prefix" -DQR_WEB_GENERATED_ASSETS="$build/native/assets" \
  >"$build/game.configure.log" 2>&1 || { tail -40 "$build/game.configure.log"; exit 1; }
game_ok=1
cmake --build "$build/game" --target quillrun -j "$jobs" >"$build/game.build.log" 2>&1 || game_ok=0
# Our code builds without warnings; show any that appear.
grep -E '(warning|error):' "$build/game.build.log" | sort | uniq -c | sort -rn || true
if [ "$game_ok" -ne 1 ]; then
  tail -40 "$build/game.build.log"
  exit 1
fi
end_phase "game"

dist="$build/dist"
rm -rf "$dist" && mkdir -p "$dist"
cp "$build/game/app/quillrun.html" "$dist/index.html"
cp "$build/game/app/quillrun.js" "$build/game/app/quillrun.wasm" "$build/game/app/quillrun.data" "$dist/"
# Installable and offline: the manifest, the icons it names, and the service
# worker stamped with this build's content.
cp "$root/web/manifest.webmanifest" "$dist/"
mkdir -p "$dist/icons"
for icon in icon-192.png icon-512.png icon-maskable-512.png; do
  cp "$build/native/assets/$icon" "$dist/icons/"
done
"$root/web/stamp-service-worker.sh" "$dist"

# ------------------------------------------------------------ summary

step "Summary"
printf '%s\n' "${summary[@]}"
printf '%-34s %4ds\n' "total" $(( $(now) - start_time ))
echo
echo "dist: $dist"
total_raw=0
total_gz=0
for f in index.html quillrun.js quillrun.wasm quillrun.data sw.js manifest.webmanifest $(cd "$dist" && echo icons/*.png); do
  raw=$(stat -c %s "$dist/$f")
  gz=$(gzip -9 -c "$dist/$f" | wc -c)
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  printf '  %-26s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
done
printf '  %-26s %9d bytes, %9d gzipped\n' "download" "$total_raw" "$total_gz"
echo
echo "Serve it with any static server, e.g.: python3 -m http.server -d \"$dist\" 8000"
