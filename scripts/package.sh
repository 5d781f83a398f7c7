#!/bin/sh
# Builds the Debian package build/package/whiskerby_<version>_<arch>.deb,
# checks it with lintian, which must report no errors (warnings are shown),
# and prints its path, the only line on standard output.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
{
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)" >/dev/null
    rm -rf build/package
    cpack --config build/CPackConfig.cmake -B build/package >/dev/null
} >&2
deb=$(ls build/package/whiskerby_*.deb)
lintian --fail-on error "$deb" >&2
echo "$deb"
