#!/usr/bin/env bash
# The C libraries of the web version, built once with emscripten and kept in a cache outside the
# clone. Sourced by web.sh (or run on its own: `bash scripts/web-deps.sh` builds and prints the
# prefix).
#
# Every library comes from Debian's own source package at a pinned version, fetched with
# `apt-get source --download-only` through a private apt configuration (the machine's apt
# sources are read, never changed), and is built statically by the recipe shared with the
# Windows build (scripts/source-deps.sh): SDL2, SDL2_image (PNG through libpng, and for the page
# alone lossless WebP through libwebp's decoder), SDL2_ttf (FreeType), zlib, libpng, Ogg,
# Vorbis, FLAC, Opus and libsndfile (the sound decoder of the desktop build, which wants all four
# codecs). OpenAL comes with emscripten.
#
# The cache folder is named after the versions, emscripten's version and the recipe revision
# below, so a change to any of them builds a fresh set beside the old one. A finished set holds
# the file `complete`; an interrupted build is started again from the sources.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/source-deps.sh"

# Source package = Debian version. zlib and libpng are pinned to what the archive serves: some
# of their security updates are listed but not downloadable. These are the Windows build's too.
MIRELOCK_DEPS_SOURCES=(
    libsdl2=2.26.5+dfsg-1
    libsdl2-image=2.6.3+dfsg-1
    libsdl2-ttf=2.20.1+dfsg-2
    freetype=2.12.1+dfsg-5+deb12u4
    zlib=1:1.2.13.dfsg-1
    libpng1.6=1.6.39-2+deb12u5
    libogg=1.3.5-3
    libvorbis=1.3.7-1
    flac=1.4.2+ds-2
    opus=1.3.1-3
    libsndfile=1.2.0-1+deb12u1
)
# The page stores its pictures as lossless WebP (smaller downloads); Debian's security fixes of
# the lossless decoder are in this version.
MIRELOCK_WEB_DEPS_SOURCES=("${MIRELOCK_DEPS_SOURCES[@]}" libwebp=1.2.4-0.2+deb12u1)
# Raise when the build flags (here and in source-deps.sh) change, so that caches built the old way are not reused.
MIRELOCK_WEB_DEPS_RECIPE=4

MIRELOCK_WEB_PACKAGES=(emscripten dpkg-dev xz-utils)

# Debian's emscripten runs on Debian's python3; its commands start whatever python3 comes first
# on PATH unless told. A version manager's shim there (pyenv's is a shell script that starts
# another) costs about 0.4 s of processor time on every call, and a configure script or a CMake
# check calls emcc thousands of times.
if [ -x /usr/bin/python3 ]; then
    export EMSDK_PYTHON=/usr/bin/python3
fi

mirelock_web_deps_key() {
    local emcc_version
    emcc_version="$(emcc --version 2>/dev/null | head -n 1 | grep -o '[0-9][0-9.]*' | head -n 1)"
    printf '%s\n' "${MIRELOCK_WEB_DEPS_SOURCES[@]}" "emcc=${emcc_version}" \
        "recipe=${MIRELOCK_WEB_DEPS_RECIPE}" | sha256sum | cut -c 1-16
}

# Node 20 rejects the flag emscripten 3.1.6 passes to it for fetch, which breaks every check
# that runs a test program (type sizes, endianness) at configure time.
mirelock_web_node_wrapper() {
    local wrapper="$1/node-no-fetch"
    printf '#!/bin/sh\nexec node --no-experimental-fetch "$@"\n' >"$wrapper"
    chmod +x "$wrapper"
    echo "$wrapper"
}

# The recipe of each library is shared with the Windows build (scripts/source-deps.sh); the web
# differs in its toolchain and in the host Opus's configure is told.
mirelock_web_prepare() {
    NODE_WRAPPER="$(mirelock_web_node_wrapper "$WORK")"
    DEPS_CMAKE=(emcmake cmake)
    # Emscripten's toolchain file asks emcc for its version each time CMake reads it, and it is
    # read for every configure check: the checks are given the answer instead.
    DEPS_CMAKE_ARGS=(-DCMAKE_CROSSCOMPILING_EMULATOR="$NODE_WRAPPER"
        "-DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES=EMSCRIPTEN_VERSION;CMAKE_C_COMPILER_VERSION;CMAKE_CXX_COMPILER_VERSION")
    DEPS_CONFIGURE_ENV=(emconfigure)
    DEPS_MAKE=(emmake make)
    DEPS_SNDFILE_ARGS=()
    DEPS_SDL_ARGS=()
    DEPS_WEBP=1
    # Opus's CMake build is incomplete in this release; its configure needs a host triple it
    # knows (a 32-bit one, like wasm32) and no intrinsics.
    DEPS_OPUS_ARGS=(--build=x86_64-pc-linux-gnu --host=i686-pc-linux-gnu --disable-intrinsics
        --disable-rtcd --disable-asm)
    export NODE_PATH=/usr/share/nodejs # emscripten's own scripts need acorn from there
}

mirelock_web_build_deps() {
    DEPS_LABEL=web-deps
    DEPS_PREPARE=mirelock_web_prepare
    mirelock_deps_build "$1" "${MIRELOCK_WEB_DEPS_SOURCES[@]}"
}

# Sets MIRELOCK_WEB_PREFIX to the folder holding include/ and lib/ of the built libraries,
# building them first unless the cache has them.
mirelock_web_deps() {
    DEPS_LABEL=web-deps
    mirelock_deps_cached web-deps "$(mirelock_web_deps_key)" mirelock_web_build_deps 10 || return 1
    MIRELOCK_WEB_PREFIX="$MIRELOCK_DEPS_ROOT/prefix"
    export MIRELOCK_WEB_PREFIX
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
    MIRELOCK_PACKAGES=("${MIRELOCK_WEB_PACKAGES[@]}")
    mirelock_install_packages
    mirelock_web_deps
    echo "$MIRELOCK_WEB_PREFIX"
fi
