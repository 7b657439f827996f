#!/bin/sh
# The checkpoint browser through the binary, driven by a replay's keys and clicks: P pauses,
# a click on the pause panel's select button opens the browser at the current checkpoint
# (c04), a locked one (c06) does not play, and Return on the first checkpoint restarts there.
# Usage: checkpoint_browser_run_test.sh DIPFLUX DATA_DIR
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The pause panel's select button lies 56 units left of and 8 above the view's centre
# (213, 120 from the top-left corner of the 427 x 240 view).
cat >"$work/browse.replay" <<'REPLAY'
dipflux-replay 2
seed 3
scene Main
start c04
frame 5 key P
frame 25 click 157 112
frame 45 key Right
frame 47 key Return
frame 60 key Left
frame 70 key Left
frame 80 key Return
end 130
REPLAY
stats=$("$game" --headless --data "$data" --replay "$work/browse.replay" --stats 2>"$work/log")
grep -q 'restart at the checkpoint of chunk c00' "$work/log" || fail "no restart at c00: $(tail -5 "$work/log")"
[ "$(grep -c '^RESET' "$work/log")" = 1 ] || fail "the locked checkpoint c06 restarted the game"
echo "$stats" | grep -q '"checkpointChunk":"c00"' || fail "the game did not restart at c00: $stats"
echo "$stats" | grep -q '"deaths":0,' || fail "a death: $stats"
echo ok
