#!/bin/bash
# The store under SIGKILL, through the game binary: the game plays the solution replay
# against a store file (--prefs) and is killed at a random moment, again and again. After
# each kill the file passes SQLite's integrity check, the game starts on it, and the
# unlocked checkpoints it holds never become fewer.
# Arguments: the dipflux binary, the data folder, the number of kills, a seed.
set -eu
game="$1"
data="$2"
kills="${3:-20}"
RANDOM="${4:-1}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefs="$work/prefs.sqlite"
unlocked() {
    [ -f "$prefs" ] || { echo 0; return; }
    sqlite3 "$prefs" "SELECT count(*) FROM prefs WHERE key LIKE 'checkpoint:%' AND value = 1;"
}

# One whole run first: how long a run lasts, so the kills fall anywhere inside one.
start=$(date +%s%N)
"$game" --headless --data "$data" --prefs "$prefs" --replay "$data/Replays/solution.replay" >/dev/null 2>&1
runMicros=$((($(date +%s%N) - start) / 1000))
rm -f "$prefs"
before=0
for ((i = 1; i <= kills; i++)); do
    "$game" --headless --data "$data" --prefs "$prefs" --replay "$data/Replays/solution.replay" \
        >/dev/null 2>&1 &
    pid=$!
    wait_us=$(((RANDOM * 32768 + RANDOM) % (runMicros + 1)))
    sleep "$(printf '%d.%06d' $((wait_us / 1000000)) $((wait_us % 1000000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -f "$prefs" ]; then
        check=$(sqlite3 "$prefs" "PRAGMA integrity_check;" 2>&1)
        [ "$check" = "ok" ] || { echo "kill $i after ${wait_us} us: integrity check says: $check"; exit 1; }
    fi
    now=$(unlocked)
    [ "$now" -ge "$before" ] || { echo "kill $i after ${wait_us} us: unlocked checkpoints fell from $before to $now"; exit 1; }
    before=$now
    "$game" --headless --data "$data" --prefs "$prefs" --frames 1 >/dev/null 2>"$work/log" ||
        { echo "kill $i after ${wait_us} us: the game does not start on the store"; cat "$work/log"; exit 1; }
    ls "$work" | grep -q corrupt && { echo "kill $i: the store was moved aside as unreadable"; exit 1; }
    after=$(unlocked)
    [ "$after" -ge "$now" ] || { echo "kill $i: starting the game lost checkpoints ($now to $after)"; exit 1; }
    before=$after
done
[ "$before" -ge 2 ] || { echo "no run lived long enough to unlock a checkpoint (runs of $runMicros us)"; exit 1; }
echo "$kills kills (runs of $runMicros us): integrity ok, the game started each time, $before checkpoints kept"
