#!/usr/bin/env bash
# The game for the browser (WebAssembly).
#   scripts/web.sh setup   installs emscripten, chromium and the font (only what is missing)
#   scripts/web.sh deps    builds the wasm libraries from Debian source, once, into build/web-deps
#   scripts/web.sh build   rasterises the drawings (native) and builds the game into build/web/site
#   scripts/web.sh serve   serves build/web/site on http://127.0.0.1:${PORT:-8080}/
#   scripts/web.sh         setup + deps + build
# Every step is safe to run again: installed packages and built libraries are kept.
#
# Emscripten's ports cannot be used here: its cache is frozen and unfreezing it downloads from
# outside. Debian's source packages are reachable, so the libraries are built from those through
# a private deb-src list; the system's apt setup is not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# The game decodes sounds on worker threads, so everything is built for shared memory.
deps="$root/build/web-deps"
WASM_FLAGS="-pthread"
prefix="$deps/prefix"
jobs="$(nproc 2>/dev/null || echo 2)"

# Debian's emscripten finds its Node modules (acorn and the rest) only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

SUDO=""
if [[ "$(id -u)" -ne 0 ]]; then SUDO="sudo"; fi

setup() {
  local want=(emscripten chromium fonts-dejavu-core dpkg-dev python3)
  local missing=()
  # Node.js and npm may come from outside Debian (the machine's own); only a missing one is added.
  command -v node >/dev/null || want+=(nodejs)
  command -v npm >/dev/null || want+=(npm)
  for p in "${want[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [[ ${#missing[@]} -eq 0 ]]; then echo "web: packages present"; return; fi
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Source package name, its folder name prefix, and how to build it.
LIBS=(zlib libpng1.6 freetype harfbuzz libogg libvorbis yaml-cpp pugixml libsdl2)

# A private deb-src list built from the system's own mirrors and suite names.
private_apt() {
  local apt="$deps/apt"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial"
  if [[ ! -f "$apt/sources.list" ]]; then
    local uri suite
    uri="$(grep -hoE '^URIs: *\S+' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | awk '{print $2}')"
    uri="${uri:-http://deb.debian.org/debian}"
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "deb-src $uri $suite main" > "$apt/sources.list"
  fi
  APT_OPTS=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
            -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
            -o "Debug::NoLocking=1")
  if ! ls "$apt/lists/"*Sources* >/dev/null 2>&1; then
    apt-get "${APT_OPTS[@]}" update -qq
  fi
}

fetch_source() {  # $1 = source package; prints the unpacked folder
  local pkg="$1" dir
  mkdir -p "$deps/src"
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | head -1)"
  if [[ -z "$dir" ]]; then
    (cd "$deps/src" && apt-get "${APT_OPTS[@]}" source -qq "$pkg" >/dev/null 2>&1) ||
      { echo "web: apt-get source $pkg failed" >&2; return 1; }
    dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | head -1)"
  fi
  echo "$dir"
}

# emcmake: tests that run programs go through node; its experimental fetch confuses emscripten's
# file loading, so it is turned off.
emcmake_build() {  # $1 = source dir, $2 = name, rest = cmake options
  local src="$1" name="$2"; shift 2
  local bdir="$deps/build/$name"
  rm -rf "$bdir"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_C_FLAGS="$WASM_FLAGS" -DCMAKE_CXX_FLAGS="$WASM_FLAGS" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" "$@" >"$deps/logs/$name.configure" 2>&1 ||
    { echo "web: configuring $name failed, see $deps/logs/$name.configure" >&2; return 1; }
  cmake --build "$bdir" -j "$jobs" >"$deps/logs/$name.build" 2>&1 &&
    cmake --install "$bdir" >>"$deps/logs/$name.build" 2>&1 ||
    { echo "web: building $name failed, see $deps/logs/$name.build" >&2; return 1; }
}

build_lib() {
  local pkg="$1" src
  [[ -f "$deps/done/$pkg" && "$(cat "$deps/done/$pkg")" == "$WASM_FLAGS" ]] && return 0
  src="$(fetch_source "$pkg")"
  echo "web: building $pkg for wasm ($(basename "$src"))"
  case "$pkg" in
    # Debian's zlib source lacks the Windows resource its CMake file names: its own configure.
    zlib) (cd "$src" && CFLAGS="-O2 $WASM_FLAGS" emconfigure ./configure --static --prefix="$prefix" &&
           emmake make -j "$jobs" install) >"$deps/logs/zlib.build" 2>&1 ||
          { echo "web: building zlib failed, see $deps/logs/zlib.build" >&2; return 1; } ;;
    libpng1.6) emcmake_build "$src" libpng -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_ROOT="$prefix" -DM_LIBRARY="" ;;
    freetype) emcmake_build "$src" freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON ;;
    harfbuzz) emcmake_build "$src" harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
      -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF -DHB_BUILD_UTILS=OFF \
      -DHB_BUILD_SUBSET=OFF ;;
    libogg) emcmake_build "$src" libogg -DINSTALL_DOCS=OFF ;;
    libvorbis) emcmake_build "$src" libvorbis -DOGG_ROOT="$prefix" ;;
    yaml-cpp) emcmake_build "$src" yaml-cpp -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
      -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF ;;
    pugixml) emcmake_build "$src" pugixml -DPUGIXML_BUILD_TESTS=OFF ;;
    libsdl2) emcmake_build "$src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
  esac
  mkdir -p "$deps/done" && echo "$WASM_FLAGS" > "$deps/done/$pkg"
}

build_deps() {
  command -v emcmake >/dev/null || { echo "web: emcmake missing; run scripts/web.sh setup" >&2; exit 1; }
  mkdir -p "$deps/logs"
  private_apt
  for pkg in "${LIBS[@]}"; do build_lib "$pkg"; done
  echo "web: wasm libraries in $prefix"
}

# Every drawing as bitmaps at 1x and 2x, by the desktop's own SVG path (librsvg does not
# build for the browser), then the game, its data file and the page.
build_game() {
  local tools="$root/build/web-tools" out="$root/build/web"
  cmake -S web/tools -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$tools" -j "$jobs" --target vessa_rasterize_art
  rm -rf "$out/rasters"
  "$tools/vessa_rasterize_art" assets "$out/rasters"
  emcmake cmake -S web -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESSA_DEPS="$prefix" \
    -DVESSA_RASTERS="$out/rasters" >/dev/null
  # The data file is packed at link time: relink so it holds today's assets and bitmaps.
  rm -f "$out/vessa.js"
  cmake --build "$out" -j "$jobs" --target vessa
  mkdir -p "$out/site"
  cp "$out/vessa.js" "$out/vessa.wasm" "$out/vessa.data" "$out/vessa.worker.js" web/index.html "$out/site/"
  echo "web: the game is in $out/site (scripts/web.sh serve)"
}

case "${1:-all}" in
  setup) setup ;;
  deps) build_deps ;;
  build) build_deps; build_game ;;
  serve) exec python3 web/serve.py "$root/build/web/site" "${PORT:-8080}" ;;
  all) setup; build_deps; build_game ;;
  *) echo "web.sh: unknown step '$1' (setup, deps, build, serve)" >&2; exit 2 ;;
esac
