#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: installs the Debian packages the game and its tests
# need (skipping what is already installed) and builds the game in Release into build/.
# Safe to run again: apt-get runs only when a package is missing, and the build is incremental.
set -euo pipefail

MIRELOCK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MIRELOCK_BUILD="${MIRELOCK_ROOT}/build"

MIRELOCK_PACKAGES=(
    build-essential cmake pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev
    libopenal-dev libsndfile1-dev
    fonts-ipaexfont-gothic fonts-ipaexfont-mincho fonts-dejavu-core fonts-noto-cjk
    python3-fonttools
    librsvg2-bin appstream desktop-file-utils gettext
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libxtst-dev
)

mirelock_install_packages() {
    local missing=()
    local package
    for package in $(printf '%s\n' "${MIRELOCK_PACKAGES[@]}" | awk '!seen[$0]++'); do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    # One install at a time: the test command installs from more than one process at once.
    local lock="${XDG_CACHE_HOME:-$HOME/.cache}/mirelock/apt.lock"
    mkdir -p "$(dirname "$lock")"
    (
        flock 9
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    ) 9>"$lock"
}

# What every build folder is configured with. MIRELOCK_WERROR=ON (CI, .ci/run) makes any warning
# in the game's own code an error.
MIRELOCK_CMAKE_OPTIONS=(-DCMAKE_BUILD_TYPE=Release "-DMIRELOCK_WERROR=${MIRELOCK_WERROR:-OFF}")

# Configures the desktop build (build/).
mirelock_configure() {
    cmake -S "$MIRELOCK_ROOT" -B "$MIRELOCK_BUILD" "${MIRELOCK_CMAKE_OPTIONS[@]}" >/dev/null
}

mirelock_build() {
    mirelock_configure
    cmake --build "$MIRELOCK_BUILD" -j "$(nproc)"
}
