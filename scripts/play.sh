#!/bin/sh
# Installs what is missing, builds, and starts the game in a window.
# Arguments go to the game (see README).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target whiskerby
exec build/whiskerby "$@"
