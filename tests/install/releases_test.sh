#!/usr/bin/env bash
# The releases of the AppStream metadata as the build reads them (tools/releases.cmake): the
# version it takes and the changelog it writes, and the metadata it refuses, naming the fault.
#   releases_test.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/toybox-releases.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# CASE RELEASES EXPECT: the <releases> of a metainfo; EXPECT is "version V" for the version the
# build takes, or "error TEXT" for a refusal whose message holds TEXT.
check() {
  local name=$1 releases=$2 expect=$3
  printf '<?xml version="1.0"?>\n<component>\n  <id>x</id>\n  <releases>\n%s\n  </releases>\n</component>\n' \
    "$releases" >"$tmp/$name.xml"
  local out rc=0
  out=$(cmake -DMETAINFO="$tmp/$name.xml" -DOUT="$tmp/$name.changelog" -P "$src/tools/releases.cmake" 2>&1) || rc=$?
  case $expect in
    version\ *)
      [ "$rc" -eq 0 ] || { fail "$name: refused: $out"; return; }
      [ "$out" = "${expect#version }" ] || fail "$name: took version '$out', not '${expect#version }'" ;;
    error\ *)
      [ "$rc" -ne 0 ] || { fail "$name: accepted"; return; }
      # CMake wraps its messages.
      grep -qF -- "${expect#error }" <<<"$(tr -s ' \n' ' ' <<<"$out")" || fail "$name: refused without '${expect#error }': $out" ;;
  esac
}

two='<release version="1.1.0" date="2027-02-01"><description><p>New.</p></description></release>
<release version="1.0.0" date="2027-01-01"><description><p>First.</p></description></release>'
check newest_first "$two" "version 1.1.0"
check self_closing '<release version="2.0" date="2027-03-01"/>' "version 2.0"
check single_quotes "<release version='3.1' date='2027-03-01'/>" "version 3.1"
check commented_out '<!-- <release version="9.0" date="2028-01-01"/> -->
<release version="1.0.0" date="2027-01-01"/>' "version 1.0.0"
check oldest_first '<release version="1.0.0" date="2027-01-01"/>
<release version="1.1.0" date="2027-02-01"/>' "error release 1.1.0 comes after 1.0.0"
check same_version_twice '<release version="1.0.0" date="2027-01-02"/>
<release version="1.0.0" date="2027-01-01"/>' "error release 1.0.0 comes after 1.0.0"
check dated_after_newer '<release version="1.1.0" date="2027-01-01"/>
<release version="1.0.0" date="2027-02-01"/>' "error is dated after the newer 1.1.0"
check no_version '<release date="2027-01-01"/>' "error has no version"
check not_a_version '<release version="v1" date="2027-01-01"/>' "error release 'v1' is not a version"
check no_date '<release version="1.0.0"/>' "error release 1.0.0 has no date"
check timestamp_only '<release version="1.0.0" timestamp="1798761600"/>' "error release 1.0.0 has no date"
check impossible_date '<release version="1.0.0" date="2027-13-45"/>' "error '2027-13-45' is not a date"
check unclosed '<release version="1.0.0" date="2027-01-01"><description><p>Open.</p></description>' \
  "error release 1.0.0 has no </release>"
check none '' "error no <release"

# The changelog: one entry a release, newest first, one item a paragraph or list item, entities
# read, semicolons kept, lines within 80 columns, the date of the release.
check notes '<release version="1.1.0" date="2027-02-01">
  <description>
    <p>Cars &amp; trucks; &lt;new&gt; ones.</p>
    <ul><li>One</li><li>Two</li></ul>
    <p>A long paragraph of notes that goes on and on, well past the eighty columns of a changelog line, so it wraps.</p>
  </description>
</release>
<release version="1.0.0" date="2027-01-01"/>' "version 1.1.0"
cat >"$tmp/want.changelog" <<'EOF'
toybox-game (1.1.0) unstable; urgency=medium

  * Cars & trucks; <new> ones.
  * One
  * Two
  * A long paragraph of notes that goes on and on, well past the eighty
    columns of a changelog line, so it wraps.

 -- Toy Box Studio <hello@toybox.studio>  Mon, 01 Feb 2027 12:00:00 +0000

toybox-game (1.0.0) unstable; urgency=medium

  * Release 1.0.0.

 -- Toy Box Studio <hello@toybox.studio>  Fri, 01 Jan 2027 12:00:00 +0000
EOF
diff "$tmp/want.changelog" "$tmp/notes.changelog" || fail "notes: the changelog differs (above)"

# The game's own metainfo reads, and its changelog is a Debian changelog.
cmake -DMETAINFO="$src/assets/desktop/studio.toybox.ToyBox.metainfo.xml" -DOUT="$tmp/game.changelog" \
      -P "$src/tools/releases.cmake" >/dev/null 2>&1 || fail "the game's metainfo is refused"
dpkg-parsechangelog -l "$tmp/game.changelog" --all >/dev/null || fail "dpkg-parsechangelog refuses the game's changelog"

[ "$failed" -eq 0 ] && echo "releases: fine"
exit "$failed"
