#!/bin/sh
# The level editor through the binary, by replays of keys: a chunk painted from an empty
# one (ground, a gem trail, a checkpoint, the end cannon, world B spikes, a switch wired
# to a door) and saved into the player's own level folder; the level tool checks it and
# its picture; a second replay plays it with --levels to the end cannon without a death;
# an undo after the save gives back the document before the last edit exactly; play from
# the editor comes back to it on R; a shipped chunk opened with --edit is saved as a new
# user level and the shipped file is left alone; a chunk added to the level; Prove finds the level playable (and a
# cancelled proof leaves nothing).
# Usage: editor_run_test.sh DIPFLUX DIPFLUX_LEVEL DATA_DIR FIXTURES
set -eu
game="$1"
tool="$2"
data="$3"
fixtures="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
level="$work/data/Quillet/Dip Flux/levels/my-level"
edit() {  # REPLAY [more options]: a fresh per-user folder, the replay, its stats
    rm -rf "$work/data"
    replay="$1"
    shift
    "$game" --headless --data "$data" --replay "$fixtures/$replay" --stats "$@" 2>"$work/log"
}

edit before-wire.replay >/dev/null
cp "$level/my-level-1.xml" "$work/before-wire.xml"

out=$(edit make-level.replay)
echo "$out" | grep -q '"scene":"Editor"' || fail "the run stays in the editor: $out"
grep -q 'editor: saved my-level/my-level-1.xml' "$work/log" || fail "no save in the log: $(tail -5 "$work/log")"
"$tool" check "$level" || fail "the saved level does not pass the check"
"$tool" sketch --check "$level/my-level-1.xml" || fail "the saved picture does not compile to its layers"
grep -q '<conn sx="10" sy="7" mx="17" my="0"/>' "$level/my-level-1.xml" || fail "no wire saved"
if cmp -s "$level/my-level-1.xml" "$work/before-wire.xml"; then fail "the wire changed nothing"; fi
cp -r "$level" "$work/saved"

out=$("$game" --headless --data "$data" --levels "$work/saved" --replay "$fixtures/play-level.replay" --stats 2>/dev/null)
echo "$out" | grep -q '"ended":true' || fail "the saved level is not played to its end cannon: $out"
echo "$out" | grep -q '"deaths":0,' || fail "a death on the way: $out"
echo "$out" | grep -q '"gemsTaken":5,' || fail "the gem trail is not taken: $out"

edit undo-after-save.replay >/dev/null
cmp "$level/my-level-1.xml" "$work/before-wire.xml" || fail "undo after a save does not give back the earlier document"

rm -rf "$work/data"
mkdir -p "$work/data/Quillet/Dip Flux/levels"
cp -r "$work/saved" "$level"
out=$("$game" --headless --data "$data" --edit "$level/my-level-1.xml" --replay "$fixtures/play-and-return.replay" --stats 2>"$work/log")
echo "$out" | grep -q '"scene":"Editor"' || fail "R in the game does not come back to the editor: $out"
grep -q 'TRANSITION TO: Main' "$work/log" || fail "play did not start: $(grep -i editor "$work/log" | tail -3)"

# Prove in the background: the pocket check and the route finder on the saved level;
# and a proof cancelled at once leaves no result.
printf 'dipflux-replay 2\nseed 1\nscene Editor\nframe 10 key F4\nframe 11 key F4\nend 20\n' > "$work/cancel.replay"
"$game" --headless --data "$data" --edit "$level/my-level-1.xml" --replay "$work/cancel.replay" 2>"$work/log" >/dev/null
grep -q 'editor: proof cancelled' "$work/log" || fail "the proof is not cancelled: $(grep editor: "$work/log")"
[ ! -f "$level/proof.txt" ] || fail "a cancelled proof left a result"
printf 'dipflux-replay 2\nseed 1\nscene Editor\nframe 10 key F4\nend 12000\n' > "$work/prove.replay"
"$game" --headless --data "$data" --edit "$level/my-level-1.xml" --replay "$work/prove.replay" 2>"$work/log" >/dev/null
grep -q 'editor: proven: end reached past 1 checkpoint, no pocket' "$work/log" || fail "not proven: $(grep editor: "$work/log")"
grep -q '^proven: ' "$level/proof.txt" || fail "the proof is not kept with the level"

# Insert adds a chunk after this one and goes to it; "," goes back.
printf 'dipflux-replay 2\nseed 1\nscene Editor\nframe 10 key Insert\nframe 12 key ,\nframe 14 key .\nend 20\n' > "$work/chunks.replay"
"$game" --headless --data "$data" --edit "$level/my-level-1.xml" --replay "$work/chunks.replay" 2>"$work/log" >/dev/null
grep -q 'editor: new chunk my-level-2' "$work/log" || fail "no chunk added: $(grep editor: "$work/log")"
[ "$(cat "$level/chunk-list.txt")" = "$(printf 'my-level-1\nmy-level-2')" ] || fail "the chunk list: $(cat "$level/chunk-list.txt")"
"$tool" check "$level" || fail "the two-chunk level does not pass the check"

# Without an end cannon the proof fails at once and says why; the result is kept.
sed 's/EndCannon/-/' "$work/saved/my-level-1.xml" > "$level/my-level-1.xml"
printf 'dipflux-replay 2\nseed 1\nscene Editor\nframe 10 key F4\nend 400\n' > "$work/no-end.replay"
"$game" --headless --data "$data" --edit "$level/my-level-1.xml" --replay "$work/no-end.replay" 2>"$work/log" >/dev/null
grep -q 'editor: not proven: the level has no end cannon to reach' "$work/log" || fail "no end cannon, yet: $(grep editor: "$work/log")"
grep -q '^not proven: ' "$level/proof.txt" || fail "the failed proof is not kept with the level"

shipped="$data/Levels/chunks/c28.xml"
sum=$(cksum < "$shipped")
printf 'dipflux-replay 2\nseed 1\nscene Editor\nframe 10 key Space\nframe 12 key F5\nend 20\n' > "$work/save.replay"
rm -rf "$work/data"
"$game" --headless --data "$data" --edit "$shipped" --replay "$work/save.replay" 2>"$work/log" >/dev/null
[ "$(cksum < "$shipped")" = "$sum" ] || fail "the shipped chunk was written"
[ -f "$work/data/Quillet/Dip Flux/levels/c28/c28-1.xml" ] || fail "the edit is not saved as a user level: $(grep editor "$work/log")"
"$tool" check "$work/data/Quillet/Dip Flux/levels/c28" || fail "the re-saved shipped chunk does not pass the check"
echo ok
