#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian 12: emscripten, chromium and npm
# (for playwright-core), and the deb-src lines of Debian's own archive, so that apt can fetch the
# SDL2 and Box2D sources. Safe to run again: it only adds what is missing.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node's own packages bring npm with them; Debian's nodejs needs Debian's npm.
command -v npm >/dev/null || missing+=(npm)

src=/etc/apt/sources.list.d/toybox-debian-src.sources
updated=false
if ! grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "web setup: adding Debian's source archive ($src)"
  $sudo tee "$src" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -q
  updated=true
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  $updated || $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "web setup: all packages present"
fi
