#!/bin/sh
# The game speed assist measured through the binary in a window (paced frames; run it
# under Xvfb where there is no display): the same frames of the first checkpoint's replay
# at 100 % and at 50 % game speed, their wall seconds, the ratio and the state hashes.
# A figure for reports, not a timed test. Arguments: the dipflux binary, the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --windowed --mute --data "$data" --prefs "$work/p$1.sqlite" --replay "$data/Replays/from-c00.replay" \
    --frames 150 --game-speed "$1" --stats 2>/dev/null; }
field() { sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"; }
full=$(run 100)
half=$(run 50)
echo "100%: $(echo "$full" | field seconds) s, stateHash $(echo "$full" | field stateHash)"
echo " 50%: $(echo "$half" | field seconds) s, stateHash $(echo "$half" | field stateHash)"
awk -v a="$(echo "$half" | field seconds)" -v b="$(echo "$full" | field seconds)" 'BEGIN { printf "ratio %.2f\n", a / b }'
