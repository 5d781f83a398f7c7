#!/bin/sh
# Builds the game and its perf probe, then prints one report of ratios, each
# measured in this run against a bare SDL program on the same renderer, so
# reports from different machines compare:
#   frame ratio            busiest level's uncapped frame / bare clear+present frame (median of 5 interleaved pairs)
#   idle ratio             CPU of the game left alone / CPU of a bare 60 fps loop, same window size
#   hidden cpu             CPU of the game with its window unmapped
#   sim speed              simulated seconds per wall second of headless level attempts, warm (as a solver runs them)
#   allocations per frame  in a steady frame of the busiest level (the median frame), and the mean
#   memory ratio           peak memory of the busiest level / the bare program
# Usage: scripts/perf.sh [build-dir]   (runs itself under Xvfb when there is no display)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
level=3           # the busiest shipped level: three cats running
frames=300
width=1080 height=1920
idle_seconds=10

if [ -z "${DISPLAY:-}" ] && [ -z "${PERF_UNDER_XVFB:-}" ]; then
    PERF_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x2000x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

if [ ! -f "$build/CMakeCache.txt" ]; then
    (cd "$root" && cmake --preset default >/dev/null)
fi
cmake --build "$build" -j 4 --target whiskerby perf_probe >/dev/null

probe=$build/bench/perf_probe
game=$build/whiskerby
work=$(mktemp -d)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

field() { # field NAME LINE: the value after NAME in a "key value" line
    echo "$2" | awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Frame: bare and level alternate, so drift of the machine hits both alike.
ratios= peak_bare=0 peak_level=0
# Five pairs: a single frame time on a shared machine swings by a fifth.
for pair in 1 2 3 4 5; do
    bare=$("$probe" bare $frames $width $height)
    lvl=$("$probe" level $level $frames $width $height)
    ratios="$ratios $(ratio "$(field frame_us "$lvl")" "$(field frame_us "$bare")")"
    peak_bare=$(field peak_kb "$bare")
    peak_level=$(field peak_kb "$lvl")
done
# shellcheck disable=SC2086
frame_ratio=$(median $ratios)

# Idle and hidden: the real game in a window of its default size, left alone.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_percent() { # cpu_percent PID SECONDS
    a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
    awk -v a="$a" -v b="$b" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / s }'
}
HOME=$work XDG_CONFIG_HOME=$work/config "$game" --game --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
sleep 8  # loading and the first screen's intro
game_idle=$(cpu_percent "$game_pid" $idle_seconds)
window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1 || true)
if [ -n "$window" ]; then
    xdotool windowunmap "$window"
    sleep 1
    hidden=$(cpu_percent "$game_pid" 5)
else
    hidden="n/a (no window found)"
fi
kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
game_pid=
bare_idle=$(field cpu_percent "$("$probe" idle $idle_seconds 450 800)")

sim=$("$probe" sim)
speed() { awk -v s="$(field "$1_simulated_s" "$sim")" -v w="$(field "$1_wall_s" "$sim")" 'BEGIN { printf "%.0f", s / w }'; }
sim_speed=$(speed warm)
sim_cold=$(speed cold)
allocs=$("$probe" allocs $level $frames)

echo "frame ratio: $frame_ratio   (level $level vs bare, ${width}x$height, pairs:$ratios)"
echo "idle ratio: $(ratio "$game_idle" "$bare_idle")   (game $game_idle% vs bare $bare_idle% CPU)"
echo "hidden cpu: $hidden%"
echo "sim speed: $sim_speed x real time   (repeated attempts; the first round, reading the content: $sim_cold x)"
echo "allocations per frame: $(field steady "$allocs")   (a steady frame; the mean over $frames frames, arrivals and restarts included: $(field mean "$allocs"))"
echo "memory ratio: $(ratio "$peak_level" "$peak_bare")   ($peak_level kB vs $peak_bare kB peak)"
