#!/usr/bin/env bash
# The content as the browser downloads it: the desktop build's content as it is (its sounds
# are Ogg Vorbis already). Only what changed is copied; what the desktop content no longer has
# is removed.
#   tools/web_assets.sh DESKTOP_ASSET_DIR OUT_DIR
set -euo pipefail
src=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
n=0
while IFS= read -r -d '' f; do
  rel=${f#"$src"/}
  dst=$out/$rel
  if [ ! -e "$dst" ] || [ "$f" -nt "$dst" ]; then
    mkdir -p "$(dirname "$dst")"
    cp "$f" "$dst"
    n=$((n + 1))
  fi
done < <(find "$src" -type f -print0)
# Files whose source is gone (the WAVs of an older build among them).
while IFS= read -r -d '' d; do
  rel=${d#"$out"/}
  [ -e "$src/$rel" ] || rm -f "$d"
done < <(find "$out" -type f -print0)
echo "web assets: $n file(s) updated in $out"
