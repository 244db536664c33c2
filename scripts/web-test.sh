#!/usr/bin/env bash
# The browser tests: builds the page (scripts/web.sh --build), installs headless Chromium and
# puppeteer-core, and plays the page in the browser (tests/web/). Part of scripts/test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/web.sh"

mirelock_web_build
mirelock_web_browser_tools

cd "$MIRELOCK_ROOT"
MIRELOCK_SITE="$MIRELOCK_SITE" MIRELOCK_TEST_MODULES="$MIRELOCK_WEB_TOOLS" \
    node --test --test-concurrency=1 --test-timeout=900000 tests/web/al_slices.test.mjs \
    tests/web/page.test.mjs tests/web/screen.test.mjs
