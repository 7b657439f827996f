#!/bin/sh
# A short endurance run: the soak program plays seeded random input through the game
# (no crash, resident memory flat after the warm-up), and the game binary, replaying the
# same input, ends in the same state hash.
# Arguments: the soak program, the dipflux binary, the data folder, frames, seed, and the
# growth of resident memory allowed after the warm-up in KiB (the sanitizers' allocator
# keeps more of its own than the game does).
set -eu
soak="$1"
game="$2"
data="$3"
frames="${4:-3000}"
seed="${5:-7}"
slack="${6:-1024}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hash() { sed -n 's/.*"stateHash":"\([0-9a-f]*\)".*/\1/p'; }

report=$("$soak" --seed "$seed" --frames "$frames" --slack "$slack" --write-replay "$work/soak.replay" 2>"$work/log") ||
    { echo "the soak failed: $report"; cat "$work/log"; exit 1; }
echo "$report"
echo "$report" | grep -q "\"frames\":$frames," || { echo "the soak did not run its $frames frames"; exit 1; }
played=$("$game" --headless --data "$data" --replay "$work/soak.replay" --stats 2>/dev/null | hash)
[ -n "$played" ] && [ "$played" = "$(echo "$report" | hash)" ] ||
    { echo "the game binary replays the soak to another state: $played"; exit 1; }
