#!/usr/bin/env bash
# The content as the browser downloads it: a desktop build's content with every sound as Ogg
# Vorbis instead of WAV (the engine reads either), a tenth of the size. Only what changed is
# redone; what the desktop content no longer has is removed.
#   tools/web_assets.sh DESKTOP_ASSET_DIR OUT_DIR
set -euo pipefail
src=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
n=0
while IFS= read -r -d '' f; do
  rel=${f#"$src"/}
  case "$rel" in
    *.wav) dst=$out/${rel%.wav}.ogg ;;
    *) dst=$out/$rel ;;
  esac
  if [ ! -e "$dst" ] || [ "$f" -nt "$dst" ]; then
    mkdir -p "$(dirname "$dst")"
    case "$rel" in
      *.wav) sox -R "$f" -C 4 "$dst.tmp.ogg" && mv "$dst.tmp.ogg" "$dst" ;;
      *) cp "$f" "$dst" ;;
    esac
    n=$((n + 1))
  fi
done < <(find "$src" -type f -print0)
# Files whose source is gone.
while IFS= read -r -d '' d; do
  rel=${d#"$out"/}
  case "$rel" in
    *.ogg) [ -e "$src/${rel%.ogg}.wav" ] || [ -e "$src/$rel" ] || rm -f "$d" ;;
    *) [ -e "$src/$rel" ] || rm -f "$d" ;;
  esac
done < <(find "$out" -type f -print0)
echo "web assets: $n file(s) updated in $out"
