#!/usr/bin/env bash
# svg2png.sh SRC.svg OUT.png [RSVG_CONVERT]
# Rasterises one sprite at 150 px per world unit (100 SVG units = 1 world unit, zoom 1.5).
# Writes to a temporary file and renames it, so a failed run never leaves a half-written PNG
# that make or ninja would take as up to date.
set -uo pipefail
export LC_ALL=C

src=${1:?usage: svg2png.sh SRC.svg OUT.png [RSVG_CONVERT]}
out=${2:?usage: svg2png.sh SRC.svg OUT.png [RSVG_CONVERT]}
rsvg=${3:-rsvg-convert}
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
mv -f "$tmp" "$out" || fail "cannot write $out"
