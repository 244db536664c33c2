#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything and runs the whole test suite,
# headless (no display and no sound card needed), then the web version's tests in headless
# Chromium (scripts/web-test.sh), then the Windows pieces' tests, cross-built with mingw-w64 and
# run under Wine (scripts/windows-test.sh).
#
# On a first run most of the time goes to the C libraries of the page and of the Windows build
# (scripts/web-deps.sh, windows-deps.sh), built from source into caches. They build in the
# background at the lowest priority while the Linux build and its tests run, so that their many
# single-threaded steps use the processor time those leave; each later step that needs them
# waits for them (a cache is built once, under a lock).
set -euo pipefail
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/web.sh"
source "$SCRIPTS/windows.sh"

# Every step's packages at once: one download and one round of dpkg's triggers.
MIRELOCK_PACKAGES+=("${MIRELOCK_WEB_BUILD_PACKAGES[@]}" "${MIRELOCK_WEB_TEST_PACKAGES[@]}"
    "${MIRELOCK_WINDOWS_PACKAGES[@]}" "${MIRELOCK_WINDOWS_TEST_PACKAGES[@]}")
mirelock_install_packages

libraries_log="$(mktemp "${TMPDIR:-/tmp}/mirelock-libraries.XXXXXX")"
# Its own session, so that a failing step can end it whole; a session is also its own scheduling
# group on Linux (autogroup), whose niceness must be lowered as well as the processes'.
setsid nice -n 19 bash -c '
    echo 19 >/proc/self/autogroup 2>/dev/null || true
    bash "$1/web-deps.sh" || echo "the web libraries failed: the web tests build them again"
    bash "$1/windows-deps.sh" || echo "the Windows libraries failed: its tests build them again"
' libraries "$SCRIPTS" >"$libraries_log" 2>&1 &
libraries_pid=$!
# A failing step ends the run: the background build goes with it (an unfinished cache is
# started again next time).
trap 'kill -- -"$libraries_pid" 2>/dev/null || true; rm -f "$libraries_log"' EXIT
echo "The web and Windows libraries build in the background (log: $libraries_log)."

mirelock_build
(cd "$MIRELOCK_BUILD" && ctest --output-on-failure -j "$(nproc)")
bash "$SCRIPTS/web-test.sh"
bash "$SCRIPTS/windows-test.sh"
wait "$libraries_pid" || true
cat "$libraries_log"
