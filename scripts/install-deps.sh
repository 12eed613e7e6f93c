#!/usr/bin/env bash
# Installs the Debian packages Quillrun needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libharfbuzz-dev libfreetype-dev libpugixml-dev zlib1g-dev libcairo2-dev libpng-dev libvorbis-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 libegl-dev libgles-dev
  fonts-dosis fonts-league-spartan fonts-dejavu-core
  xvfb xauth tiled
  clang
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
