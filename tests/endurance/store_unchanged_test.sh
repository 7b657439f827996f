#!/bin/sh
# The store is written only when a value changed: after a run that reached checkpoints, a
# second run that only starts at the stored checkpoint and stands there leaves the file as
# it was (SQLite bumps a change counter in the file at every write).
# Arguments: the dipflux binary, the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefs="$work/prefs.sqlite"
"$game" --headless --data "$data" --prefs "$prefs" --replay "$data/Replays/solution.replay" >/dev/null 2>&1
[ -f "$prefs" ] || { echo "the first run wrote no store"; exit 1; }
cp "$prefs" "$work/before.sqlite"
"$game" --headless --data "$data" --prefs "$prefs" --frames 60 >/dev/null 2>&1
cmp -s "$prefs" "$work/before.sqlite" || { echo "a run that changed nothing rewrote the store"; exit 1; }
