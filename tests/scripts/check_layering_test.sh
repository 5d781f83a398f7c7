#!/bin/sh
# The layering check passes a tree whose includes reach down and fails, naming
# the file and the include, once a lower folder includes a higher one.
set -eu
script="$1/scripts/check-layering.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/engine/core" "$tree/game/data" "$tree/game/flow" "$tree/app"
echo '#include "engine/core/Object.h"' > "$tree/game/data/Wallet.cpp"
echo '#include "game/data/Wallet.h"' > "$tree/game/flow/Menu.cpp"
echo '#include "game/flow/Menu.h"' > "$tree/app/main.cpp"
"$script" "$tree" >/dev/null

for upward in 'engine/core/Object.cpp:game/core/Keys.h' 'game/data/Wallet.cpp:game/ui/UICoinEffect.h' \
              'game/flow/Menu.cpp:app/Script.h'; do
    file="${upward%%:*}"
    include="${upward#*:}"
    cp "$tree/$file" "$tree/$file.bak" 2>/dev/null || : > "$tree/$file.bak"
    printf '#include "%s"\n' "$include" >> "$tree/$file"
    if out=$("$script" "$tree" 2>&1); then
        echo "FAIL: $file including $include passed" >&2
        exit 1
    fi
    echo "$out" | grep -q "$file:.*\"$include\"" || { echo "FAIL: unnamed: $out" >&2; exit 1; }
    mv "$tree/$file.bak" "$tree/$file"
done
echo "ok"
