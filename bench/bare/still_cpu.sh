#!/usr/bin/env bash
# What a still scene costs: the processor time a program takes at rest, in a real window on a
# private X server (Xvfb, the renderer SDL picks there), as a share of one core. The game waits in
# each scene until it is still (the menu's intro over), then is measured for SECONDS; beside it
# the bare references bare_still --redraw (a still picture drawn and presented 60 times a second)
# and bare_still --on-change (drawn once, presented when the window asks). Median [min-max] over
# REPEATS, each repeat running every program once in turn. The X server draws for them, so its
# own processor time over the same seconds is given too, and the sum.
#   still_cpu.sh BIN_DIR ASSETS [SECONDS [REPEATS [SCENE...]]]
#   EARLIER_GAME=FILE   also measures another build of the game (an earlier one, to compare)
set -euo pipefail
bin=$1 assets=$2 seconds=${3:-5} repeats=${4:-3}
shift $(($# < 4 ? $# : 4))
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(menu quarto1 jogo1_1 jogo3_1)
game=$bin/game bare=$bin/bench/bare/bare_still
[ -x "$game" ] && [ -x "$bare" ] || { echo "error: build $game and $bare first" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "error: Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(cat "$tmp/display") SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# Nanoseconds on a processor so far, all threads of the process.
oncpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }

# settle seconds, then the shares of a core (per cent) over `seconds` of the command given and of
# the X server: "PROGRAM,XSERVER".
measure() {
  local settle=$1
  shift
  "$@" >"$tmp/out.log" 2>&1 &
  local pid=$! a b xa xb
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "error: $* quit: $(tail -3 "$tmp/out.log")" >&2; exit 1; }
  a=$(oncpu "$pid") xa=$(oncpu "$xvfb_pid")
  sleep "$seconds"
  b=$(oncpu "$pid") xb=$(oncpu "$xvfb_pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v xa="$xa" -v xb="$xb" -v s="$seconds" \
    'BEGIN { printf "%.2f,%.2f", (b - a) / 1e7 / s, (xb - xa) / 1e7 / s }'
}

# The menu's intro drops its toys for several seconds; a room or a game is still in two.
settle_of() { case $1 in menu) echo 10 ;; *) echo 3 ;; esac; }

games=("$game")
[ -n "${EARLIER_GAME:-}" ] && games+=("$EARLIER_GAME")
names=("bare_still --redraw" "bare_still --on-change")
for g in "${games[@]}"; do
  label=game
  [ "$g" != "$game" ] && label="earlier game"
  for s in "${scenes[@]}"; do names+=("$label --scene $s"); done
done
declare -A got
for ((r = 0; r < repeats; r++)); do
  got[0]+=" $(measure 2 "$bare" --redraw)"
  got[1]+=" $(measure 2 "$bare" --on-change)"
  i=2
  for g in "${games[@]}"; do
    for s in "${scenes[@]}"; do
      rm -rf "$tmp/settings" && mkdir -p "$tmp/settings"
      # A window of the bare loop's size, not the game's own fullscreen start.
      got[$i]+=" $(measure "$(settle_of "$s")" "$g" --assets "$assets" --settings "$tmp/settings" --seed 1 --scene "$s" --size 1280x720)"
      i=$((i + 1))
    done
  done
done

# Median [min-max] of field F (1: the program, 2: the X server, 3: both) of a row's repeats.
summary() {
  # shellcheck disable=SC2086
  printf '%s\n' $1 | awk -F, -v f="$2" '{ print (f == 3 ? $1 + $2 : $f) }' | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f [%.2f-%.2f]", m, v[1], v[NR] }'
}
echo "Processor time at rest, % of one core over $seconds s, median [min-max] of $repeats; a 1280 x 720 window on Xvfb"
printf '%-32s | %-20s | %-20s | %-20s | %s\n' "program" "program" "X server" "both" "both / bare redraw"
redraw=""
for i in "${!names[@]}"; do
  both=$(summary "${got[$i]}" 3)
  med=${both%% *}
  [ -z "$redraw" ] && redraw=$med
  printf '%-32s | %-20s | %-20s | %-20s | %s\n' "${names[$i]}" "$(summary "${got[$i]}" 1)" "$(summary "${got[$i]}" 2)" "$both" \
    "$(awk -v a="$med" -v b="$redraw" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }')"
done
