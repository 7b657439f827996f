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

# A replay that starts at a later checkpoint: the game starts there (that checkpoint and the
# first unlocked); a game recorded from a store whose checkpoint is c04 gets the start line
# and replays to the same hash from fresh progress; one from the first checkpoint does not;
# a start that is no checkpoint chunk stops the game with the replay's line.
fresh() { "$game" --headless --data "$data" --replay "$1" --stats 2>/dev/null; }
store() { name="$1"; shift; "$game" --headless --data "$data" --prefs "$work/$name.sqlite" --stats "$@" 2>/dev/null; }
printf 'dipflux-replay 1\nseed 5\nscene Main\nstart c04\nend 30\n' > "$work/c04.replay"
fromc04=$(store c04 --replay "$work/c04.replay")
echo "$fromc04" | grep -q '"checkpointChunk":"c04","unlockedCheckpoints":2,' || { echo "start c04 did not start there: $fromc04"; exit 1; }
recorded=$(store c04 --seed 5 --frames 30 --record "$work/c04again.replay" | hash)
grep -q '^start c04$' "$work/c04again.replay" || { echo "the recording lost its start line"; cat "$work/c04again.replay"; exit 1; }
[ "$(fresh "$work/c04again.replay" | hash)" = "$recorded" ] || { echo "the recorded start replays differently"; exit 1; }
store c00 --seed 5 --frames 30 --record "$work/c00.replay" >/dev/null
! grep -q '^start' "$work/c00.replay" || { echo "a run from the first checkpoint recorded a start line"; exit 1; }
for name in c05 nowhere; do
    printf 'dipflux-replay 1\nseed 5\nscene Main\n\nstart %s\nend 30\n' "$name" > "$work/start.replay"
    status=0
    "$game" --headless --data "$data" --replay "$work/start.replay" --stats >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || { echo "start $name: exit status $status, not 2"; exit 1; }
    grep -q "^dipflux: $work/start.replay: line 5: " "$work/err" || { echo "start $name: no file:line error"; cat "$work/err"; exit 1; }
    [ ! -s "$work/out" ] || { echo "start $name: the game started"; exit 1; }
done
# The front end by replay: a plain run starts in the intro; a key there, a click on the
# title and Escape in the story bring the game, and --stats names the scene it ends in.
plain=$("$game" --headless --data "$data" --prefs "$work/front.sqlite" --frames 3 --stats 2>/dev/null)
echo "$plain" | grep -q '"scene":"Intro"' || { echo "a plain run does not start in the intro: $plain"; exit 1; }
printf 'dipflux-replay 2\nseed 3\nscene Intro\nframe 5 key Return\nframe 60 click 200 150\nframe 110 key Escape\nframe 160 RIGHT\nend 260\n' > "$work/front.replay"
front=$("$game" --headless --data "$data" --replay "$work/front.replay" --stats 2>/dev/null)
echo "$front" | grep -q '"scene":"Main"' || { echo "the front-end replay did not reach the game: $front"; exit 1; }
echo "$front" | grep -q '"state":"IDLE"' || { echo "the character does not walk: $front"; exit 1; }

printf 'dipflux-replay 1\nseed 1\nframe 7 UPWARDS\nend 10\n' > "$work/bad.replay"
status=0
"$game" --headless --data "$data" --replay "$work/bad.replay" --stats >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || { echo "bad replay: exit status $status, not 2"; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "bad replay: not one line"; cat "$work/err"; exit 1; }
grep -q 'line 3' "$work/err" || { echo "bad replay: no line number"; cat "$work/err"; exit 1; }
[ ! -s "$work/out" ] || { echo "bad replay: the game started"; exit 1; }
echo ok
