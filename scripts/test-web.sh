#!/usr/bin/env bash
# Tests the browser build: serves build-web/dist on localhost and drives it in
# headless chromium (playwright-core from npm, pinned by web/test's lock file).
# Builds the web version first (web-test.cjs: a desktop-sized window;
# phone-test.cjs: emulated phones, offline, and the frame-time measurement). Installs chromium, node and
# npm on a fresh Debian machine (sudo when not root). Exits 0 when every check
# passed; screenshots and the page's console go to build-web/web-test/artifacts.
# QR_WEB_BUILD_DIR picks another build folder, QR_CHROMIUM another browser.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QR_WEB_BUILD_DIR:-$root/build-web}"
dist="$build/dist"
work="$build/web-test"

# An up-to-date build (quick when only the game changed); QR_WEB_NO_BUILD=1
# tests the dist folder as it is.
if [ "${QR_WEB_NO_BUILD:-0}" != 1 ] || [ ! -f "$dist/index.html" ]; then
  "$root/scripts/build-web.sh"
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
needed=()
if [ -z "${QR_CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1; then
  needed+=(chromium)
fi
command -v node >/dev/null 2>&1 || needed+=(nodejs)
command -v npm >/dev/null 2>&1 || needed+=(npm)
if [ ${#needed[@]} -gt 0 ]; then
  echo "Installing: ${needed[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

# playwright-core, installed from the lock file beside the test (kept out of
# the source tree).
mkdir -p "$work"
if ! cmp -s "$root/web/test/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/playwright-core" ]; then
  cp "$root/web/test/package.json" "$root/web/test/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi

rm -rf "$work/artifacts"
# Both tests run, whatever the first one gives.
status=0
NODE_PATH="$work/node_modules" node "$root/web/test/web-test.cjs" \
  --dist "$dist" --artifacts "$work/artifacts" || status=1
NODE_PATH="$work/node_modules" node "$root/web/test/phone-test.cjs" \
  --dist "$dist" --artifacts "$work/artifacts/phone" || status=1
exit "$status"
