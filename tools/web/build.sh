#!/usr/bin/env bash
# Builds the game for the browser into build/web: the libraries first (once), then the web preset.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/deps.sh
cmake --preset web >/dev/null
cmake --build --preset web --target tickforge -j "${TICKFORGE_JOBS:-6}"
