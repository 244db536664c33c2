#!/usr/bin/env bash
# Builds the Windows pieces and their tests with Debian's mingw-w64 (posix threads) and runs the
# tests under Debian's Wine, in a scratch Wine prefix that is removed afterwards. Every wait is
# bounded; no Wine process is left behind.
set -euo pipefail
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/setup.sh"
source "$SCRIPTS/windows-deps.sh"

MIRELOCK_WINDOWS_TEST_BUILD="${MIRELOCK_ROOT}/build-windows-test"
MIRELOCK_PACKAGES=("${MIRELOCK_WINDOWS_PACKAGES[@]}" wine64 wine googletest)
mirelock_install_packages

cmake -S "$MIRELOCK_ROOT" -B "$MIRELOCK_WINDOWS_TEST_BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$MIRELOCK_WINDOWS_TOOLCHAIN" -DMIRELOCK_BENCH=OFF >/dev/null
cmake --build "$MIRELOCK_WINDOWS_TEST_BUILD" -j "$(nproc)" --target test_windows

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-wine.XXXXXX")"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko prompts: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap finish EXIT

status=0
for test in test_windows; do
    echo "windows-test: $test under Wine"
    timeout 300 wine "$MIRELOCK_WINDOWS_TEST_BUILD/$test.exe" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "windows-test: $test failed ($status)" >&2
        break
    fi
done
exit "$status"
