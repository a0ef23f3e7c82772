#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's own source packages: once,
# into .cache/wasm/prefix, where the web build's CMake finds them. Needs the emscripten package and
# deb-src entries (tools/deps.sh adds them when run as root).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cache="$repo/.cache/wasm"
prefix="$cache/prefix"
jobs=${TICKFORGE_JOBS:-6}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The unpacked source of a Debian package, fetched the first time.
source_of() {
    local package=$1 dir
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" 2>/dev/null | head -n 1)
    if [ -z "$dir" ]; then
        mkdir -p "$cache/src"
        if ! (cd "$cache/src" && apt-get source -qq "$package" >/dev/null); then
            echo "Could not fetch Debian's source of $package (are there deb-src entries?)" >&2
            return 1
        fi
        dir=$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
    fi
    echo "$dir"
}

# Configures, builds and installs one library with CMake unless it was built before.
build() {
    local name=$1 package=$2
    shift 2
    [ -f "$cache/built/$name" ] && return 0
    local src
    src=$(source_of "$package")
    echo "Building $name for WebAssembly from $(basename "$src")"
    emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        "$@" >"$cache/build-$name.log" 2>&1 || { tail -n 30 "$cache/build-$name.log" >&2; return 1; }
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build-$name.log" 2>&1 &&
        cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 ||
        { tail -n 30 "$cache/build-$name.log" >&2; return 1; }
    mkdir -p "$cache/built"
    touch "$cache/built/$name"
}

command -v emcmake >/dev/null || { echo "The web build needs Emscripten: apt-get install emscripten" >&2; exit 1; }
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
# Sound is synthesised into plain chunks: no decoder at all.
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_DEPS_SHARED=OFF
# PNG through the stb_image and miniz copies inside SDL2_image's own source.
build sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
# Its package file asks for libpng even when stb_image reads the PNG files.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED /if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED /' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
# The game catches what these throw: built with the same WebAssembly exceptions as the game.
build fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS=-fwasm-exceptions
build spdlog spdlog -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF
build nlohmann_json nlohmann-json3 -DJSON_BuildTests=OFF
echo "WebAssembly libraries in $prefix"
