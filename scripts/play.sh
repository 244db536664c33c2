#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it in its window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
mirelock_install_packages
mirelock_build
cd "$MIRELOCK_BUILD" # the game runs from the folder that holds resource/
exec ./mirelock
