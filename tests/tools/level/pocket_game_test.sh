#!/bin/sh
# A pocket the level tool reports is one in the game: in the deep pit fixture the character
# falls into the pit and stays there alive whatever it is told (a jump, a swap, a turn).
# Arguments: the dipflux-level binary, the dipflux binary, the data folder, the fixture.
set -eu
tool="$1"
game="$2"
data="$3"
pit="$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" check "$pit" | grep -q 'has a pocket in world A from cell (10,12) to (12,12)' ||
    { echo "the tool does not report the pit"; "$tool" check "$pit"; exit 1; }
for input in "" "frame 150 UP" "frame 150 DOWN" "frame 175 UP" "frame 175 DOWN" "frame 160 LEFT"; do
    printf 'dipflux-replay 1\nseed 5\nscene Main\nframe 2 RIGHT\n%s\nend 600\n' "$input" > "$work/try.replay"
    stats=$("$game" --headless --mute --data "$data" --test-level "$pit" --replay "$work/try.replay" --stats 2>/dev/null)
    echo "$stats" | grep -q '"deaths":0,' || { echo "$input: the character died: $stats"; exit 1; }
    # Still in the pit: its cells are x 160 to 208, and its floor five rows below the line.
    echo "$stats" | python3 -c '
import json, sys
p = json.load(sys.stdin)["player"]
sys.exit(0 if p and 160 <= p["x"] <= 208 and -90 < p["y"] < -70 and p["world"] == "A" else 1)' ||
        { echo "$input: the character left the pit: $stats"; exit 1; }
done
echo ok
