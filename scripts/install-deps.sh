#!/bin/sh
# Installs every Debian package the game needs to build, run, test and package.
# Idempotent and silent when everything is already there.
set -eu

PACKAGES="build-essential cmake pkg-config git
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
libgl1-mesa-dri libegl-mesa0
libbox2d-dev nlohmann-json3-dev libnotify-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev libcpp-httplib-dev
libgtest-dev libgmock-dev libbenchmark-dev ninja-build lld
xvfb xdotool imagemagick
dpkg-dev file lintian"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
