#!/usr/bin/env bash
# The browser test as ctest runs it: builds the browser version (the libraries once), checks the
# standard library forms that build adds under node, fetches playwright-core when missing, and plays
# the page in Debian's chromium. $1 is the native game, whose picture of the same scene the page's is
# compared with.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh >/dev/null
cmake --build --preset web --target standard_library_gaps_test >/dev/null
node --no-experimental-fetch build/web/web/standard_library_gaps_test.js
if [ ! -d web/node_modules/playwright-core ]; then
    command -v npm >/dev/null || { echo "The browser test needs npm (apt-get install npm)" >&2; exit 1; }
    (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
TICKFORGE_NATIVE="$1" exec node --test web/test/browser.test.mjs
