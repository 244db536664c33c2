#!/usr/bin/env bash
# The browser tests: builds the page (scripts/web.sh --build), installs headless Chromium and
# puppeteer-core, and plays the page in the browser (tests/web/). Part of scripts/test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/web.sh"

MIRELOCK_PACKAGES+=(chromium)
mirelock_web_build

# The DevTools-protocol client, pinned, in the build folder (not in the clone's sources).
PUPPETEER_VERSION=24.40.0
tools="${MIRELOCK_WEB_BUILD}/test-tools"
if [ ! -f "$tools/node_modules/puppeteer-core/package.json" ] ||
    ! grep -q "\"version\": \"${PUPPETEER_VERSION}\"" "$tools/node_modules/puppeteer-core/package.json"; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --no-save --loglevel=error \
        "puppeteer-core@${PUPPETEER_VERSION}"
fi

cd "$MIRELOCK_ROOT"
MIRELOCK_SITE="$MIRELOCK_SITE" MIRELOCK_TEST_MODULES="$tools" \
    node --test --test-concurrency=1 --test-timeout=900000 tests/web/
