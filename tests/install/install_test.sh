#!/usr/bin/env bash
# The game installed as a desktop program: into a scratch prefix, checked as a desktop and a
# software centre see it, started from there (and from a moved copy of it), then packaged with
# CPack and the package's contents, dependencies and lintian checked.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/toybox-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

app=studio.toybox.ToyBox
bindir=$(cache CMAKE_INSTALL_BINDIR)
[ -n "$bindir" ] || fail "no CMAKE_INSTALL_BINDIR in $build/CMakeCache.txt"

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }

# What the desktop reads.
desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
for f in "$desktop" "$metainfo" "$prefix/share/icons/hicolor/scalable/apps/$app.svg" \
         "$prefix/share/man/man6/toybox-game.6.gz" "$prefix/share/doc/toybox-game/copyright" \
         "$prefix/share/doc/toybox-game/changelog.gz"; do
  [ -s "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" || { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }

# The main entry's command (the first group; the actions come after it).
exec_cmd=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/$bindir/$exec_cmd" ] || fail "the launcher runs '$exec_cmd', which is not in $bindir/"
grep -q "<binary>$exec_cmd</binary>" "$metainfo" || fail "the metainfo does not provide the binary $exec_cmd"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $app.desktop"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$app" ] || fail "the launcher's icon is not $app"
# Its one action: the same program as a kiosk.
grep -qx 'Actions=kiosk;' "$desktop" || fail "the launcher has no kiosk action"
kiosk=$(sed -n '/^\[Desktop Action kiosk\]/,/^\[/p' "$desktop")
grep -qx 'Name=Play as a kiosk' <<<"$kiosk" || fail "the kiosk action is not named 'Play as a kiosk': $kiosk"
grep -qx "Exec=$exec_cmd --kiosk" <<<"$kiosk" || fail "the kiosk action does not run '$exec_cmd --kiosk': $kiosk"
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "icon $size: $(file -b "$png" 2>&1)"
done

# Every screenshot the metainfo names is there to publish, at the size it states.
shots=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo") || fail "the metainfo names no screenshots"
while read -r image; do
  w=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$image")
  h=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$image")
  name=$(sed 's/.*\/\([^/<]*\)<\/image>/\1/' <<<"$image")
  shot=$src/assets/desktop/screenshots/$name
  file -b "$shot" | grep -q "^PNG image data, $w x $h," || fail "screenshot $name (${w}x$h): $(file -b "$shot" 2>&1)"
done <<<"$shots"

# One version everywhere: the metainfo's newest release, the changelog, the package.
version=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -1 | sed 's/.*version="\([^"]*\)"/\1/')
zcat "$prefix/share/doc/toybox-game/changelog.gz" | head -1 | grep -q "^toybox-game ($version) " \
  || fail "the changelog does not start with $version"

# The man page tells every option the game takes.
game="$prefix/$bindir/$exec_cmd"
"$game" --help >"$tmp/help.txt"
[ "$(head -1 "$tmp/help.txt")" = "usage: $exec_cmd [options]" ] || fail "--help does not name $exec_cmd: $(head -1 "$tmp/help.txt")"
# ... and tells the version of the metainfo, as the package does.
[ "$("$game" --version)" = "$exec_cmd $version" ] || fail "--version says '$("$game" --version)', not '$exec_cmd $version'"
zcat "$prefix/share/man/man6/toybox-game.6.gz" >"$tmp/man.txt"
for opt in $(grep -oE '^  --[a-z]+' "$tmp/help.txt"); do
  grep -qF -- "\\-\\-${opt#--}" "$tmp/man.txt" || fail "the man page does not tell $opt"
done

# The content is the build's, whole.
diff -rq "$build/assets" "$prefix/share/toybox" >"$tmp/diff.txt" || { head "$tmp/diff.txt"; fail "installed content differs from the build's"; }

# Started from its own folder, elsewhere than the build, with no --assets: it finds its content.
run() {
  (cd / && "$@" --headless --settings "$tmp/settings" >"$tmp/run.log" 2>&1) || { cat "$tmp/run.log"; fail "$*"; }
}
run "$game" --scene menu --frames 10 --screenshot "$tmp/menu.png"
file -b "$tmp/menu.png" | grep -q "^PNG image data, 1280 x 720," || fail "no screenshot of the installed game"
mv "$prefix" "$tmp/moved"
run "$tmp/moved/$bindir/$exec_cmd" --scene quarto1 --frames 2 --dump -
grep -q '"scene": "quarto1"' "$tmp/run.log" || { cat "$tmp/run.log"; fail "the moved install did not run quarto1"; }

