#!/usr/bin/env bash
# Adds the deb-src lines of Debian's own archive when apt has none, so that `apt-get source`
# can fetch the libraries the browser and fuzz builds compile themselves. Prints "updated" when
# it added them (and so ran apt-get update). Safe to run again.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
src=/etc/apt/sources.list.d/toybox-debian-src.sources
if ! grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding Debian's source archive ($src)" >&2
  $sudo tee "$src" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -q >&2
  echo updated
fi
