#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything and runs the whole test suite,
# headless (no display and no sound card needed), then the web version's tests in headless
# Chromium (scripts/web-test.sh; its first run builds the web libraries into a cache), then the
# Windows pieces' tests, cross-built with mingw-w64 and run under Wine (scripts/windows-test.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
mirelock_install_packages
mirelock_build
(cd "$MIRELOCK_BUILD" && ctest --output-on-failure -j "$(nproc)")
bash "$MIRELOCK_ROOT/scripts/web-test.sh"
bash "$MIRELOCK_ROOT/scripts/windows-test.sh"
