#!/usr/bin/env bash
# Builds SDL2 and Box2D for the browser from Debian's own source packages, into PREFIX
# (default build/web-deps/prefix), and unpacks libogg's and libvorbis's into DEPS_DIR/src (the
# browser build compiles them itself: tools/vorbis.cmake). Emscripten's ports would download
# them instead, which a build must never do. Done once: a prefix that is complete is kept as it is.
#   tools/web_deps.sh [DEPS_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$(realpath -m "${1:-build/web-deps}")
prefix=$deps/prefix
stamp=$prefix/.complete
bash tools/vorbis_source.sh "$deps/src"
if [ -f "$stamp" ]; then
  echo "web deps: $prefix is built"
  exit 0
fi
jobs=${WEB_JOBS:-4}

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$deps/src" "$prefix/include"

# The Debian source packages, by apt (it needs deb-src lines: tools/web_setup.sh adds them).
cd "$deps/src"
for pkg in libsdl2 box2d; do
  if ! ls ${pkg}_*.dsc >/dev/null 2>&1; then
    apt-get source --download-only "$pkg"
  fi
done
unpack() {  # PACKAGE -> prints the unpacked folder
  local orig; orig=$(ls "$1"_*.orig.tar.* | head -1)
  local dir=$deps/src/$1
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir.tmp" && tar -xf "$orig" -C "$dir.tmp" --strip-components=1 && mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}
sdl=$(unpack libsdl2)
box2d=$(unpack box2d)

emcmake cmake -S "$sdl" -B "$deps/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
cmake --build "$deps/sdl2" -j"$jobs"
cmake --install "$deps/sdl2" >/dev/null

emcmake cmake -S "$box2d" -B "$deps/box2d" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build "$deps/box2d" -j"$jobs"
cmake --install "$deps/box2d" >/dev/null

# Header-only libraries the engine uses, copied so that no host header folder is searched.
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/stb "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
touch "$stamp"
echo "web deps: built in $prefix"
