#!/usr/bin/env bash
# svg2png.sh SRC.svg OUT.png [RSVG_CONVERT] [PNGQUANT]
# Rasterises one sprite at 150 px per world unit (100 SVG units = 1 world unit, zoom 1.5), then,
# with PNGQUANT, stores it with a palette of up to 256 colours and alpha where that keeps it
# looking the same (our flat art loses nothing one can see, and its files shrink by 60 %).
# Writes to a temporary file and renames it, so a failed run never leaves a half-written PNG
# that make or ninja would take as up to date.
set -uo pipefail
export LC_ALL=C

src=${1:?usage: svg2png.sh SRC.svg OUT.png [RSVG_CONVERT] [PNGQUANT]}
out=${2:?usage: svg2png.sh SRC.svg OUT.png [RSVG_CONVERT] [PNGQUANT]}
rsvg=${3:-rsvg-convert}
quant=${4:-}
zoom=1.5

# On failure the old PNG goes too: the build then stays failed until the source is fixed,
# and nothing stale is left for the game to load.
fail() {
  echo "error: $src: $*" >&2
  rm -f "$tmp" "$out"
  exit 1
}

tmp="$out.tmp.$$"
mkdir -p "$(dirname "$out")" || fail "cannot create $(dirname "$out")"
trap 'rm -f "$tmp"' EXIT

[ -r "$src" ] || fail "cannot read the file"
[ -s "$src" ] || fail "the file is empty"

if ! msg=$("$rsvg" --zoom="$zoom" --format=png --output="$tmp" "$src" 2>&1); then
  fail "rsvg-convert failed: $(printf '%s' "$msg" | head -n 3 | tr '\n' ' ')"
fi
# rsvg-convert also succeeds on files it only half understands; an empty result is a failure.
[ -s "$tmp" ] || fail "rsvg-convert wrote nothing${msg:+: $msg}"
if [ -n "$quant" ]; then
  trap 'rm -f "$tmp" "$tmp.q"' EXIT
  rc=0
  msg=$("$quant" --quality 85-100 --speed 3 --skip-if-larger --force --output "$tmp.q" -- "$tmp" 2>&1) || rc=$?
  case $rc in
    0) mv -f "$tmp.q" "$tmp" || fail "cannot write $tmp" ;;
    98 | 99) ;;  # a palette would not be smaller, or not look the same: the full colours stay
    *) fail "pngquant failed: $(printf '%s' "$msg" | head -n 3 | tr '\n' ' ')" ;;
  esac
fi
mv -f "$tmp" "$out" || fail "cannot write $out"
