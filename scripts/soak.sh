#!/usr/bin/env bash
# Kill soak: plays the game headless N times on one data folder and ends each
# run with SIGKILL at a random moment: in the foreground, or the moment the
# app goes to the background (how a phone ends apps) or comes back from it
# (no frames run in the background, so it lasts no longer). After each kill
# the store must pass SQLite's integrity check and nothing the run had shown
# may have gone backwards: the balance covers the coins the wallet counted,
# and every win, skin, setting and balance the trace shows committed is still
# stored.
#
#   scripts/soak.sh [N] [BUILD_DIR]    N defaults to 30, BUILD_DIR to build
# Prints "P passed, F failed"; exits 1 on any failure.
set -u
cd "$(dirname "$0")/.."
runs=${1:-30}
game=${2:-build}/whiskerby
[ -x "$game" ] || { echo "soak: no $game; build first" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "soak: needs the sqlite3 program (scripts/install-deps.sh)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/whiskerby-soak-XXXXXX")
trap '[ -n "${SOAK_KEEP:-}" ] || rm -rf "$work"' EXIT
data=$work/data
passed=0
failed=0
early=0

stored() { sqlite3 -readonly "$data/save.db" "SELECT value FROM entries WHERE key = '$1'" 2>/dev/null; }

# Keys whose stored value may only grow, and keys that must read exactly as
# last committed.
growing='^(CoinNum|UseLevelMaxKey|WinLevelKey[0-9]+|.*IsCollected|.*IsActived)$'
exact='^(SoundEnable|MusicEnable|VibrateEnable|RateKey|SkinCat.*|SkinHouse)$'

# The skin catalogue's level track: the first win of these levels fills the
# skin bar and opens the skin suggestion; from level 8, every fifth level's
# first start suggests a skin passed. The soak declines them all.
unlocks=" 4 7 10 14 18 23 28 33 38 "
decline='{"wait":2.1,"tap":"ButtonLoseIt"},'

# Level $1 (its number) from its start to the coins, without the
# multiplier; in some, the test-app coin button adds coins during play.
level() {
    local n=$1
    if (( n >= 8 && n % 5 == 3 )) && [ -z "$(stored "SkinSuggestLevel_$n")" ]; then
        printf '%s' '{"until":"UISkinSuggestPopup","timeout":15},{"until":"af_level_played","timeout":15},'"$decline"
    else
        printf '%s' '{"until":"af_level_played","timeout":15},'
    fi
    (( RANDOM % 2 )) && printf '%s' '{"wait":0.5,"tap":"ButtonAddCoinTest"},'
    printf '%s' '{"wait":1.5,"solve":true},{"until":"BeforeWinEvent","timeout":30},{"until":"WinFailPopup","timeout":6},'
    if [ -z "$(stored "WinLevelKey$n")" ]; then
        [[ $unlocks == *" $n "* ]] && printf '%s' '{"until":"UISkinSuggestPopup","timeout":6},'"$decline"
        # The rating prompt, offered at the first win of level 6.
        (( n == 6 )) &&
            printf '%s' '{"until":"ratingPopup","timeout":3},{"wait":1,"tap":"ButtonCloseRating"},'
    fi
    # The coin button grows in after the skin bar.
    printf '%s' '{"wait":2.5,"tap":"transGetNormalCoinButton"},'
}

# A player who has not reached level 2 starts in the first level, others in the lobby.
returning() { (( $(stored UseLevelMaxKey) + 0 > 1 )); }

# The settings toggle of sound, from the lobby.
settings() {
    local item=soundItem
    [ "$(stored SoundEnable)" = 0 ] && item=soundItemOff
    returning || printf '%s' '{"until":"af_level_played","timeout":15},{"wait":1,"tap":"ButtonGamePlayBack"},
{"until":"UILevelsPopup","timeout":3},{"wait":1,"tap":"buttonClose"},'
    printf '%s' '{"wait":3,"tap":"ButtonSettingGO"},
{"until":"SettingPanel","timeout":2},{"wait":1,"tap":"'$item'"},{"wait":0.5,"tap":"ButtonSettingGO"},'
}

