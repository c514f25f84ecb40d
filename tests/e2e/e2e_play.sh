#!/usr/bin/env bash
# The game as a child plays it: the real binary in a real window on a private X server (Xvfb),
# sound through SDL's disk driver into a file, real pointer and key events from xdotool.
# After each step the window must show its golden picture (tests/e2e/golden/play/); the sound
# file must hold the tune, the taps, the silence of mute.
#   e2e_play.sh GAME IMGDIFF XSHOT SOUNDCHECK ASSETS GOLDEN_DIR OUT_DIR
set -euo pipefail
game=$1 IMGDIFF=$2 xshot=$3 soundcheck=$4 assets=$5 golden_dir=$6 out_dir=$7
. "$(dirname "$0")/picture.sh"

rm -rf "$out_dir"
mkdir -p "$out_dir"
tmp=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
  local rc=$?
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  # A failed run keeps what the sound card got, to listen to (sox -t f32 -r 48000 -c 2 ...).
  [ "$rc" -ne 0 ] && [ -f "$tmp/audio.raw" ] && mv "$tmp/audio.raw" "$out_dir/audio.f32"
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/x_desktop.sh"
start_x_desktop

audio=$tmp/audio.raw
mkdir -p "$tmp/settings"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio \
  "$game" --assets "$assets" --settings "$tmp/settings" --seed 7 --size 480x270 --verbose >"$out_dir/game.log" 2>&1 &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Toy Box$' | head -1) || fail "no game window"

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game quit (see $out_dir/game.log)"; }

# The camera shows x -8.9 .. 8.9 and y -5 .. 5 of the world on a 16:9 window; the steps that
# press things run there.
W=480 H=270
px() { awk -v x="$1" -v y="$2" -v w=$W -v h=$H 'BEGIN {
  hw = 5 * w / h; if (hw < 8.9) hw = 8.9; s = w / (2 * hw)
  printf "%d %d", w / 2 + x * s, h / 2 - y * s }'; }
tap() {
  alive
  # shellcheck disable=SC2046
  xdotool mousemove --window "$wid" $(px "$1" "$2") mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
drag() {
  alive
  local i x y
  # shellcheck disable=SC2046
  xdotool mousemove --window "$wid" $(px "$1" "$2") mousedown 1
  sleep 0.1
  for i in 1 2 3 4 5 6 7 8; do
    x=$(awk -v a="$1" -v b="$3" -v i=$i 'BEGIN { print a + (b - a) * i / 8 }')
    y=$(awk -v a="$2" -v b="$4" -v i=$i 'BEGIN { print a + (b - a) * i / 8 }')
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(px "$x" "$y")
    sleep 0.04
  done
  sleep 0.1
  xdotool mouseup 1
}
key() { alive; xdotool key --window "$wid" "$1"; }

# The window must come to show the step's golden picture (animations settle, scenes load);
# refreshing waits the same time the test allows, then takes what the window shows.
n=0
step() {
  local name=$1 settle=${2:-2.5}
  n=$((n + 1))
  local file; file=$(printf '%02d_%s.png' "$n" "$name")
  local new=$out_dir/$file golden=$golden_dir/$file
  alive
  if [ "${GOLDEN_UPDATE:-0}" = 1 ]; then
    sleep "$settle"
    "$xshot" "$wid" "$new"
    check_picture "$golden" "$new"
    return
  fi
  local deadline=$((SECONDS + 12 + ${settle%.*}))
  while :; do
    "$xshot" "$wid" "$new"
    [ -f "$golden" ] && "$IMGDIFF" "$golden" "$new" "$tmp/diff.png" >/dev/null 2>&1 && { echo "step $file: ok"; return; }
    [ $SECONDS -ge $deadline ] && break
    sleep 0.2
  done
  alive
  check_picture "$golden" "$new" || fail "step $file: the window does not show what it should"
}

# Sound: where the disk driver's file stands now, in bytes.
here() { stat -c %s "$audio"; }
# Where it stood when the game had the last press (it says so with --verbose): how soon a tap
# is heard is the game's own doing from there, whatever xdotool and the X server took to bring
# it. A buffer is 512 stereo float frames.
pressed() {
  local b; b=$(grep -o '^press at sound buffer [0-9]*' "$out_dir/game.log" | tail -1 | grep -o '[0-9]*$') ||
    fail "the game did not say where the sound stood at the press"
  echo $((b * 512 * 8))
}
sound() { "$soundcheck" "$audio" "$@" || fail "sound: $*"; }

step menu 9  # the intro's last falling toys are gone
t=$(here); sleep 1.5
sound loud "$t" "$(here)" -40 "the tune plays after start-up"

# Mute, and the tune goes; a second press brings it back.
tap 8.0 4.1
step menu_muted
sleep 0.5; t=$(here); sleep 1; sound quiet "$t" "$(here)" -70 "muted, nothing sounds"
tap 8.0 4.1
step menu_unmuted
t=$(here); sleep 1; sound loud "$t" "$(here)" -40 "unmuted, the tune is back"

# Escape in the menu does nothing: a toddler cannot quit.
key Escape
sleep 0.5
step menu_after_escape

# Room 1, muted from its own button, which holds for the games after it: their sounds alone
# are heard. A game of tap toys; the back button.
tap -6.3 -1.3
step room1 3
tap -6.4 4.1
step room1_muted
tap -2.8 -2.05
step toys_game
tap -3.2 -1.7
sleep 1
# One frame (800 sample frames at 60 a second) plus one 512-frame buffer; and one buffer more:
# the one being mixed at the press was mixed without it.
sound onset "$(pressed)" -40 1824 "muted, a tap on a toy is still heard within a frame and a buffer"
step toys_tapped
tap -8.0 4.1
step room1_again
tap -8.0 4.1
step menu_from_room1 3

# Room 2: bowling, the ball dragged up the lane; home goes to the menu.
tap -2.1 -1.3
step room2 3
tap -5.6 1.05
step sports_game
t=$(here); drag 0 -4.2 0 1
sleep 2
sound onset "$t" -40 $((48000 * 2)) "the ball is thrown, and heard"
step sports_thrown 4
tap -6.4 4.1
step menu_from_game 3

# Room 3: the keyboard, a key tapped; Escape goes back to the room, where unmute brings the
# tune back.
tap 2.1 -1.3
step room3 3
tap -5.6 1.05
step music_game
tap -0.515 -1.55
sleep 1
# A key sounds when a finger's marker begins to overlap it, which the engine reports in the
# frame that made the marker: as soon as a toy's tap.
sound onset "$(pressed)" -40 1824 "a key, heard within a frame and a buffer"
step music_played
key Escape
step room3_after_escape
tap -6.4 4.1
step room3_unmuted
t=$(here); sleep 1; sound loud "$t" "$(here)" -40 "unmuted in the room, the tune is back"
tap -8.0 4.1
step menu_from_room3 3

# Room 4: table setting, a plate dragged onto its place.
tap 6.3 -1.3
step room4 3
tap -5.6 -2.05
step dressup_game
drag -6.6 -4.15 -3.1 -2.4
step dressup_dragged

# The window changes shape, and every touch target stays on it.
xdotool windowsize --sync "$wid" 480 360
step resized_4x3
xdotool windowsize --sync "$wid" 480 206
step resized_21x9
xdotool windowsize --sync "$wid" 480 270
step resized_16x9
key F11
step fullscreen
key F11
step windowed
sound noclip 0 "$(here)" "nothing at full scale in the whole run"
alive
echo "e2e: every step as it should be"
