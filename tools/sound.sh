#!/usr/bin/env bash
# sound.sh SRC OUT.ogg|OUT.wav [NOTES2MID] [SOUNDFONT]
# Builds one game sound from SRC (NAME.notes, NAME.sox or NAME.wav; see tools/README.md):
# render, then the common post-processing (48 kHz, 16-bit, stereo; silence trimmed at both
# ends; RMS loudness matched under a peak ceiling; short fade-out), stored as Ogg Vorbis when
# OUT ends in .ogg. Sources marked @loop keep
# their exact length and get neither trim nor fade, so they loop without a seam.
set -uo pipefail
set -f  # recipe words are passed to sox as they are: no globbing
export LC_ALL=C

src=${1:?usage: sound.sh SRC OUT.wav [NOTES2MID] [SOUNDFONT]}
out=${2:?usage: sound.sh SRC OUT.wav [NOTES2MID] [SOUNDFONT]}
notes2mid=${3:-notes2mid}
soundfont=${4:-/usr/share/sounds/sf2/FluidR3_GM.sf2}

rate=48000
ceiling=-3        # dBFS: no clip peaks above this
level=-20         # dBFS RMS over the clip, unless @level says otherwise
fade=0.05         # seconds of fade-out, unless @fade says otherwise
max=""            # seconds; longer clips are cut (before the fade), if @max is given
loop=0
mono=0            # @mono: the loudness is that of the two channels' mean, as one speaker plays it
threshold=-60d    # below this (relative to the clip's peak) counts as silence
recipe_limit=30   # seconds: a .sox recipe that runs longer has lost its synth length
seam=0.1          # seconds of crossfade where a looping tune wraps around
ogg_quality=3     # Vorbis quality of a clip stored as .ogg (about 112 kbit/s stereo)
ogg_quality_noisy=6

work=""
cleanup() { [ -n "$work" ] && rm -rf "$work"; }
trap cleanup EXIT

# On failure the old clip goes too, so the build stays failed until the source is fixed.
fail() {
  echo "error: $src: $*" >&2
  rm -f "$out.tmp.wav" "$out.tmp.ogg" "$out"
  exit 1
}
# The same, for a message that already names the file and line.
fail_as_is() {
  echo "$*" >&2
  rm -f "$out.tmp.wav" "$out.tmp.ogg" "$out"
  exit 1
}

# First lines of a tool's complaint, on one line.
brief() { printf '%s' "$1" | grep -v '^[[:space:]]*$' | head -n 4 | tr '\n' ' ' | sed 's/ *$//'; }

is_number() { [[ $1 =~ ^-?[0-9]+([.][0-9]+)?$ ]]; }

[ -r "$src" ] || fail "cannot read the file"
mkdir -p "$(dirname "$out")" || fail "cannot create $(dirname "$out")"
work=$(mktemp -d "$(dirname "$out")/.sound.XXXXXX") || fail "cannot make a temporary folder"

case "$src" in
  *.notes) kind=notes ;;
  *.sox) kind=sox ;;
  *.wav) kind=wav ;;
  *) fail "unknown kind of sound source (use .notes, .sox or .wav)" ;;
esac

# Options: "@word [value]" lines in a text source; a .wav takes them from NAME.opts beside it.
optfile=$src
[ "$kind" = wav ] && optfile="${src%.wav}.opts"
if [ "$kind" != wav ] || [ -f "$optfile" ]; then
  lineno=0
  while IFS= read -r line || [ -n "$line" ]; do
    lineno=$((lineno + 1))
    line=${line%$'\r'}
    [[ $line =~ ^[[:space:]]*@ ]] || continue
    body=${line#*@}
    read -r key value rest <<<"${body%%#*}"
    where="$optfile:$lineno"
    [ -z "$rest" ] || fail_as_is "error: $where: @$key takes one value"
    case "$key" in
      loop) [ -z "$value" ] || fail_as_is "error: $where: @loop takes no value"; loop=1 ;;
      mono) [ -z "$value" ] || fail_as_is "error: $where: @mono takes no value"; mono=1 ;;
      level) is_number "$value" && awk -v v="$value" 'BEGIN{exit !(v <= -6 && v >= -40)}' \
               || fail_as_is "error: $where: @level wants an RMS level in dBFS from -40 to -6, not '$value'"
             level=$value ;;
      fade) is_number "$value" && awk -v v="$value" 'BEGIN{exit !(v >= 0 && v <= 2)}' \
              || fail_as_is "error: $where: @fade wants seconds from 0 to 2, not '$value'"
            fade=$value ;;
      max) is_number "$value" && awk -v v="$value" 'BEGIN{exit !(v > 0 && v <= 60)}' \
             || fail_as_is "error: $where: @max wants seconds from 0 to 60, not '$value'"
           max=$value ;;
      *) fail_as_is "error: $where: unknown option '@$key' (known: @loop, @level, @fade, @max, @mono)" ;;
    esac
  done <"$optfile"
