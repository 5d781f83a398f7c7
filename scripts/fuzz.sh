#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang-16 in build-fuzz and
# runs each for the given seconds (default 30) from its seed corpus and
# dictionary. The loaders' own complaints on stderr are silenced; libFuzzer's
# report is not. Fails on the first crash, leak or timeout, printing the input.
# Installs clang-16 itself when missing: the normal build needs only g++.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build-fuzz

missing=""
for p in clang-16 libclang-rt-16-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "Installing:$missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq >/dev/null
    # shellcheck disable=SC2086
    $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHISKERBY_FUZZ=ON \
    -DWHISKERBY_TESTS=OFF -DWHISKERBY_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz -j "${FUZZ_JOBS:-$(nproc)}"

# Crash reports name source lines.
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer" UBSAN_SYMBOLIZER_PATH="$symbolizer"

# The new inputs a run finds go to a scratch folder, so the seeds in the tree stay as written.
work="$build/runs"
status=0
for dir in tests/fuzz/*/; do
    name=$(basename "$dir")
    found="$work/$name/corpus"
    artifacts="$work/$name/artifacts/"
    rm -rf "$work/$name"
    mkdir -p "$found" "$artifacts"
    echo "fuzz_$name: ${seconds}s" >&2
    if "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -close_fd_mask=2 \
        -dict="$dir$name.dict" -artifact_prefix="$artifacts" "$found" "${dir}corpus" \
        >"$work/$name/log" 2>&1; then
        grep -E "stat::number_of_executed_units" "$work/$name/log" | sed "s/^/fuzz_$name: /" >&2
    else
        status=1
        tail -n 40 "$work/$name/log" >&2
        for input in "$artifacts"*; do
            [ -f "$input" ] || continue
            echo "fuzz_$name failed on $input:" >&2
            od -A d -t x1z -v "$input" | head -n 64 >&2
        done
    fi
done
exit $status
