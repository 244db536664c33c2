#!/usr/bin/env bash
# Builds the game's core and its logic tests with clang as well (build-clang/, or
# $MIRELOCK_CLANG_BUILD) and runs the tests: the game's code must not depend on what one compiler
# accepts or does. The rest of the project stays with g++ (scripts/setup.sh).
set -euo pipefail
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/setup.sh"

MIRELOCK_CLANG_PACKAGES=(clang)
MIRELOCK_CLANG_BUILD="${MIRELOCK_CLANG_BUILD:-$MIRELOCK_ROOT/build-clang}"
MIRELOCK_CLANG_TESTS=(test_app test_system test_game test_rooms test_scenes)

mirelock_clang_test() {
    CC=clang CXX=clang++ cmake -S "$MIRELOCK_ROOT" -B "$MIRELOCK_CLANG_BUILD" \
        "${MIRELOCK_CMAKE_OPTIONS[@]}" -DMIRELOCK_BENCH=OFF >/dev/null
    cmake --build "$MIRELOCK_CLANG_BUILD" -j "$(nproc)" --target mirelock_core \
        "${MIRELOCK_CLANG_TESTS[@]}"
    local test
    for test in "${MIRELOCK_CLANG_TESTS[@]}"; do
        echo "== $test (clang)"
        "$MIRELOCK_CLANG_BUILD/tests/$test" --gtest_brief=1
    done
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    MIRELOCK_PACKAGES+=("${MIRELOCK_CLANG_PACKAGES[@]}")
    mirelock_install_packages
    mirelock_clang_test
fi
