#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything and runs the whole test suite,
# headless (no display and no sound card needed).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
mirelock_install_packages
mirelock_build
cd "$MIRELOCK_BUILD"
ctest --output-on-failure -j "$(nproc)"
