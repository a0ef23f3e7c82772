#!/usr/bin/env bash
# clang-tidy with the repo's .clang-tidy over the sources of the engine, framework, game, merge and
# app layers in a build's compile database (default build/release, configured already). Any finding
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
# The database holds GCC's command lines; clang does not know some of GCC's warning flags.
run-clang-tidy -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    "$(pwd)/(engine|framework|game|merge|app)/"
