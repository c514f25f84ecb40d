#!/usr/bin/env bash
# Renders the pictures that the AppStream metadata names (assets/desktop/screenshots/), with the
# game's own headless screenshot, so they show the game as it is. Run after a change of art:
#   tools/screenshots.sh [BUILD_DIR]     (default build/play, built first by tools/play)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/play}
out=assets/desktop/screenshots
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p "$out"
# scene and frames: long enough for its intro to settle
while read -r scene frames; do
  "$build/game" --headless --assets "$build/assets" --settings "$settings" --scene "$scene" \
                --frames "$frames" --size 1280x720 --screenshot "$out/$scene.png"
  echo "screenshots: $out/$scene.png"
done <<'LIST'
menu 300
quarto1 120
jogo1_10 90
LIST
