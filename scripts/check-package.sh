#!/bin/sh
# Builds the package, unpacks it into a temporary folder and checks that it
# holds every content file and the desktop files, then plays every level
# with the unpacked program, started from a folder far from the sources and
# without WHISKERBY_CONTENT: a file missing from the package fails here.
set -eu
cd "$(dirname "$0")/.."
source=$(pwd)
deb=$(scripts/package.sh)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
usr="$root/unpacked/usr"
diff -r "$source/content" "$usr/share/whiskerby"
for size in 16 32 48 64 128 256; do
    test -s "$usr/share/icons/hicolor/${size}x$size/apps/whiskerby.png"
done
test -s "$usr/share/applications/whiskerby.desktop"
test -s "$usr/share/man/man6/whiskerby.6.gz"

mkdir "$root/elsewhere"
cd "$root/elsewhere"
run() {
    env -u WHISKERBY_CONTENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$root/data" \
        "$usr/bin/whiskerby" "$@"
}
run --version
run --check-levels
