#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian 12: emscripten, chromium and npm
# (for playwright-core), and the deb-src lines of Debian's own archive, so that apt can fetch the
# SDL2, Box2D, libogg and libvorbis sources. Safe to run again: it only adds what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node's own packages bring npm with them; Debian's nodejs needs Debian's npm.
command -v npm >/dev/null || missing+=(npm)

# Debian's source archive, for apt-get source (tools/deb_src.sh says whether it updated apt).
updated=false
[ "$(bash tools/deb_src.sh)" = updated ] && updated=true
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  $updated || $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "web setup: all packages present"
fi
