#!/bin/sh
# The assists through the binary: each switch stored when given and in force after a
# restart (said under "assists" in --stats), game speed leaving the game as it is, and
# invincibility carrying a replay that dies on to the next checkpoint with no death.
# Arguments: the dipflux binary, the data folder and the fixtures folder.
set -eu
game="$1"
data="$2"
fixtures="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --data "$data" --stats "$@" 2>"$work/log"; }
field() { sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"; }
assists() { sed -n 's/.*"assists":\({[^}]*}\).*/\1/p'; }
fail() { echo "$1"; cat "$work/log" | tail -5; exit 1; }

# Off by default: nothing under "assists", and the shipped replay's hash.
plain=$(run --replay "$data/Replays/from-c00.replay")
[ "$(echo "$plain" | assists)" = "{}" ] || fail "assists in force by default: $plain"

# Game speed slows the wall clock only: the same frames give the same game.
slow=$(run --replay "$data/Replays/from-c00.replay" --game-speed 50)
[ "$(echo "$slow" | field stateHash)" = "$(echo "$plain" | field stateHash)" ] || fail "game speed changed the game: $slow"
[ "$(echo "$slow" | assists)" = '{"gameSpeed":50}' ] || fail "game speed not reported: $slow"
# Reduced motion draws the view steadier and leaves the game as it is.
steady=$(run --replay "$data/Replays/from-c00.replay" --reduced-motion)
[ "$(echo "$steady" | field stateHash)" = "$(echo "$plain" | field stateHash)" ] || fail "reduced motion changed the game"

# Each switch is stored when given and read back by the next start of the same store.
run --prefs "$work/p.sqlite" --frames 5 --game-speed 70 --forgiving-input 4 --invincible --fixed-buttons --reduced-motion >/dev/null
again=$(run --prefs "$work/p.sqlite" --frames 5)
[ "$(echo "$again" | assists)" = '{"gameSpeed":70,"forgivingInput":4,"invincible":true,"fixedButtons":true,"reducedMotion":true}' ] ||
    fail "the switches were not stored: $again"

# A replay that dies at c01's spikes: twice without the assist, never with it, and on to c04.
dies=$(run --replay "$fixtures/spikes-unjumped.replay")
[ "$(echo "$dies" | field deaths)" = 2 ] || fail "the fixture should die twice: $dies"
lives=$(run --replay "$fixtures/spikes-unjumped.replay" --invincible)
[ "$(echo "$lives" | field deaths)" = 0 ] || fail "invincible, it died: $lives"
[ "$(echo "$lives" | field checkpointChunk)" = '"c04"' ] || fail "invincible, it did not reach c04: $lives"
# Invincible, a run earns no achievement, though its kills and gems still count.
run --replay "$data/Replays/from-c10.replay" >/dev/null
grep -q '^Achievement! BATS$' "$work/log" || fail "the bats route should earn BATS"
earned=$(run --replay "$data/Replays/from-c10.replay" --invincible)
! grep -q '^Achievement!' "$work/log" || fail "an invincible run earned: $(grep '^Achievement!' "$work/log")"
[ "$(echo "$earned" | sed -n 's/.*"bat":\([0-9]*\).*/\1/p')" -ge 10 ] || fail "the kills were not counted: $earned"
[ "$(echo "$earned" | field gemsTaken)" -gt 0 ] || fail "the gems were not counted: $earned"

# The stored option is not a replay's: the store of the last run says invincible, the
# replay does not, so it dies as recorded.
stored=$(run --prefs "$work/p.sqlite" --replay "$fixtures/spikes-unjumped.replay")
[ "$(echo "$stored" | field deaths)" = 2 ] || fail "a stored assist changed a replay: $stored"

# The fixed buttons drive a replay of their keys from c00 to c04: the very game of the
# shipped route's directions (the set-off from the pole, a jump key, is the way on alone,
# as the arrow in the facing's way is); without them the keys do nothing.
fixed=$(run --replay "$fixtures/fixed-buttons-c00.replay" --fixed-buttons)
[ "$(echo "$fixed" | field deaths)" = 0 ] && [ "$(echo "$fixed" | field checkpointChunk)" = '"c04"' ] ||
    fail "the fixed buttons did not reach c04: $fixed"
[ "$(echo "$fixed" | field stateHash)" = "$(echo "$plain" | field stateHash)" ] ||
    fail "the fixed buttons played another game than the directions"
unfixed=$(run --replay "$fixtures/fixed-buttons-c00.replay")
[ "$(echo "$unfixed" | field checkpointChunk)" = '"c00"' ] || fail "Z steered without the fixed buttons: $unfixed"

# Recorded with an assist, a replay names it in its header and plays the same game again.
recorded=$(run --prefs "$work/r.sqlite" --scene Main --seed 12345 --frames 300 --forgiving-input 3 --invincible \
    --game-speed 60 --record "$work/rec.replay")
replayed=$(run --replay "$work/rec.replay")
[ "$(echo "$replayed" | field stateHash)" = "$(echo "$recorded" | field stateHash)" ] ||
    fail "the recording played another game: $recorded / $replayed"
[ "$(echo "$replayed" | assists)" = '{"forgivingInput":3,"invincible":true}' ] || fail "header not in force: $replayed"
grep -q '^assist forgiving-input 3$' "$work/rec.replay" || fail "no forgiving-input line: $(cat "$work/rec.replay")"
grep -q '^assist invincible$' "$work/rec.replay" || fail "no invincible line"
grep -q '^# game speed 60%$' "$work/rec.replay" || fail "no game speed note"
echo ok
