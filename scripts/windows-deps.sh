#!/usr/bin/env bash
# The C libraries of the Windows version, cross-built once with Debian's mingw-w64 (posix
# threads) and kept in a cache outside the clone. Sourced by windows.sh (or run on its own:
# `bash scripts/windows-deps.sh` builds and prints the prefix).
#
# The same source packages at the same pinned versions as the web's libraries (but libwebp, which
# only the page needs), built by the same recipe (scripts/source-deps.sh). All of them are static: MIRELOCK.exe needs no DLL beside it.
# (OpenAL Soft is not among them: the archive lists its source package but does not serve it.)
#
# The cache folder (~/.cache/mirelock/windows-deps/<key>) is named after the versions, the
# compiler's version and the recipe revision below.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/web-deps.sh"

MIRELOCK_WINDOWS_DEPS_SOURCES=("${MIRELOCK_DEPS_SOURCES[@]}")
# Raise when the build flags (here and in source-deps.sh) change.
MIRELOCK_WINDOWS_DEPS_RECIPE=3

MIRELOCK_WINDOWS_HOST=x86_64-w64-mingw32
MIRELOCK_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev dpkg-dev xz-utils cmake make zip)
MIRELOCK_WINDOWS_TOOLCHAIN="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/platform/windows/MinGW.toolchain.cmake"

mirelock_windows_deps_key() {
    local compiler
    compiler="$("$MIRELOCK_WINDOWS_HOST-g++-posix" -dumpfullversion 2>/dev/null || echo none)"
    printf '%s\n' "${MIRELOCK_WINDOWS_DEPS_SOURCES[@]}" "mingw=${compiler}" \
        "recipe=${MIRELOCK_WINDOWS_DEPS_RECIPE}" | sha256sum | cut -c 1-16
}

mirelock_windows_prepare() {
    DEPS_CMAKE=(cmake)
    DEPS_CMAKE_ARGS=(-DCMAKE_TOOLCHAIN_FILE="$MIRELOCK_WINDOWS_TOOLCHAIN")
    # zlib's configure takes the target from CHOST, Opus's from --host.
    local host="$MIRELOCK_WINDOWS_HOST"
    DEPS_CONFIGURE_ENV=(env CHOST="$host" CC="$host-gcc-posix" AR="$host-ar" RANLIB="$host-ranlib")
    DEPS_MAKE=(make)
    DEPS_OPUS_ARGS=(--host="$MIRELOCK_WINDOWS_HOST")
    # FLAC is linked statically: without this its headers make libsndfile ask for FLAC's DLL.
    DEPS_SNDFILE_ARGS=(-DCMAKE_C_FLAGS=-DFLAC__NO_DLL)
    # Windows draws through Direct3D or OpenGL: no OpenGL ES (ANGLE).
    DEPS_SDL_ARGS=(-DSDL_OPENGLES=OFF)
    # The zip carries PNG pictures.
    DEPS_WEBP=0
}

mirelock_windows_build_deps() {
    DEPS_LABEL=windows-deps
    DEPS_PREPARE=mirelock_windows_prepare
    mirelock_deps_build "$1" "${MIRELOCK_WINDOWS_DEPS_SOURCES[@]}"
}

# Sets MIRELOCK_WINDOWS_PREFIX to the folder holding include/ and lib/ of the built libraries,
# building them first unless the cache has them.
mirelock_windows_deps() {
    DEPS_LABEL=windows-deps
    mirelock_deps_cached windows-deps "$(mirelock_windows_deps_key)" mirelock_windows_build_deps 7 ||
        return 1
    MIRELOCK_WINDOWS_PREFIX="$MIRELOCK_DEPS_ROOT/prefix"
    export MIRELOCK_WINDOWS_PREFIX
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
    MIRELOCK_PACKAGES=("${MIRELOCK_WINDOWS_PACKAGES[@]}")
    mirelock_install_packages
    mirelock_windows_deps
    echo "$MIRELOCK_WINDOWS_PREFIX"
fi
