#!/usr/bin/env bash
# Writes DIST/sw.js from web/sw.js: the list of DIST's files to keep offline
# and a version that is a digest of their contents, so a build with any
# changed byte gets a new version (and replaces the cached one once) and a
# rebuild of the same sources keeps it.
#
#   web/stamp-service-worker.sh DIST
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dist="${1:?usage: stamp-service-worker.sh DIST}"
cd "$dist"

mapfile -t files < <(find . -type f ! -name sw.js -printf '%P\n' | LC_ALL=C sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "stamp-service-worker: $dist has no files" >&2
  exit 1
fi
version="$(sha256sum -- "${files[@]}" | sha256sum | cut -c1-16)"
# The page itself is asked for as "./" as well as "index.html".
list="[\"./\""
for f in "${files[@]}"; do
  list+=", \"$f\""
done
list+="]"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$here/sw.js" >sw.js.tmp
mv sw.js.tmp sw.js
echo "service worker version $version, ${#files[@]} files"