# The Debian package: its own scratch folder, gzip to keep it quick.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" \
                    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/pkg/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = toybox-game ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libbox2d libvorbisfile3 libstdc++6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -c "$deb" >"$tmp/contents.txt"
echo "package: $(basename "$deb")"
awk '{print $6}' "$tmp/contents.txt" | grep -v '/$' | grep -v '^./usr/share/toybox/' | sed 's/^/  /'
echo "  ... and $(grep -c '^-.*\./usr/share/toybox/' "$tmp/contents.txt") files under ./usr/share/toybox/"
# The same files as the plain install, under /usr.
awk '{print $6}' "$tmp/contents.txt" | grep -v '/$' | sed 's|^\./usr/||' | sort >"$tmp/deb.list"
(cd "$tmp/moved" && find . -type f | sed 's|^\./||' | sort) >"$tmp/prefix.list"
diff "$tmp/prefix.list" "$tmp/deb.list" || fail "the package and the install hold different files"
grep -q "^-rwxr-xr-x root/root .* \./usr/$bindir/toybox-game$" "$tmp/contents.txt" || fail "the binary is not root's and executable"
# Its changelog and copyright tell what it holds.
dpkg-deb -x "$deb" "$tmp/unpacked"
docs() { python3 "$src/tests/install/package_docs.py" "$1" "$2" "$src"; }
docs "$tmp/unpacked" "$src/assets/desktop/$app.metainfo.xml" || fail "the package's changelog or copyright"
# ... and that check sees each fault of them: FILE (copyright or metainfo) changed by a sed
# script, and what the check must then say.
bad=$tmp/bad
while IFS='|' read -r what script says; do
  rm -rf "$bad" && cp -al "$tmp/unpacked" "$bad" && cp "$src/assets/desktop/$app.metainfo.xml" "$tmp/bad.xml"
  case $what in
    copyright) f=$bad/usr/share/doc/toybox-game/copyright; sed "$script" "$tmp/unpacked${f#"$bad"}" >"$f.new"; rm "$f"; mv "$f.new" "$f" ;;
    metainfo) sed -i "$script" "$tmp/bad.xml" ;;
  esac
  out=$(docs "$bad" "$tmp/bad.xml" 2>&1) && fail "the docs check misses: $says"
  grep -qF -- "$says" <<<"$out" || fail "the docs check does not say '$says': $out"
done <<'CASES'
copyright|/fx\/gui1\.ogg$/d|fx/gui1.ogg is rendered with the FluidR3 sound font
copyright|s/^Files: usr\/share\/toybox\/fx\/agogo_baixo\.ogg$/&\n usr\/share\/toybox\/fx\/toque0.ogg/|fx/toque0.ogg is made by sox
copyright|/Niels Lohmann/d|carries nlohmann/json
copyright|/^License: Expat$/,$d|License: Expat (Files:
copyright|1s/1\.0/0.9/|does not give Format
copyright|/^Files: \*$/,/^$/d|no Files paragraph covers
copyright|s/^Copyright: 2026-2027 Toy Box Studio$/Copyright:/|has no Copyright
metainfo|s/<releases>/&<release version="9.0.0" date="2030-01-01"\/>/|changelog releases
metainfo|s/All forty games/All the games/|notes
metainfo|s/date="2026-12-23"/date="2026-12-24"/|dated
CASES
# Lintian, as for the release package (tools/package), less what only that build changes: there
# the binary goes to /usr/games, here it stays in bin/.
extra=()
[ "$bindir" = games ] || extra=(--suppress-tags package-section-games-but-contains-no-game)
lintian --fail-on error,warning --suppress-tags-from-file "$src/tools/lintian.suppress" "${extra[@]}" "$deb" \
        >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; fail "lintian"; }

# Uninstalled as the README says: CMake's list of what it wrote, then the folders only the game
# has. Nothing of the game is left.
again=$tmp/again
cmake --install "$build" --prefix "$again" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
grep -qvF "$again/" "$build/install_manifest.txt" && fail "install_manifest.txt lists files outside $again"
xargs -d '\n' rm -f < "$build/install_manifest.txt"
rm -r "$again/share/toybox" "$again/share/doc/toybox-game"
left=$(find "$again" -type f)
[ -z "$left" ] || fail "left after the uninstall: $left"
echo "install: fine"
