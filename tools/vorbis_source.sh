#!/usr/bin/env bash
# Unpacks Debian's libogg and libvorbis source packages, with Debian's patches, into DIR/libogg
# and DIR/libvorbis (tools/vorbis.cmake compiles them). apt fetches them from Debian's source
# archive (the deb-src lines tools/deb_src.sh adds). Done once: folders already there are kept.
#   tools/vorbis_source.sh DIR
set -euo pipefail
dir=$(realpath -m "${1:?usage: tools/vorbis_source.sh DIR}")
mkdir -p "$dir"
cd "$dir"
for pkg in libogg libvorbis; do
  [ -d "$dir/$pkg" ] && continue
  ls ${pkg}_*.dsc >/dev/null 2>&1 || apt-get source --download-only "$pkg" >/dev/null
  orig=$(ls "$pkg"_*.orig.tar.* | head -1)
  debian=$(ls "$pkg"_*.debian.tar.* | head -1)
  rm -rf "$pkg.tmp" && mkdir -p "$pkg.tmp"
  tar -xf "$orig" -C "$pkg.tmp" --strip-components=1
  tar -xf "$debian" -C "$pkg.tmp"
  if [ -f "$pkg.tmp/debian/patches/series" ]; then
    while read -r patch; do
      case $patch in ''|'#'*) continue ;; esac
      patch -s -d "$pkg.tmp" -p1 <"$pkg.tmp/debian/patches/$patch"
    done <"$pkg.tmp/debian/patches/series"
  fi
  mv "$pkg.tmp" "$dir/$pkg"
done
