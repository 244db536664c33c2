#!/usr/bin/env bash
# The page's size and speed benchmark (bench/web/page_bench.mjs): builds the page, then measures
# its gzip size, the time from navigation to the first frame and to the title, the frame gaps
# while the logo shows, and Lighthouse's scores (Lighthouse from npm, pinned, kept beside the
# browser tests' tools) in headless Chromium.
#   bash scripts/web-bench.sh [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/web.sh"
mirelock_web_build
mirelock_web_browser_tools

# Lighthouse 12 has no installability audit: the benchmark asks Chromium itself whether the
# page is installable.
LIGHTHOUSE_VERSION=12.8.2
lighthouse_tools="${MIRELOCK_WEB_BUILD}/bench-tools"
installed="$lighthouse_tools/node_modules/lighthouse/package.json"
if [ ! -f "$installed" ] || ! grep -q "\"version\": \"${LIGHTHOUSE_VERSION}\"" "$installed"; then
    mkdir -p "$lighthouse_tools"
    npm install --prefix "$lighthouse_tools" --no-audit --no-fund --no-save --loglevel=error \
        "lighthouse@${LIGHTHOUSE_VERSION}"
fi

MIRELOCK_SITE="$MIRELOCK_SITE" MIRELOCK_TEST_MODULES="$MIRELOCK_WEB_TOOLS" \
    MIRELOCK_LIGHTHOUSE="$lighthouse_tools/node_modules/lighthouse/cli/index.js" \
    node "$MIRELOCK_ROOT/bench/web/page_bench.mjs" "$@"
