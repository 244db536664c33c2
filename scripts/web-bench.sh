#!/usr/bin/env bash
# The page's size and speed benchmark (bench/web/page_bench.mjs): builds the page, then measures
# its gzip size and the time from navigation to the first frame in headless Chromium.
#   bash scripts/web-bench.sh [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/web.sh"
mirelock_web_build
mirelock_web_browser_tools
MIRELOCK_SITE="$MIRELOCK_SITE" MIRELOCK_TEST_MODULES="$MIRELOCK_WEB_TOOLS" \
    node "$MIRELOCK_ROOT/bench/web/page_bench.mjs" "$@"