write_script() {
    local background=$1 actions='{"until":"StartGamePlayEvent","timeout":10},'
    if (( RANDOM % 5 == 0 )); then
        actions+=$(settings)
    else
        returning && actions+='{"wait":3,"tap":"ButtonPlayGO"},'
        # Play goes on from the furthest level started, or the one after it once won.
        local n=$(( $(stored UseLevelMaxKey) + 0 ))
        (( n < 1 )) && n=1
        [ -n "$(stored "WinLevelKey$n")" ] && n=$(( n + 1 ))
        for (( i = 0; i <= RANDOM % 3; ++i, ++n )); do actions+=$(level "$n"); done
    fi
    if (( background )); then
        # No frames run in the background, so the run comes back to live on.
        actions+='{"wait":0.5,"app":"background"},{"wait":1,"app":"foreground"},{"wait":600,"quit":true}'
    else
        actions+='{"wait":600,"quit":true}'
    fi
    printf '{"actions":[%s]}\n' "$actions" >"$work/script.json"
}

# Starts the game and kills it; the run is "early" when it ended by itself.
run_and_kill() {
    local background=$1 trace=$work/trace.jsonl
    "$game" --game --headless --test-app --script "$work/script.json" --data-dir "$data" --trace "$trace" \
        --max-seconds 900 >"$work/out.txt" 2>&1 &
    local pid=$!
    if (( background )); then
        until grep -q '"kind":"app","state":"background"' "$trace" 2>/dev/null || ! kill -0 $pid 2>/dev/null; do :; done
    else
        sleep "0.$(printf '%03d' $(( RANDOM % 1000 )))"
    fi
    kill -KILL $pid 2>/dev/null || early=$((early + 1))
    wait $pid 2>/dev/null
    touch "$trace"  # a run killed before it opened its trace had shown nothing
}

# Balance before the run, plus the coins the wallet reported earned in it.
coins_counted() {
    local before=$1 earned
    earned=$(grep -o '"af_currency_earn","params":{[^}]*"item_value":"[0-9]*"' "$work/trace.jsonl" |
        grep -o '[0-9]*"$' | tr -d '"' | awk '{ s += $1 } END { print s + 0 }')
    echo $(( before + earned ))
}

# Every problem with the store after a run, one a line; none when it is sound.
check() {
    local coinsBefore=$1 snapshot=$2 db=$data/save.db
    [ -f "$db" ] || return 0
    local integrity
    integrity=$(sqlite3 "$db" 'PRAGMA integrity_check' 2>&1)
    [ "$integrity" = ok ] || { echo "integrity check: $integrity"; return; }
    local coins
    coins=$(stored CoinNum)
    local counted
    counted=$(coins_counted "$coinsBefore")
    (( ${coins:-0} >= counted )) || echo "coins: stored ${coins:-none}, the run had counted $counted"
    # The last committed value of each key, as the trace shows it.
    sed -n 's/.*"kind":"store","key":"\([^"]*\)","value":"\{0,1\}\([^"]*\)"\{0,1\}}$/\1 \2/p' "$work/trace.jsonl" |
        awk '{ last[$1] = $2 } END { for (k in last) print k, last[k] }' >"$work/committed.txt"
    cat "$snapshot" >>"$work/committed.txt"  # what the run started from counts too
    local key value now
    while read -r key value; do
        now=$(stored "$key")
        if [[ $key =~ $growing ]]; then
            (( ${now:-0} >= value )) || echo "$key: stored ${now:-none}, had been $value"
        elif [[ $key =~ $exact ]]; then
            [ "$now" = "$value" ] || echo "$key: stored ${now:-none}, had been $value"
        fi
    done < <(awk '!seen[$1]++' "$work/committed.txt")
}

for (( n = 1; n <= runs; ++n )); do
    # A fresh player before the last level is reached, so every run can play on.
    (( $(stored UseLevelMaxKey || true) + 0 >= 12 )) && rm -rf "$data"
    snapshot=$work/before.txt
    : >"$snapshot"
    [ -f "$data/save.db" ] && sqlite3 -readonly -separator ' ' "$data/save.db" 'SELECT key, value FROM entries' |
        grep -E "^(CoinNum|UseLevelMaxKey|WinLevelKey[0-9]+|[A-Za-z]*IsCollected|[A-Za-z]*IsActived) " >"$snapshot"
    coinsBefore=$(stored CoinNum 2>/dev/null)
    background=$(( RANDOM % 2 ))
    write_script $background
    rm -f "$work/trace.jsonl"
    run_and_kill $background
    problems=$(check "${coinsBefore:-0}" "$snapshot")
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "run $n ($( (( background )) && echo background || echo foreground) kill):" >&2
        echo "$problems" | sed 's/^/  /' >&2
        cp "$work/trace.jsonl" "${TMPDIR:-/tmp}/whiskerby-soak-failed-$n.jsonl" 2>/dev/null
    fi
done

(( early )) && echo "($early of $runs runs ended before their kill and were checked all the same)" >&2
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
