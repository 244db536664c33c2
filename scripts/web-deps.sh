#!/usr/bin/env bash
# The C libraries of the web version, built once with emscripten and kept in a cache outside the
# clone. Sourced by web.sh (or run on its own: `bash scripts/web-deps.sh` builds and prints the
# prefix).
#
# Every library comes from Debian's own source package at a pinned version, fetched with
# `apt-get source --download-only` through a private apt configuration (the machine's apt
# sources are read, never changed), and is built statically: SDL2, SDL2_image (PNG through
# libpng), SDL2_ttf (FreeType), zlib, libpng, Ogg, Vorbis, FLAC, Opus and libsndfile (the sound
# decoder of the desktop build, which wants all four codecs). OpenAL comes with emscripten.
#
# The cache folder is named after the versions, emscripten's version and the recipe revision
# below, so a change to any of them builds a fresh set beside the old one. A finished set holds
# the file `complete`; an interrupted build is started again from the sources.
set -euo pipefail

# Source package = Debian version. zlib and libpng are pinned to what the archive serves: some
# of their security updates are listed but not downloadable.
MIRELOCK_WEB_DEPS_SOURCES=(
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
# Raise when the build flags below change, so that caches built the old way are not reused.
MIRELOCK_WEB_DEPS_RECIPE=2

MIRELOCK_WEB_PACKAGES=(emscripten dpkg-dev xz-utils)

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

# Writes an apt configuration that reads the machine's deb entries as deb-src entries into
# private lists, and prints the options that select it.
mirelock_web_private_apt() {
    local dir="$1"
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed -E 's/^Types:.*$/Types: deb-src/' "$file" >"$dir/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -nE 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$file" \
            >"$dir/sources.list.d/$(basename "$file")"
    done
    printf '%s\n' "-o" "Dir::Etc::SourceList=/dev/null" "-o" "Dir::Etc::SourceParts=$dir/sources.list.d" \
        "-o" "Dir::State::Lists=$dir/lists" "-o" "Dir::Cache=$dir/cache" "-o" "Debug::NoLocking=1"
    # The private folders belong to whoever runs this: apt's download user could not write them.
    printf '%s\n' "-o" "APT::Sandbox::User=$(id -un)"
}

mirelock_web_fetch_sources() {
    local work="$1"
    local options=()
    mapfile -t options < <(mirelock_web_private_apt "$work/apt")
    # A third-party repository without sources makes update complain; the downloads below
    # report what is really missing.
    apt-get "${options[@]}" update -qq || echo "web-deps: apt-get update reported errors" >&2
    mkdir -p "$work/downloads" "$work/src"
    local entry
    for entry in "${MIRELOCK_WEB_DEPS_SOURCES[@]}"; do
        (cd "$work/downloads" && apt-get "${options[@]}" source --download-only -qq "$entry") ||
            {
                echo "web-deps: cannot download the source package $entry" >&2
                return 1
            }
    done
    for entry in "${MIRELOCK_WEB_DEPS_SOURCES[@]}"; do
        local name="${entry%%=*}"
        local version="${entry#*=}"
        version="${version#*:}" # the epoch is not part of the file names
        dpkg-source --no-check -x "$work/downloads/${name}_${version}.dsc" "$work/src/$name" \
            >"$work/logs/unpack-$name.log" 2>&1 || return 1
    done
}

# Logs of each step go to logs/; on failure the tail of the failing log is shown.
mirelock_web_step() {
    local log="$1"
    shift
    if ! "$@" >>"$log" 2>&1; then
        echo "web-deps: failed: $*" >&2
        tail -n 40 "$log" >&2
        return 1
    fi
}

mirelock_web_cmake_lib() {
    local name="$1"
    shift
    local log="$WORK/logs/$name.log"
    echo "web-deps: building $name"
    mirelock_web_step "$log" nice emcmake cmake -S "$WORK/src/$name" -B "$WORK/build/$name" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$NODE_WRAPPER" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" || return 1
    mirelock_web_step "$log" nice cmake --build "$WORK/build/$name" -j "$JOBS" || return 1
    mirelock_web_step "$log" cmake --install "$WORK/build/$name"
}

mirelock_web_configure_lib() {
    local name="$1"
    shift
    local log="$WORK/logs/$name.log"
    echo "web-deps: building $name"
    (
        cd "$WORK/src/$name" || exit 1
        mirelock_web_step "$log" nice emconfigure ./configure --prefix="$PREFIX" "$@" || exit 1
        mirelock_web_step "$log" nice emmake make -j "$JOBS" || exit 1
        mirelock_web_step "$log" emmake make install
    )
}

# Two independent chains at once: SDL2's configure alone takes minutes on one core.
mirelock_web_chain_sdl() {
    mirelock_web_cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF || return 1
}

mirelock_web_chain_codecs() {
    # zlib's CMake build needs a file the Debian tarball leaves out; its own configure does not.
    mirelock_web_configure_lib zlib --static || return 1
    mirelock_web_cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX" || return 1
    # FreeType's own copy of zlib would clash with zlib's symbols at the link: it uses zlib.
    mirelock_web_cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
        -DZLIB_ROOT="$PREFIX" || return 1
    mirelock_web_cmake_lib libogg -DINSTALL_DOCS=OFF || return 1
    mirelock_web_cmake_lib libvorbis || return 1
    mirelock_web_cmake_lib flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
        -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF || return 1
    # Opus's CMake build is incomplete in this release; its configure needs a host triple it
    # knows (a 32-bit one, like wasm32) and no intrinsics.
    mirelock_web_configure_lib opus --build=x86_64-pc-linux-gnu --host=i686-pc-linux-gnu \
        --disable-shared --enable-static --disable-extra-programs --disable-doc \
        --disable-intrinsics --disable-rtcd --disable-asm --disable-stack-protector || return 1
    mirelock_web_cmake_lib libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF \
        -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON || return 1
}

mirelock_web_chain_sdl_extras() {
    mirelock_web_cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF || return 1
    mirelock_web_cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF || return 1
}

mirelock_web_build_deps() {
    local root="$1"
    WORK="$root/work"
    PREFIX="$root/prefix"
    JOBS=1
    rm -rf "$WORK" "$PREFIX"
    mkdir -p "$WORK/logs" "$WORK/build" "$PREFIX"
    NODE_WRAPPER="$(mirelock_web_node_wrapper "$WORK")"
    export NODE_PATH=/usr/share/nodejs # emscripten's own scripts need acorn from there
    export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
    export PKG_CONFIG_PATH=""
    mirelock_web_fetch_sources "$WORK" || return 1

    local started=$SECONDS
    mirelock_web_chain_sdl &
    local sdl_pid=$!
    local failed=0
    mirelock_web_chain_codecs || failed=1
    wait "$sdl_pid" || failed=1
    if [ "$failed" -ne 0 ]; then
        echo "web-deps: the build failed; logs in $WORK/logs" >&2
        return 1
    fi
    JOBS=2
    mirelock_web_chain_sdl_extras || return 1
    echo "web-deps: built in $((SECONDS - started)) s"
    rm -rf "$WORK"
    touch "$root/complete"
}

# Sets MIRELOCK_WEB_PREFIX to the folder holding include/ and lib/ of the built libraries,
# building them first unless the cache has them.
mirelock_web_deps() {
    local key
    key="$(mirelock_web_deps_key)"
    local root="${XDG_CACHE_HOME:-$HOME/.cache}/mirelock/web-deps/$key"
    mkdir -p "$(dirname "$root")"
    (
        # One build per key at a time; a second caller waits and then finds it complete.
        flock 9
        if [ ! -f "$root/complete" ]; then
            echo "web-deps: building the libraries into $root (about 25 minutes, once)"
            mirelock_web_build_deps "$root" || exit 1
        fi
    ) 9>"$root.lock" || return 1
    MIRELOCK_WEB_PREFIX="$root/prefix"
    export MIRELOCK_WEB_PREFIX
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
    MIRELOCK_PACKAGES=("${MIRELOCK_WEB_PACKAGES[@]}")
    mirelock_install_packages
    mirelock_web_deps
    echo "$MIRELOCK_WEB_PREFIX"
fi