fi

raw="$work/raw.wav"
case "$kind" in
  notes)
    # fluidsynth quietly falls back to another soundfont when it cannot open this one.
    [ -r "$soundfont" ] || fail "soundfont $soundfont not found (Debian package fluid-soundfont-gm)"
    # A looping tune is rendered three times; the middle pass already holds the ringing of the
    # pass before it, and the third pass gives the seam its true continuation.
    repeat=1
    [ "$loop" = 1 ] && repeat=3
    if ! frames=$("$notes2mid" --repeat "$repeat" --print-frames "$rate" "$src" "$work/tune.mid" 2>"$work/err"); then
      msg=$(cat "$work/err")
      case "$msg" in error:*) fail_as_is "$msg" ;; esac
      fail "notes2mid failed: $(brief "$msg")"
    fi
    if ! msg=$(fluidsynth -ni -q -F "$raw" -r "$rate" -O s32 -T wav "$soundfont" "$work/tune.mid" 2>&1); then
      fail "fluidsynth failed: $(brief "$msg")"
    fi
    [ -s "$raw" ] || fail "fluidsynth wrote nothing: $(brief "$msg")"
    if [ "$loop" = 1 ]; then
      seam_frames=$(awk -v s="$seam" -v r="$rate" -v f="$frames" 'BEGIN{n=int(s*r); if (n > f/4) n=int(f/4); print n}')
      sox -R "$raw" "$work/body.wav" trim "${frames}s" "${frames}s" fade t "${seam_frames}s" 2>"$work/err" &&
        sox -R "$raw" "$work/next.wav" trim "$((2 * frames))s" "${seam_frames}s" fade t 0 "${seam_frames}s" "${seam_frames}s" 2>>"$work/err" &&
        sox -R -m -v 1 "$work/next.wav" -v 1 "$work/body.wav" "$work/loop.wav" 2>>"$work/err" ||
        fail "sox could not cut the loop: $(brief "$(cat "$work/err")")"
      raw="$work/loop.wav"
    fi
    ;;
  sox)
    args=()
    while IFS= read -r line || [ -n "$line" ]; do
      line=${line%$'\r'}
      [[ $line =~ ^[[:space:]]*@ ]] && continue
      for word in $line; do
        [[ $word == \#* ]] && break
        args+=("$word")
      done
    done <"$src"
    [ ${#args[@]} -gt 0 ] || fail "no sox arguments in the recipe"
    # The trim caps a recipe whose synth has no length (it would run forever); the timeout is a backstop.
    if ! msg=$(timeout 60 sox -R -n -r "$rate" -e floating-point -b 32 "$raw" "${args[@]}" trim 0 "$recipe_limit" 2>&1); then
      fail "sox rejected the recipe: $(brief "$msg")"
    fi
    [ -s "$raw" ] || fail "sox wrote nothing: $(brief "$msg")"
    # Clipping inside an effect and the like: worth fixing, not worth failing the build. The
    # length cap's own complaint is ours, not the recipe's.
    grep 'WARN' <<<"$msg" | grep -v 'WARN trim:' | sed "s|^|warning: $src: |" >&2
    len=$(soxi -D "$raw" 2>/dev/null) || fail "sox wrote an unreadable file"
    awk -v l="$len" -v m="$recipe_limit" 'BEGIN{exit !(l >= m - 0.001)}' &&
      fail "the recipe runs $recipe_limit s or more: give synth a length"
    ;;
  wav)
    raw=$src
    soxi "$raw" >/dev/null 2>"$work/err" || fail "not a sound file sox can read: $(brief "$(cat "$work/err")")"
    ;;
esac

# Shape: format, then (not for loops) trim both ends, cut to @max, fade out.
shape=(rate -v "$rate" channels 2)
if [ "$loop" = 0 ]; then
  # Normalise first so the silence threshold is relative to the clip's own peak. The end is
  # worked on reversed (its silence trimmed, then faded "in"), since sox cannot fade out a
  # clip whose length is unknown until the trim has run.
  shape+=(gain -n 0 silence 1 0 "$threshold")
  [ -n "$max" ] && shape+=(trim 0 "$max")
  shape+=(reverse silence 1 0 "$threshold")
  awk -v f="$fade" 'BEGIN{exit !(f > 0)}' && shape+=(fade q "$fade")
  shape+=(reverse)
fi
shaped="$work/shaped.wav"
if ! msg=$(sox -R "$raw" -e floating-point -b 32 "$shaped" "${shape[@]}" 2>&1); then
  fail "sox could not process the clip: $(brief "$msg")"
fi

frames_out=$(soxi -s "$shaped" 2>/dev/null) || fail "sox wrote an unreadable file"
[ "${frames_out:-0}" -gt 0 ] || fail "the clip is silent"

# Loudness: bring the RMS to $level, unless that would push the peak over $ceiling.
stats=$(sox "$shaped" -n stats 2>&1) || fail "sox could not measure the clip: $(brief "$stats")"
peak=$(awk '$1 == "Pk" && $2 == "lev" { print $4; exit }' <<<"$stats")
rms=$(awk '$1 == "RMS" && $2 == "lev" { print $4; exit }' <<<"$stats")
# A phone's one speaker plays the mean of the two channels, where a note spread across the
# stereo field loses part of itself; the peak ceiling stays the channels' own.
if [ "$mono" = 1 ]; then
  stats=$(sox "$shaped" -n remix 1,2 stats 2>&1) || fail "sox could not measure the clip: $(brief "$stats")"
  rms=$(awk '$1 == "RMS" && $2 == "lev" { print $4; exit }' <<<"$stats")
fi
is_number "$peak" && is_number "$rms" || fail "the clip is silent"
gain=$(awk -v l="$level" -v c="$ceiling" -v p="$peak" -v r="$rms" 'BEGIN{g = l - r; if (c - p < g) g = c - p; printf "%.3f", g}')

if ! msg=$(sox -R "$shaped" -e signed-integer -b 16 "$out.tmp.wav" gain "$gain" 2>&1); then
  fail "sox could not write the clip: $(brief "$msg")"
fi
case "$out" in
  *.ogg)
    # Stored compressed. The encoder must give back the clip as it was: the same number of
    # frames (a loop's length is its seam) and the same loudness within half a dB (less than
    # an ear tells apart). Noisy clips (shakers, cymbals) lose level at the usual quality;
    # they are small, so they get a higher one.
    want=$(soxi -s "$out.tmp.wav")
    rms_wav=$(sox "$out.tmp.wav" -n stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
    for q in $ogg_quality $ogg_quality_noisy; do
      if ! msg=$(sox -R "$out.tmp.wav" -C "$q" "$out.tmp.ogg" 2>&1); then
        fail "sox could not encode the clip as Ogg Vorbis: $(brief "$msg")"
      fi
      got=$(soxi -s "$out.tmp.ogg" 2>/dev/null)
      [ "$got" = "$want" ] || fail "the Ogg Vorbis clip holds $got frames, the rendered clip $want"
      rms_ogg=$(sox "$out.tmp.ogg" -n stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
      awk -v a="$rms_wav" -v b="$rms_ogg" 'BEGIN{d = a - b; exit !(d <= 0.5 && d >= -0.5)}' && break
    done
    awk -v a="$rms_wav" -v b="$rms_ogg" 'BEGIN{d = a - b; exit !(d <= 0.5 && d >= -0.5)}' ||
      fail "the Ogg Vorbis clip's loudness ($rms_ogg dBFS) is not the rendered clip's ($rms_wav dBFS)"
    rm -f "$out.tmp.wav"
    mv -f "$out.tmp.ogg" "$out" || fail "cannot write $out"
    ;;
  *) mv -f "$out.tmp.wav" "$out" || fail "cannot write $out" ;;
esac
