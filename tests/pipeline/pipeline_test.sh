#!/usr/bin/env bash
# pipeline_test.sh REPO WORKDIR [CMAKE] [CXX] [GENERATOR]
# Runs tools/assets.cmake on the fixture sources in a scratch project and checks what a
# developer relies on: correct output formats, no work redone when nothing changed, only the
# changed file redone, and broken sources failing the build with their name in the message.
set -uo pipefail
export LC_ALL=C

repo=${1:?usage: pipeline_test.sh REPO WORKDIR [CMAKE] [CXX] [GENERATOR]}
workdir=${2:?usage: pipeline_test.sh REPO WORKDIR [CMAKE] [CXX] [GENERATOR]}
cmake=${3:-cmake}
cxx=${4:-c++}
generator=${5:-}

mkdir -p "$workdir"
tmp=$(mktemp -d "$workdir/pipeline.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
src="$tmp/src"
build="$tmp/build"
assets="$build/assets"
log="$tmp/log"
failures=0
checks=0

check() {  # check "what" command...
  local what=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# ---- the scratch project ----
mkdir -p "$src"
cp -r "$repo/tests/pipeline/fixtures/assets" "$src/assets"
# A .wav source made some other way: mono, 22.05 kHz, with silence in front.
sox -R -n -r 22050 -c 1 "$src/assets/sounds/tone.wav" synth 0.5 sine 330 pad 0.1 0 || { echo "FAIL: cannot make tone.wav"; exit 1; }
cat >"$src/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(pipeline_fixture LANGUAGES CXX)
set(GAME_ASSET_DIR \${CMAKE_BINARY_DIR}/assets)
set(GAME_ASSET_SOURCE_DIR \${CMAKE_SOURCE_DIR}/assets)
include($repo/tools/assets.cmake)
EOF

# The outer build's generator, so the make or ninja rules developers use are the ones tested.
gen_args=()
[ -n "$generator" ] && gen_args=(-G "$generator")
if ! "$cmake" -S "$src" -B "$build" "${gen_args[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1; then
  cat "$log"
  echo "FAIL: the fixture project does not configure"
  exit 1
fi

build_ok() { "$cmake" --build "$build" >"$log" 2>&1 || { cat "$log"; return 1; }; }
build_fails() { ! "$cmake" --build "$build" >"$log" 2>&1; }
# CMake wraps its messages, so lines are joined before matching.
log_has() { tr -s ' \n' '  ' <"$log" | grep -Eq -- "$1" || { echo "--- build log lacks /$1/:"; cat "$log"; return 1; }; }

# Modification times (to the nanosecond) and names of every built file.
snapshot() { (cd "$assets" && find . -type f ! -name '.*' -printf '%p %T@\n' | sort); }
changed() { diff <(echo "$1") <(echo "$2") | grep '^>' | awk '{print $2}' | sort | tr '\n' ' ' | sed 's/ $//'; }
equals() { [ "$1" = "$2" ] || { echo "    got '$1', wanted '$2'"; return 1; }; }

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}'; }
stat_of() { sox "$1" -n stats 2>&1 | awk -v k="$2" '$1 == k && $2 == "lev" { print $4; exit }'; }
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN{exit !(v >= lo && v <= hi)}' || { echo "    $1 is not in [$2, $3]"; return 1; }; }
format_of() { echo "$(soxi -r "$1") $(soxi -c "$1") $(soxi -e "$1" | cut -d" " -f1)"; }

# ---- 1. a first build makes everything, in the right shape ----
check "first build succeeds" build_ok
check "box.png is 150 px per world unit" equals "$(png_size "$assets/box.png")" "300x150"
check "ring.png from another subfolder lands flat" equals "$(png_size "$assets/ring.png")" "150x150"
for s in beep tune tone; do
  check "fx/$s.ogg is 48 kHz stereo Ogg Vorbis" equals "$(format_of "$assets/fx/$s.ogg")" "48000 2 Vorbis"
done
check "beep: silence trimmed at both ends" within "$(soxi -D "$assets/fx/beep.ogg")" 0.28 0.301
check "beep: RMS matched to -20 dBFS" within "$(stat_of "$assets/fx/beep.ogg" RMS)" -20.2 -19.8
check "beep: peak under the -3 dBFS ceiling" within "$(stat_of "$assets/fx/beep.ogg" Pk)" -40 -3
check "tune: a loop keeps its exact length (2 s)" equals "$(soxi -s "$assets/fx/tune.ogg")" "96000"
check "tone: @max from tone.opts cuts it to 0.2 s" within "$(soxi -D "$assets/fx/tone.ogg")" 0.19 0.201
check "scenes are copied as they are" cmp -s "$src/assets/scenes/one.json" "$assets/scenes/one.json"
check "config subfolders are kept" cmp -s "$src/assets/config/sub/two.json" "$assets/config/sub/two.json"
check "hidden files are not copied" test ! -e "$assets/scenes/.gitkeep"

# A looping tune must wrap without a click: the step from its last sample to its first is no
# bigger than the steps on either side of the seam (10 ms each way).
seam_ok() {
  sox "$1" -t dat - 2>/dev/null | tr -d '\r' | awk '
    $1 ~ /^;/ { next }
    { s[n++] = $2 }
    END {
      for (i = 0; i < 480; i++) {
        d = s[i + 1] - s[i]; if (d < 0) d = -d; if (d > m) m = d
        d = s[n - 1 - i] - s[n - 2 - i]; if (d < 0) d = -d; if (d > m) m = d
      }
      d = s[0] - s[n - 1]; if (d < 0) d = -d
      if (d > 1.5 * m) { print "    seam step " d " > 1.5 x the largest step beside it, " m; exit 1 }
    }'
}
# Nor is its end faded: the last 10 ms are about as loud as the 10 ms a tenth of a second before.
unfaded_end() {
  local n last before
  n=$(soxi -s "$1")
  last=$(sox "$1" -n trim "$((n - 480))s" 480s stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
  before=$(sox "$1" -n trim "$((n - 5280))s" 480s stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
  awk -v a="$last" -v b="$before" 'BEGIN{exit !(a > b - 6)}' || { echo "    last 10 ms at $last dB, earlier $before dB"; return 1; }
}
check "tune: the end of the loop is not faded" unfaded_end "$assets/fx/tune.ogg"
# And its start already rings with the end of the pass before (rendered, not silence): the
# first 2 ms, before the first note speaks, are about as loud as the last 2 ms.
rings_into_start() {
  local n first last
  n=$(soxi -s "$1")
  first=$(sox "$1" -n trim 0 96s stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
  last=$(sox "$1" -n trim "$((n - 96))s" 96s stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')
  awk -v a="$first" -v b="$last" 'BEGIN{d = a - b; if (d < 0) d = -d; exit !(d < 10)}' || { echo "    first 2 ms at $first dB, last 2 ms at $last dB"; return 1; }
}
check "tune: the loop starts with the previous pass ringing" rings_into_start "$assets/fx/tune.ogg"
check "tune: the loop seam is smooth" seam_ok "$assets/fx/tune.ogg"

# ---- 2. nothing changed: nothing is redone ----
before=$(snapshot)
check "second build succeeds" build_ok
check "an unchanged build redoes nothing" equals "$(changed "$before" "$(snapshot)")" ""

# ---- 3. one source changed: only its output is redone ----
sleep 1  # for file systems with coarse timestamps
sed -i 's/#FF8A3D/#3DFF8A/' "$src/assets/sprites/a/box.svg"
before=$(snapshot)
old_png=$(md5sum <"$assets/box.png")
check "build after an SVG change succeeds" build_ok
check "only box.png is redone" equals "$(changed "$before" "$(snapshot)")" "./box.png"
check "box.png has the new colour" test "$old_png" != "$(md5sum <"$assets/box.png")"

printf '{"name": "one", "objects": [1]}\n' >"$src/assets/scenes/one.json"
before=$(snapshot)
check "build after a scene change succeeds" build_ok
check "only the changed scene is copied" equals "$(changed "$before" "$(snapshot)")" "./scenes/one.json"
check "the copy is up to date" cmp -s "$src/assets/scenes/one.json" "$assets/scenes/one.json"

# ---- 4. broken sources fail the build, naming the file; nothing half-made is left ----
# source | broken content | what the message must say | output that must not be left
cases=(
  "sprites/b/ring.svg|<svg this is not xml|error: [^ ]*ring\.svg: |ring.png"
  "sprites/b/ring.svg||error: [^ ]*ring\.svg: the file is empty|ring.png"
  "sounds/beep.sox|synth 0.3 nosuchwave 440|error: [^ ]*beep\.sox: sox rejected the recipe|fx/beep.ogg"
  "sounds/beep.sox|synth sine 440|error: [^ ]*beep\.sox: the recipe runs 30 s or more|fx/beep.ogg"
  "sounds/beep.sox|# only a comment|error: [^ ]*beep\.sox: no sox arguments|fx/beep.ogg"
  "sounds/beep.sox|@level loud\nsynth 0.3 sine 440|error: [^ ]*beep\.sox:1: @level wants|fx/beep.ogg"
  "sounds/beep.sox|@wobble\nsynth 0.3 sine 440|error: [^ ]*beep\.sox:1: unknown option '@wobble'|fx/beep.ogg"
  "sounds/tune.notes|tempo 120\nC5:1\nH9:1|error: [^ ]*tune\.notes:3: 'H9'|fx/tune.ogg"
  "sounds/tune.notes|tempo 120\n# no notes at all|error: [^ ]*tune\.notes:1: no notes|fx/tune.ogg"
  "sounds/tone.wav|not a RIFF file|error: [^ ]*tone\.wav: not a sound file sox can read|fx/tone.ogg"
  "sounds/tone.opts|@max forever|error: [^ ]*tone\.opts:1: @max wants seconds|fx/tone.ogg"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file content says output <<<"$c"
  cp "$src/assets/$file" "$tmp/saved"
  printf "$content\n" >"$src/assets/$file"
  [ -n "$content" ] || : >"$src/assets/$file"
  check "broken $file ($content) fails the build" build_fails
  check "the message names $file" log_has "$says"
  check "no $output is left behind" test ! -e "$assets/$output"
  check "no temporary file is left behind" equals "$(cd "$assets" && find . -name '*.tmp.*' -o -name '.sound.*' | tr '\n' ' ')" ""
  check "broken $file still fails the next build" build_fails
  cp "$tmp/saved" "$src/assets/$file"
  touch "$src/assets/$file"
done
check "with the sources mended the build succeeds" build_ok
for out in ring.png fx/beep.ogg fx/tune.ogg; do check "$out is made again" test -s "$assets/$out"; done

# ---- 5. names: duplicates are a configure error; removed sources leave nothing behind ----
cp "$src/assets/sprites/b/ring.svg" "$src/assets/sprites/a/ring.svg"
check "two sprites with one name fail" build_fails
check "the message names both files" log_has "two sprites are named 'ring': [^ ]*sprites/a/ring\.svg and [^ ]*sprites/b/ring\.svg"
rm "$src/assets/sprites/a/ring.svg"

cp "$src/assets/sounds/beep.sox" "$src/assets/sounds/tune.sox"
check "two sounds with one name fail" build_fails
check "the message names both files" log_has "two sounds are named 'fx/tune': .*tune\.(notes|sox) and .*tune\.(notes|sox)"
rm "$src/assets/sounds/tune.sox"

printf '@loop\n' >"$src/assets/sounds/lost.opts"
check "options without their sound fail" build_fails
check "the message names the options file" log_has "lost\.opts: options for a sound that is not there"
rm "$src/assets/sounds/lost.opts"

rm "$src/assets/sprites/b/ring.svg" "$src/assets/scenes/one.json"
check "build after removing sources succeeds" build_ok
check "the removed sprite's PNG is gone" test ! -e "$assets/ring.png"
check "the removed scene's copy is gone" test ! -e "$assets/scenes/one.json"
check "the rest stays" test -s "$assets/box.png"

if [ "$failures" -gt 0 ]; then
  echo "pipeline: $failures of $checks checks failed"
  exit 1
fi
echo "pipeline: all $checks checks passed"
