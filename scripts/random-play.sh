#!/usr/bin/env bash
# Random play: N whole games of random taps (at screen points and on the
# named buttons of the screens), drags, back keys, trips to the background,
# network changes and solves, each played headless by the given build. Meant
# for a sanitizer build: a run fails only when the program crashes, aborts,
# reports a sanitizer error or hangs. A tap on an object not on screen, an
# "until" that saw nothing or a run past its game time are what random
# scripts do, and end the run normally.
#
#   scripts/random-play.sh BUILD_DIR [N] [SEED]    N defaults to 5, SEED to the clock
# The same SEED writes the same scripts; a failure prints both, and its
# script and output are kept. RANDOM_PLAY_KEEP=1 keeps them all. Exits 1 on
# any failure.
set -u
[ $# -ge 1 ] || { echo "usage: scripts/random-play.sh BUILD_DIR [N] [SEED]" >&2; exit 2; }
game=$(realpath -m "$1")/whiskerby
cd "$(dirname "$0")/.." || exit 2
runs=${2:-5}
seed=${3:-$(( $(date +%s) % 1000000 ))}
[ -x "$game" ] || { echo "random-play: no $game; build first" >&2; exit 2; }

# Game time per run (the first level is up after about 8 s); past it the run
# ends with its own exit code.
gameSeconds=22
wallSeconds=75  # a run still going after this much real time has hung
work=$(mktemp -d "${TMPDIR:-/tmp}/whiskerby-random-play-XXXXXX")
keep=${RANDOM_PLAY_KEEP:-0}
trap '(( keep )) || rm -rf "$work"' EXIT

# The buttons and toggles of the screens; most are not on screen at any one
# moment, and a tap on one of those ends the run early by design, as does a
# solve outside a level; both are kept rare so most games play on.
mapfile -t buttons < <(grep -ho '"name": *"[^"]*"' content/ui/*.json | sed 's/.*"\([^"]*\)"$/\1/' |
    grep -E '^(Button|button|trans|rect)|Item(Off)?$' | sort -u)

# Width and height of the headless screen, in pixels; origin bottom-left.
screenW=1080
screenH=1920

# Helpers set REPLY rather than print, so no subshell draws from its own
# copy of RANDOM and the seed alone decides the script.
point() { REPLY="[$(( RANDOM % screenW )),$(( RANDOM % screenH ))]"; }
tenths() { tenth=$(( RANDOM % $1 )); REPLY=$(( tenth / 10 )).$(( tenth % 10 )); }

# Appends one random action, with its wait, to `actions`; `used` counts the
# tenths of a second waited, which leaves the start of the game and the
# time actions take within its game time.
action() {
    local roll wait
    tenths 20
    wait=$REPLY used=$(( used + tenth ))
    roll=$(( RANDOM % 100 ))
    actions+=",{\"wait\":$wait,"
    if (( roll < 35 )); then
        point
        actions+="\"drag\":{\"points\":[$REPLY],\"seconds\":0.1,\"space\":\"screen\"}}"
    elif (( roll < 55 )); then
        local points n
        point
        points=$REPLY
        for (( n = RANDOM % 4; n > 0; --n )); do point; points+=,$REPLY; done
        tenths 20
        used=$(( used + tenth ))
        actions+="\"drag\":{\"points\":[$points],\"seconds\":$REPLY,\"space\":\"screen\"}}"
    elif (( roll < 63 )); then
        actions+="\"tap\":\"${buttons[RANDOM % ${#buttons[@]}]}\"}"
    elif (( roll < 70 )); then
        actions+='"key":"Escape"}'
    elif (( roll < 78 )); then
        # Pointer actions need the app on screen, so it comes back at once.
        tenths 20
        used=$(( used + tenth ))
        actions+="\"app\":\"background\"},{\"wait\":$REPLY,\"app\":\"foreground\"}"
    elif (( roll < 85 )); then
        (( RANDOM % 2 )) && actions+='"online":true}' || actions+='"online":false}'
    else
        actions+='"solve":true}'
    fi
}

write_script() {
    # A new player starts in the first level, so a game begins with one.
    local actions='{"until":"af_level_played","timeout":15}' used=0 tenth
    while (( used < 90 )); do action; done
    printf '{"actions":[%s,{"wait":1,"quit":true}]}\n' "$actions" >"$1"
}

# Prints why the run failed; nothing when it ended as a script run may.
verdict() {
    local status=$1 out=$2
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$out"; then
        echo "sanitizer report"
    elif (( status == 124 )); then
        echo "hung: still running after ${wallSeconds} s"
    elif (( status > 128 )); then
        echo "killed by signal $(( status - 128 ))"
    elif (( status == 2 )); then
        echo "the game rejected the generated script (exit 2)"
    elif (( status != 0 && status != 1 && status != 3 && status != 4 )); then
        echo "unexpected exit code $status"
    fi
}

RANDOM=$seed
echo "random-play: seed $seed, $runs games on $game, scripts in $work"
failed=0
endings=()
for (( n = 1; n <= runs; ++n )); do
    script=$work/game-$n.json out=$work/game-$n.txt data=$work/data-$n
    write_script "$script"
    timeout -k 5 "$wallSeconds" "$game" --game --headless --test-app --script "$script" --data-dir "$data" \
        --max-seconds "$gameSeconds" >"$out" 2>&1
    status=$?
    endings[status]=$(( ${endings[status]:-0} + 1 ))
    problem=$(verdict $status "$out")
    rm -rf "$data"
    if [ -n "$problem" ]; then
        failed=$((failed + 1))
        keep=1
        echo "game $n of seed $seed: $problem; script $script, output $out" >&2
        grep -m 5 -E 'ERROR:|runtime error:|#[0-4] ' "$out" | sed 's/^/  /' >&2
    fi
done
for code in "${!endings[@]}"; do printf 'exit %s: %s games; ' "$code" "${endings[code]}"; done
echo
echo "$(( runs - failed )) passed, $failed failed (seed $seed)"
(( failed == 0 ))
