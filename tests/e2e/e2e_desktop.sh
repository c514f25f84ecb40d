#!/usr/bin/env bash
# The game on a family's desktop: the real binary in a real window on a private X server (Xvfb)
# with openbox as the window manager, keys sent as a keyboard sends them (xdotool, through the
# server, so the window manager sees its own shortcuts), closes asked of the window manager
# (wmctrl). Checks:
#   - without --kiosk it starts fullscreen; F11 leaves fullscreen and the next start opens in a
#     window; Alt+F4 and the window's close quit (exit 0); an explicit --size is a window for
#     that run and leaves the choice as it was;
#   - with --kiosk it is fullscreen and stays running and fullscreen through Alt+F4, the
#     window's close, Ctrl+Q, F11 and a short Ctrl+Alt+Q; Ctrl+Alt+Q held three seconds quits
#     (exit 0).
#   e2e_desktop.sh GAME ASSETS
set -euo pipefail
game=$1 assets=$2

tmp=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$tmp/game.log" ] && sed 's/^/  game: /' "$tmp/game.log" >&2
  exit 1
}

. "$(dirname "$0")/x_desktop.sh"
start_x_desktop

settings=$tmp/settings
mkdir -p "$settings"
wid=""
# The exit status is the point here. SDL's X11 video leaves a few hundred bytes behind at its
# shutdown from a library it has unloaded by then, which no suppression can name; the headless
# runs and the unit tests keep the leak checking, this one the memory checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# start ARGS...: the game in the menu, with its window found and given the keyboard.
start() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$game" --assets "$assets" --settings "$settings" --seed 7 --scene menu "$@" >"$tmp/game.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Toy Box$' | head -1) || fail "no game window ($*)"
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  sleep 1  # the first frames drawn, the keyboard taken
}
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game quit: $*"; }
fullscreen() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
# is_fullscreen yes|no WHY: the window comes to that state within a few seconds.
is_fullscreen() {
  local want=$1 i
  shift
  for i in $(seq 50); do
    alive "$*"
    if fullscreen; then [ "$want" = yes ] && return; else [ "$want" = no ] && return; fi
    sleep 0.1
  done
  fail "$* (fullscreen should be $want; $(xprop -id "$wid" _NET_WM_STATE))"
}
# quits_cleanly WHY: the game ends by itself within a while, with exit 0.
quits_cleanly() {
  local i rc=0
  for i in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$*: the game is still running"
  wait "$game_pid" || rc=$?
  game_pid=""
  [ "$rc" -eq 0 ] || fail "$*: the game exited with $rc"
}
size_is() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "$1" ] || fail "the window is $geometry, not $1"
}

# --- Without --kiosk: the launcher's way.
start
is_fullscreen yes "a first start is fullscreen"
xdotool key F11
is_fullscreen no "F11 leaves fullscreen"
xdotool key ctrl+q Escape
sleep 0.5
alive "Ctrl+Q and Escape in the menu do nothing"
xdotool key alt+F4
quits_cleanly "Alt+F4"
echo "desktop: fullscreen at first, F11 to a window, Alt+F4 quits"

start
is_fullscreen no "the next start keeps the window chosen"
xdotool key F11
is_fullscreen yes "F11 back to fullscreen"
wmctrl -i -c "$wid"
quits_cleanly "the window's close"
echo "desktop: the window remembered, F11 to fullscreen, the window's close quits"

start --size 480x270
is_fullscreen no "an explicit size is a window"
size_is 480x270
wmctrl -i -c "$wid"
quits_cleanly "the window's close of a sized run"
start
is_fullscreen yes "a sized run leaves the stored choice (fullscreen) as it was"
wmctrl -i -c "$wid"
quits_cleanly "the window's close"
echo "desktop: --size is a window for its run only"

# --- As a kiosk, even where the family chose a window.
start
xdotool key F11
is_fullscreen no "F11 to a window before the kiosk"
wmctrl -i -c "$wid"
quits_cleanly "the window's close"

start --kiosk
is_fullscreen yes "a kiosk is fullscreen"
xdotool key alt+F4
sleep 1
is_fullscreen yes "a kiosk after Alt+F4"
wmctrl -i -c "$wid"
sleep 1
is_fullscreen yes "a kiosk after the window's close"
xdotool key ctrl+q
sleep 0.5
is_fullscreen yes "a kiosk after Ctrl+Q"
xdotool key F11
sleep 1
is_fullscreen yes "a kiosk after F11"
xdotool key alt+Tab super
sleep 0.5
is_fullscreen yes "a kiosk after Alt+Tab and Super"
# A chord let go early, and one with another key mashed in, do not leave.
xdotool keydown ctrl+alt+q
sleep 1.5
xdotool keyup q alt ctrl
xdotool keydown ctrl+alt+q+w
sleep 4
xdotool keyup w q alt ctrl
sleep 0.5
is_fullscreen yes "a kiosk after a short or mashed Ctrl+Alt+Q"
# The parent's way out.
xdotool keydown ctrl+alt+q
sleep 2
alive "Ctrl+Alt+Q held two seconds"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
xdotool keyup q alt ctrl
quits_cleanly "Ctrl+Alt+Q held three seconds"
echo "kiosk: deaf to closes, Ctrl+Q and F11; Ctrl+Alt+Q held three seconds quits"
