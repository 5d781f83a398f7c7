#!/bin/sh
# Fails when a folder includes a folder above it, naming the file and the include.
#
# The order, lowest first. A folder may include its own and those before it:
#   engine            the engine, which knows nothing of the game
#   sdk               stand-ins of outside services (engine only)
#   game/core game/data game/audio game/services game/ads game/level game/ui
#   game/skins game/notifications game/flow
#   app               the program (anything)
# tests/, bench/ and tools/ may include anything.
#
#   scripts/check-layering.sh [ROOT]    ROOT defaults to the project
set -eu
cd "${1:-$(dirname "$0")/..}"

ORDER="engine sdk game/core game/data game/audio game/services game/ads game/level game/ui
game/skins game/notifications game/flow app"

dirs=""
for layer in $ORDER; do [ -d "$layer" ] && dirs="$dirs $layer"; done

# file:line:#include "path", for every quoted include of a project folder.
# shellcheck disable=SC2086
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"(engine|sdk|game|app)/' \
     --include='*.h' --include='*.cpp' $dirs |
awk -v order="$ORDER" '
    BEGIN { n = split(order, layers, /[[:space:]]+/) }
    function rank(path,    i) {
        for (i = 1; i <= n; i++) if (index(path "/", layers[i] "/") == 1) return i
        return 0
    }
    {
        split($0, parts, ":")
        file = parts[1]; line = parts[2]
        match($0, /"[^"]+"/)
        target = substr($0, RSTART + 1, RLENGTH - 2)
        if (rank(target) > rank(file)) {
            printf "layering: %s:%s includes \"%s\", which is above %s\n", file, line, target, layers[rank(file)] > "/dev/stderr"
            failed = 1
        }
    }
    END { if (failed) exit 1; print "layering: every include reaches down" }
'
