#!/usr/bin/env bash
# sound_stats.sh FILE.wav...  (or a folder: every fx/*.wav in it)
# One line per clip: name, length, format, peak and RMS level, and the RMS level of the mono
# mix (the mean of the channels: what a phone's one speaker plays); how we "listen with numbers".
set -uo pipefail
export LC_ALL=C

files=()
for arg in "$@"; do
  if [ -d "$arg" ]; then
    for f in "$arg"/*.wav "$arg"/fx/*.wav; do [ -f "$f" ] && files+=("$f"); done
  else
    files+=("$arg")
  fi
done
[ ${#files[@]} -gt 0 ] || { echo "usage: sound_stats.sh FILE.wav... | DIR" >&2; exit 2; }

printf '%-14s %8s %7s %5s %4s %8s %8s %8s\n' name length rate bits ch "peak dB" "RMS dB" "mono dB"
for f in "${files[@]}"; do
  name=$(basename "$f" .wav)
  stats=$(sox "$f" -n stats 2>&1) || { echo "error: $f: $(printf '%s' "$stats" | head -n 1)" >&2; continue; }
  peak=$(awk '$1 == "Pk" && $2 == "lev" { print $4; exit }' <<<"$stats")
  rms=$(awk '$1 == "RMS" && $2 == "lev" { print $4; exit }' <<<"$stats")
  mono=$rms
  if [ "$(soxi -c "$f")" = 2 ]; then
    mono=$(sox "$f" -n remix 1,2 stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
  fi
  printf '%-14s %7.3fs %7s %5s %4s %8s %8s %8s\n' "$name" "$(soxi -D "$f")" "$(soxi -r "$f")" "$(soxi -b "$f")" "$(soxi -c "$f")" "$peak" "$rms" "$mono"
done
