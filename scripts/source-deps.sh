#!/usr/bin/env bash
# The machinery behind web-deps.sh and windows-deps.sh: C libraries built from Debian's own
# source packages with a cross toolchain, kept in a cache outside the clone. Sourced only.
#
# A caller sets
#   DEPS_LABEL          the name its messages start with ("web-deps")
#   DEPS_CMAKE          the command that runs CMake for the target (array: emcmake cmake, ...)
#   DEPS_CMAKE_ARGS     extra arguments of every CMake configure (array; may be empty)
#   DEPS_CONFIGURE_ENV  a command prefix for ./configure (array; may be empty)
#   DEPS_MAKE           the command that runs make for the target (array)
# and calls mirelock_deps_cached with its key and its build function. Sources are fetched with
# `apt-get source --download-only` through a private apt configuration (the machine's apt
# sources are read, never changed).
#
# The cache folder is ~/.cache/mirelock/<kind>/<key> ($XDG_CACHE_HOME if set), the key naming
# the versions; a finished set holds the file `complete`, an interrupted build is started again.

# Writes an apt configuration that reads the machine's deb entries as deb-src entries into
# private lists, and prints the options that select it.
mirelock_deps_private_apt() {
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

# Downloads and unpacks the source packages given as name=version into $work/src/<name>.
mirelock_deps_fetch_sources() {
    local work="$1"
    shift
    local options=()
    mapfile -t options < <(mirelock_deps_private_apt "$work/apt")
    # A third-party repository without sources makes update complain; the downloads below
    # report what is really missing.
    apt-get "${options[@]}" update -qq || echo "$DEPS_LABEL: apt-get update reported errors" >&2
    mkdir -p "$work/downloads" "$work/src"
    local entry
    for entry in "$@"; do
        (cd "$work/downloads" && apt-get "${options[@]}" source --download-only -qq "$entry") ||
            {
                echo "$DEPS_LABEL: cannot download the source package $entry" >&2
                return 1
            }
    done
    for entry in "$@"; do
        local name="${entry%%=*}"
        local version="${entry#*=}"
        version="${version#*:}" # the epoch is not part of the file names
        dpkg-source --no-check -x "$work/downloads/${name}_${version}.dsc" "$work/src/$name" \
            >"$work/logs/unpack-$name.log" 2>&1 || return 1
    done
}

# Logs of each step go to logs/; on failure the tail of the failing log is shown.
mirelock_deps_step() {
    local log="$1"
    shift
    if ! "$@" >>"$log" 2>&1; then
        echo "$DEPS_LABEL: failed: $*" >&2
        tail -n 40 "$log" >&2
        return 1
    fi
}

# Configures a static library with a CMake build, to be installed into $PREFIX.
mirelock_deps_cmake_configure() {
    local name="$1"
    shift
    echo "$DEPS_LABEL: building $name"
    mirelock_deps_step "$WORK/logs/$name.log" nice "${DEPS_CMAKE[@]}" -S "$WORK/src/$name" \
        -B "$WORK/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        "${DEPS_CMAKE_ARGS[@]}" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@"
}

# A static library with a CMake build, installed into $PREFIX.
mirelock_deps_cmake_lib() {
    local name="$1"
    local log="$WORK/logs/$name.log"
    mirelock_deps_cmake_configure "$@" || return 1
    mirelock_deps_step "$log" nice cmake --build "$WORK/build/$name" -j "$JOBS" || return 1
    mirelock_deps_step "$log" cmake --install "$WORK/build/$name"
}

# A library with an autotools build, installed into $PREFIX.
mirelock_deps_configure_lib() {
    local name="$1"
    shift
    local log="$WORK/logs/$name.log"
    echo "$DEPS_LABEL: building $name"
    (
        cd "$WORK/src/$name" || exit 1
        mirelock_deps_step "$log" nice "${DEPS_CONFIGURE_ENV[@]}" ./configure --prefix="$PREFIX" "$@" ||
            exit 1
        mirelock_deps_step "$log" nice "${DEPS_MAKE[@]}" -j "$JOBS" || exit 1
        mirelock_deps_step "$log" "${DEPS_MAKE[@]}" install
    )
}

# Runs the build function (given the cache folder) unless the cache for the key is complete,
# one build per key at a time: a second caller waits and then finds it complete. Sets
# MIRELOCK_DEPS_ROOT to the cache folder.
mirelock_deps_cached() {
    local kind="$1"
    local key="$2"
    local build="$3"
    local minutes="$4"
    local root="${XDG_CACHE_HOME:-$HOME/.cache}/mirelock/$kind/$key"
    mkdir -p "$(dirname "$root")"
    (
        if ! flock -n 9; then
            echo "$DEPS_LABEL: waiting for the build of these libraries already under way"
            flock 9
        fi
        if [ ! -f "$root/complete" ]; then
            echo "$DEPS_LABEL: building the libraries into $root (about $minutes minutes, once)"
            "$build" "$root" || exit 1
        fi
    ) 9>"$root.lock" || return 1
    MIRELOCK_DEPS_ROOT="$root"
}

# ---- The libraries, the same recipe for every target. -----------------------------------------
# Every one is static. A caller's DEPS_PREPARE function sets the toolchain variables above and
#   DEPS_OPUS_ARGS      what Opus's configure is told about the host (array).
#   DEPS_SNDFILE_ARGS   what libsndfile's CMake configure is told besides (array; may be empty).
#   DEPS_SDL_ARGS       what SDL2's CMake configure is told besides (array; may be empty).
#   DEPS_WEBP           1 to build libwebp's decoder too (libwebpdecoder.a; its source package
#                       among the sources) and let SDL2_image read lossless WebP; 0 otherwise.

# Two independent chains at once: SDL2's configure alone takes minutes on one core.
# The subsystems the game never uses (force feedback, HID devices read directly, batteries,
# motion sensors, Vulkan) are left out: less to build, fewer checks.
mirelock_deps_chain_sdl() {
    mirelock_deps_cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF \
        "${DEPS_SDL_ARGS[@]}" || return 1
}

mirelock_deps_chain_codecs() {
    # zlib's CMake build needs a file the Debian tarball leaves out; its own configure does not.
    mirelock_deps_configure_lib zlib --static || return 1
    mirelock_deps_cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX" || return 1
    if [ "$DEPS_WEBP" = 1 ]; then
        # The decoder alone (libwebpdecoder: no encoder, none of the tools), no threads (the
        # page has none).
        mirelock_deps_cmake_configure libwebp -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
            -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
            -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
            -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF || return 1
        mirelock_deps_step "$WORK/logs/libwebp.log" nice cmake --build "$WORK/build/libwebp" \
            -j "$JOBS" --target webpdecoder || return 1
        install -D -m 644 -t "$PREFIX/include/webp" "$WORK/src/libwebp/src/webp/decode.h" \
            "$WORK/src/libwebp/src/webp/types.h" || return 1
        install -D -m 644 -t "$PREFIX/lib" "$WORK/build/libwebp/libwebpdecoder.a" || return 1
    fi
    # FreeType's own copy of zlib would clash with zlib's symbols at the link: it uses zlib.
    mirelock_deps_cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
        -DZLIB_ROOT="$PREFIX" || return 1
    mirelock_deps_cmake_lib libogg -DINSTALL_DOCS=OFF || return 1
    mirelock_deps_cmake_lib libvorbis || return 1
    # libsndfile takes Ogg and Vorbis only together with FLAC and Opus.
    mirelock_deps_cmake_lib flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
        -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF || return 1
    # Opus's CMake build is incomplete in this release: its configure.
    mirelock_deps_configure_lib opus "${DEPS_OPUS_ARGS[@]}" --disable-shared --enable-static \
        --disable-extra-programs --disable-doc --disable-stack-protector || return 1
    mirelock_deps_cmake_lib libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF \
        -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON "${DEPS_SNDFILE_ARGS[@]}" || return 1
}

mirelock_deps_chain_sdl_extras() {
    local webp=(-DSDL2IMAGE_WEBP=OFF)
    [ "$DEPS_WEBP" = 1 ] &&
        webp=(-DSDL2IMAGE_WEBP=ON -Dwebp_LIBRARY="$PREFIX/lib/libwebpdecoder.a")
    mirelock_deps_cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        "${webp[@]}" -DSDL2IMAGE_SVG=OFF || return 1
    mirelock_deps_cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF || return 1
}

# Builds the source packages given as name=version into <root>/prefix and marks it complete.
mirelock_deps_build() {
    local root="$1"
    shift
    WORK="$root/work"
    PREFIX="$root/prefix"
    JOBS=1
    rm -rf "$WORK" "$PREFIX"
    mkdir -p "$WORK/logs" "$WORK/build" "$PREFIX"
    "$DEPS_PREPARE" || return 1
    export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
    export PKG_CONFIG_PATH=""
    mirelock_deps_fetch_sources "$WORK" "$@" || return 1

    local started=$SECONDS
    mirelock_deps_chain_sdl &
    local sdl_pid=$!
    local failed=0
    mirelock_deps_chain_codecs || failed=1
    wait "$sdl_pid" || failed=1
    if [ "$failed" -ne 0 ]; then
        echo "$DEPS_LABEL: the build failed; logs in $WORK/logs" >&2
        return 1
    fi
    JOBS=2
    mirelock_deps_chain_sdl_extras || return 1
    echo "$DEPS_LABEL: built in $((SECONDS - started)) s"
    rm -rf "$WORK"
    touch "$root/complete"
}
