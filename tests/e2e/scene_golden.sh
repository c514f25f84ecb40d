#!/usr/bin/env bash
# One scene, rendered headless at one size, against its golden picture.
#   scene_golden.sh GAME IMGDIFF ASSETS GOLDEN_DIR OUT_DIR SCENE WxH NAME
set -euo pipefail
game=$1 IMGDIFF=$2 assets=$3 golden_dir=$4 out_dir=$5 scene=$6 size=$7 name=$8
. "$(dirname "$0")/picture.sh"
mkdir -p "$out_dir"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
# A fixed seed and frame count: random starts (the doll's colours, the intro's falling toys)
# and animations land the same way on every run.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$game" --headless --assets "$assets" --settings "$settings" --scene "$scene" --size "$size" \
          --seed 7 --frames 90 --screenshot "$out_dir/$name.png"
check_picture "$golden_dir/$name.png" "$out_dir/$name.png"
