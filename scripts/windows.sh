#!/usr/bin/env bash
# Builds the Windows version: build-windows/MIRELOCK-<version>-windows-x64.zip, which holds one
# folder with MIRELOCK.exe (statically linked: no DLL beside it), resource\ (the same pictures,
# music and lists as the Linux build, taken from it), fonts\ (the faces the game draws every
# language but Japanese with, and Japanese where Windows has none of its own: IPAex Gothic, and
# where the build has the Chinese catalogue Noto Sans CJK SC cut down, both from the Linux build),
# the notices and a short README.txt in Japanese and English, with shorter parts in Simplified
# Chinese and Spanish.
#
# The first run installs Debian's mingw-w64 and builds the C libraries once into a cache outside
# the clone (scripts/windows-deps.sh; about 7 minutes on 2 cores).
set -euo pipefail

SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/setup.sh"
source "$SCRIPTS/windows-deps.sh"

MIRELOCK_WINDOWS_BUILD="${MIRELOCK_ROOT}/build-windows"
# The Windows tests (scripts/windows-test.sh) build in the same folder with their programs on,
# so the game's code is compiled once for both.
MIRELOCK_WINDOWS_TESTS="${MIRELOCK_WINDOWS_TESTS:-OFF}"
# What its tests need besides (scripts/windows-test.sh).
MIRELOCK_WINDOWS_TEST_PACKAGES=(wine64 wine googletest xvfb xdotool unzip)
MIRELOCK_WINDOWS_FONT_LICENCE=/usr/share/doc/fonts-ipaexfont-gothic/copyright
MIRELOCK_WINDOWS_CHINESE_FONT_LICENCE=/usr/share/doc/fonts-noto-cjk/copyright

# Installs what the build needs, makes the generated files and the libraries, and configures the
# Windows build folder.
mirelock_windows_configure() {
    MIRELOCK_PACKAGES+=("${MIRELOCK_WINDOWS_PACKAGES[@]}" python3)
    mirelock_install_packages
    # The generated pictures, music, lists and faces (native tools) and the notices from the
    # desktop build.
    mirelock_configure
    cmake --build "$MIRELOCK_BUILD" -j "$(nproc)" --target mirelock_images mirelock_sounds \
        mirelock_fonts
    mirelock_windows_deps
    cmake -S "$MIRELOCK_ROOT" -B "$MIRELOCK_WINDOWS_BUILD" "${MIRELOCK_CMAKE_OPTIONS[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$MIRELOCK_WINDOWS_TOOLCHAIN" \
        -DMIRELOCK_WINDOWS_PREFIX="$MIRELOCK_WINDOWS_PREFIX" \
        -DMIRELOCK_TESTS="$MIRELOCK_WINDOWS_TESTS" -DMIRELOCK_BENCH=OFF >/dev/null
}

# Sets MIRELOCK_WINDOWS_ZIP to the zip it made.
mirelock_windows_build() {
    mirelock_windows_configure
    cmake --build "$MIRELOCK_WINDOWS_BUILD" -j "$(nproc)" --target MIRELOCK
    mirelock_windows_zip
}

mirelock_windows_zip() {
    local version
    version="$(sed -n 's/^project(MIRELOCK VERSION \([0-9.]*\).*/\1/p' "$MIRELOCK_ROOT/CMakeLists.txt")"
    local name="MIRELOCK-${version}"
    local stage="$MIRELOCK_WINDOWS_BUILD/package"
    local folder="$stage/$name"
    rm -rf "$stage"
    mkdir -p "$folder/resource/config" "$folder/fonts"
    cp "$MIRELOCK_WINDOWS_BUILD/MIRELOCK.exe" "$folder/"
    cp -r "$MIRELOCK_BUILD/resource/image" "$MIRELOCK_BUILD/resource/music" "$folder/resource/"
    # The lists the game reads, as the Linux package installs them (no load report).
    local list
    for list in "$MIRELOCK_BUILD"/resource/config/image*.txt \
        "$MIRELOCK_BUILD/resource/config/sound.txt"; do
        cp "$list" "$folder/resource/config/"
    done
    cp "$MIRELOCK_BUILD"/fonts/* "$folder/fonts/"
    # Texts for Notepad: CR LF line ends; the README in UTF-8 with its byte-order mark.
    sed 's/$/\r/' "$MIRELOCK_ROOT/NOTICES.md" >"$folder/NOTICES.md"
    sed 's/$/\r/' "$MIRELOCK_BUILD/generated/copyright" >"$folder/copyright.txt"
    sed 's/$/\r/' "$MIRELOCK_WINDOWS_FONT_LICENCE" >"$folder/font-licence.txt"
    if [ -e "$folder/fonts/mirelock-sans-sc.otf" ]; then
        sed 's/$/\r/' "$MIRELOCK_WINDOWS_CHINESE_FONT_LICENCE" >"$folder/font-licence-noto.txt"
    fi
    {
        printf '\xef\xbb\xbf'
        sed -e "s/@PROJECT_VERSION@/${version}/g" -e 's/$/\r/' \
            "$MIRELOCK_ROOT/platform/windows/README.txt.in"
    } >"$folder/README.txt"
    # The same sources give the same zip: every file dated by the last commit, in name order.
    local stamp
    stamp="$(git -C "$MIRELOCK_ROOT" log -1 --format=%ct 2>/dev/null || echo 0)"
    find "$folder" -exec touch -h -d "@${stamp}" {} +
    MIRELOCK_WINDOWS_ZIP="$MIRELOCK_WINDOWS_BUILD/${name}-windows-x64.zip"
    rm -f "$MIRELOCK_WINDOWS_ZIP"
    (cd "$stage" && find "$name" -print | LC_ALL=C sort | zip -q -X -9 "$MIRELOCK_WINDOWS_ZIP" -@)
    export MIRELOCK_WINDOWS_ZIP
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    mirelock_windows_build
    echo "The Windows version: $MIRELOCK_WINDOWS_ZIP"
fi
