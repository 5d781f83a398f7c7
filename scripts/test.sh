#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite.
# --sanitize builds and runs it with address and undefined-behaviour sanitizers.
set -eu
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
