#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test, make its assets and its package
# (xvfb and xauth run it in a real window on a machine without a display, openbox manages that
# window as a desktop would, fullscreen and resizes, xdotool plays it there
# with real pointer and key events, wmctrl asks the window manager to close it and xprop
# (x11-utils) reads whether it is fullscreen; python3 splits the browser build's content into packs).
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libbox2d-dev nlohmann-json3-dev libstb-dev libvorbis-dev libogg-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin pngquant fluidsynth fluid-soundfont-gm sox
  desktop-file-utils appstream lintian dpkg-dev fakeroot file xvfb xauth xdotool openbox wmctrl x11-utils
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
