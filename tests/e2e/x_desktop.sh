# Sourced by the real-window tests: a 640x480 X server (4:3, so that fullscreen is another shape
# than a 16:9 window) with a window manager, as on a desktop (without one, fullscreen never
# reaches the X window). Needs $tmp and fail(); sets DISPLAY, xvfb_pid and wm_pid for the
# caller's cleanup.
start_x_desktop() {
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  [ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
  export DISPLAY=:$(cat "$tmp/display")
  openbox >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 0.5  # a window made before it is ready is taken over all the same
}
