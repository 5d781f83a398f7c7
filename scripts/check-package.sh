#!/bin/sh
# Builds the package, unpacks it into a temporary folder and plays every
# level with the unpacked program, started from a folder far from the
# sources and without WHISKERBY_CONTENT: a file missing from the package
# fails here.
set -eu
cd "$(dirname "$0")/.."
deb=$(scripts/package.sh | tail -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
mkdir "$root/elsewhere"
cd "$root/elsewhere"
env -u WHISKERBY_CONTENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$root/data" \
    "$root/unpacked/usr/bin/whiskerby" --version
env -u WHISKERBY_CONTENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$root/data" \
    "$root/unpacked/usr/bin/whiskerby" --check-levels
