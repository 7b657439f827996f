#!/bin/sh
# The title's exit question through the binary, under replays of keys and clicks: Escape
# asks; the quit button ends the run at once with status 0 and the store written, the stay
# button leaves the title running to the replay's end.
# Arguments: the dipflux binary and the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The panel's buttons sit 30 units left and right of the view's centre, 4 below it; a
# replay's click is in view units from the top left corner (427 x 240).
ask() {
    printf 'dipflux-replay 2\nseed 5\nscene Title\nframe 5 key Escape\nframe 20 click %s 124\nend 200\n' "$1" \
        >"$work/$2.replay"
    "$game" --headless --data "$data" --prefs "$work/$2.sqlite" --replay "$work/$2.replay" --stats 2>"$work/$2.err"
}

out=$(ask 183.5 quit) || { echo "quitting failed with status $?"; cat "$work/quit.err"; exit 1; }
echo "$out" | grep -q '"frames":2[0-9],' || { echo "the run did not end at the quit button: $out"; exit 1; }
grep -q 'exit question: asked' "$work/quit.err" || { echo "Escape asked nothing"; exit 1; }
grep -q 'exit question: quit' "$work/quit.err" || { echo "no quit in the log"; exit 1; }
[ -s "$work/quit.sqlite" ] || { echo "the store was not written"; exit 1; }

out=$(ask 243.5 stay) || { echo "staying failed with status $?"; exit 1; }
echo "$out" | grep -q '"frames":200,' || { echo "the run did not go on to its end: $out"; exit 1; }
grep -q 'exit question: stay' "$work/stay.err" || { echo "no stay in the log"; exit 1; }
echo "$out" | grep -q '"scene":"Title"' || { echo "not on the title after staying: $out"; exit 1; }
