# Compares a picture the game made with its golden one (sourced by the e2e scripts).
#   check_picture GOLDEN NEW   0 when they match
# On a mismatch, NEW stays where it is (in the build folder), with the golden one copied beside
# it (NAME.golden.png) and the difference image (NAME.diff.png). With GOLDEN_UPDATE=1 the new
# picture replaces the golden one instead, which is how goldens are refreshed on purpose.
check_picture() {
  local golden=$1 new=$2
  local base=${new%.png}
  rm -f "$base.golden.png" "$base.diff.png"
  if [ "${GOLDEN_UPDATE:-0}" = 1 ]; then
    mkdir -p "$(dirname "$golden")"
    cp "$new" "$golden"
    echo "refreshed $golden"
    return 0
  fi
  if [ ! -f "$golden" ]; then
    echo "FAIL: no golden picture $golden; the new one is $new (GOLDEN_UPDATE=1 makes it the golden one)" >&2
    return 1
  fi
  local rc=0
  "$IMGDIFF" "$golden" "$new" "$base.diff.png" || rc=$?
  if [ "$rc" -ne 0 ]; then
    cp "$golden" "$base.golden.png"
    echo "FAIL: $new does not match $golden (beside it: $(basename "$base").golden.png, $(basename "$base").diff.png)" >&2
    return 1
  fi
  return 0
}
