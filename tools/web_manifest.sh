#!/usr/bin/env bash
# Makes the built page an installable app that plays offline: its icons (from the desktop
# icon), its web app manifest, and a service worker that keeps every file the page folder holds,
# named by a hash of their contents so that a new build replaces the old cache. Run after the
# page is built (tools/web does).
#   tools/web_manifest.sh PAGE_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(realpath "$1")
[ -f "$page/index.html" ] || { echo "web manifest: $page holds no built page" >&2; exit 1; }
icon=assets/desktop/studio.toybox.ToyBox.svg
for size in 180 192 512; do
  out=$page/icon-$size.png
  if [ ! -f "$out" ] || [ "$icon" -nt "$out" ]; then
    rsvg-convert -w "$size" -h "$size" "$icon" -o "$out"
  fi
done
cp web/manifest.webmanifest "$page/manifest.webmanifest"

# Every file of the page but the worker itself, whatever packs the content is split into.
files=$(cd "$page" && find . -type f ! -name sw.js -printf '%P\n' | LC_ALL=C sort)
version=$(cd "$page" && printf '%s\n' "$files" | xargs -d '\n' sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' "$files" | awk 'BEGIN { printf "[\"./\"" } { gsub(/"/, "\\\""); printf ", \"%s\"", $0 } END { printf "]" }')
tmp=$(mktemp "$page/.sw.XXXXXX")
awk -v version="$version" -v list="$list" '{ gsub(/@VERSION@/, version); gsub(/@FILES@/, list); print }' web/sw.js > "$tmp"
mv "$tmp" "$page/sw.js"
echo "web manifest: $(printf '%s\n' "$files" | wc -l) file(s) kept offline, version $version"
