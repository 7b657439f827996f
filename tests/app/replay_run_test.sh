#!/bin/sh
# End-to-end runs of the game binary: the same seed gives the same state hash, a recorded
# run replays to the same hash, a replay of the game does not depend on stored progress,
# and a bad replay stops the game before it starts.
# Arguments: the dipflux binary and the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --data "$data" --prefs "$work/prefs.sqlite" --scene physics-demo "$@" 2>"$work/log"; }
hash() { sed -n 's/.*"stateHash":"\([0-9a-f]*\)".*/\1/p'; }

first=$(run --seed 99 --frames 45 --stats --record "$work/run.replay" | hash)
second=$(run --seed 99 --frames 45 --stats | hash)
[ -n "$first" ] || { echo "no stateHash in the stats"; exit 1; }
[ "$first" = "$second" ] || { echo "same seed, different hashes: $first $second"; exit 1; }
grep -q '^end 45$' "$work/run.replay" || { echo "the recording has no end 45"; cat "$work/run.replay"; exit 1; }
grep -q '^seed 99$' "$work/run.replay" || { echo "the recording lost its seed"; exit 1; }

replayed=$(run --replay "$work/run.replay" --stats)
echo "$replayed" | grep -q '"frames":45,' || { echo "the replay did not stop at its end: $replayed"; exit 1; }
[ "$(echo "$replayed" | hash)" = "$first" ] || { echo "the replay gave another hash"; exit 1; }

# The solution replay twice against the player's own store: the first run reaches later
# checkpoints and the ending, which must not change where the second one starts.
solution() { XDG_DATA_HOME="$work/user" "$game" --headless --data "$data" --replay "$data/Replays/solution.replay" --stats 2>/dev/null; }
stats=$(solution)
echo "$stats" | grep -q '"deaths":0,' && echo "$stats" | grep -q '"ended":true' ||
    { echo "the solution replay did not reach the end cannon without a death: $stats"; exit 1; }
one=$(echo "$stats" | hash)
two=$(solution | hash)
[ -n "$one" ] && [ "$one" = "$two" ] || { echo "the solution replay depends on stored progress: $one $two"; exit 1; }

printf 'dipflux-replay 1\nseed 1\nframe 7 UPWARDS\nend 10\n' > "$work/bad.replay"
status=0
"$game" --headless --data "$data" --replay "$work/bad.replay" --stats >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || { echo "bad replay: exit status $status, not 2"; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "bad replay: not one line"; cat "$work/err"; exit 1; }
grep -q 'line 3' "$work/err" || { echo "bad replay: no line number"; cat "$work/err"; exit 1; }
[ ! -s "$work/out" ] || { echo "bad replay: the game started"; exit 1; }
echo ok
