#!/bin/sh
# The game binary's replays as files to keep and share, and clips of them: a recording
# names the game and the level; one made with another level or version warns and still
# plays; --clip writes an animated PNG of exactly the frames asked.
# Arguments: the dipflux binary and the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }
hash() { sed -n 's/.*"stateHash":"\([0-9a-f]*\)".*/\1/p'; }
play() { "$game" --headless --data "$data" --stats "$@" 2>"$work/log"; }

# A recording names the version and the level; played back here it says nothing of either.
play --prefs "$work/a.sqlite" --frames 60 --seed 5 --record "$work/rec.replay" >/dev/null
version=$("$game" --version | cut -d' ' -f2)
grep -Eq "^game $version level [0-9a-f]{16}\$" "$work/rec.replay" || fail "the recording names no game and level: $(head -3 "$work/rec.replay")"
mine=$(play --replay "$work/rec.replay" | hash)
grep -q "warning" "$work/log" && fail "a replay made here warns: $(grep warning "$work/log")"

# Another level, another version: a warning each, and the game still plays the replay.
sed "s/^game .* level .*/game $version level 0123456789abcdef/" "$work/rec.replay" >"$work/other-level.replay"
[ "$(play --replay "$work/other-level.replay" | hash)" = "$mine" ] || fail "a replay of another level did not play"
grep -q "warning: replay .*other-level.replay: it was made with another level (0123456789abcdef" "$work/log" ||
    fail "no warning for another level: $(cat "$work/log" | tail -3)"
sed "s/^game [^ ]* /game 0.0.1 /" "$work/rec.replay" >"$work/old-game.replay"
play --replay "$work/old-game.replay" >/dev/null
grep -q "warning: replay .*: it was made with dipflux 0.0.1 (this is $version)" "$work/log" ||
    fail "no warning for another version: $(tail -3 "$work/log")"
# A replay from before replays named their game plays as it always did.
grep -v '^game ' "$work/rec.replay" >"$work/old.replay"
[ "$(play --replay "$work/old.replay" | hash)" = "$mine" ] || fail "a replay without a game line plays differently"
grep -q warning "$work/log" && fail "a replay without a game line warns"

# --clip: frame updates FROM+1 to TO of the replay, one frame each 1/30 s; the run's state
# is the same as without it, and a headless run ends with the clip.
clip="$work/clip.png"
with=$(play --replay "$data/Replays/from-c04.replay" --frames 200 --clip 100 145 "$clip" | hash)
without=$(play --replay "$data/Replays/from-c04.replay" --frames 145 | hash)
[ "$with" = "$without" ] || fail "the clip changed the game: $with $without"
count() { od -An -c "$clip" | tr -d ' \n' | grep -o "$1" | wc -l; }
[ "$(head -c 4 "$clip" | tail -c 3)" = PNG ] || fail "the clip is no PNG"
[ "$(count fcTL)" = 45 ] || fail "the clip has $(count fcTL) frames, not 45"
[ "$(count acTL)" = 1 ] || fail "the clip has no animation control"
# Asked beyond the run's end: the clip keeps the frames there were.
play --replay "$data/Replays/from-c04.replay" --frames 120 --clip 100 145 "$clip" >/dev/null || true
[ "$(count fcTL)" = 20 ] || fail "a clip cut short by the run's end has $(count fcTL) frames, not 20"
# Bad ranges stop before the game starts; a clip that never starts leaves no file.
for range in "10 10" "10 5" "-1 4" "0 5000"; do
    # shellcheck disable=SC2086
    if "$game" --headless --data "$data" --clip $range "$work/bad.png" 2>"$work/log"; then fail "--clip $range was taken"; fi
done
rm -f "$clip"
if play --frames 20 --clip 50 60 "$clip" >/dev/null; then fail "a clip that never started reported success"; fi
[ -e "$clip" ] && fail "a clip that never started left a file"
grep -q "was never reached; no clip written" "$work/log" || fail "no line for a clip that never started"

# The timer: the solution's splits run checkpoint to checkpoint to the end cannon and sum
# to its time; the timer on screen changes nothing of the game.
stats=$(play --replay "$data/Replays/solution.replay")
echo "$stats" | python3 -c '
import json, sys
run = json.load(sys.stdin)
splits = run["splits"]
assert run["time"] > 0, run["time"]
assert sum(s["frames"] for s in splits) == run["time"], (run["time"], splits)
assert splits[0]["from"] == "c00" and splits[-1]["to"] == "end", splits
assert all(a["to"] == b["from"] for a, b in zip(splits, splits[1:])), splits
assert run["time"] < run["frames"], "the waits at checkpoints and the ending do not count"
' || fail "the solution's splits do not add up: $stats"
# (Compared before the end: after it the scenes' hash counts the banner, which shows the time.)
[ "$(play --replay "$data/Replays/solution.replay" --frames 15900 --timer | hash)" = \
  "$(play --replay "$data/Replays/solution.replay" --frames 15900 | hash)" ] || fail "the timer on screen changed the game"
# A stretch's replay times that stretch alone, from the direction that sets off.
play --replay "$data/Replays/from-c04.replay" | grep -q '"time":578,"splits":\[{"from":"c04","to":"c06","frames":578}\]' ||
    fail "from-c04 does not time its one stretch: $(play --replay "$data/Replays/from-c04.replay")"

# Bests, kept beside the store with the replay that made each: the solution's first two
# stretches, then a faster c04 stretch (from-c04's own route) takes its place; each kept
# replay plays its time again; one edited so that it does not is refused at the next start.
bests="$work/b/bests"
mkdir -p "$work/b"
play --prefs "$work/b/p.sqlite" --replay "$data/Replays/solution.replay" --frames 1700 >/dev/null
grep -q "best of c04 to c06: 0:19.30 (579 frames), proven by" "$work/log" || fail "the first run kept no c04 best: $(grep best "$work/log")"
play --prefs "$work/b/p.sqlite" --replay "$data/Replays/from-c04.replay" --timer >/dev/null
grep -q "best of c04 to c06: 0:19.26 (578 frames), proven by" "$work/log" || fail "the faster stretch was not kept: $(grep best "$work/log")"
grep -q "split c04 to c06: 578 frames" "$work/log" || fail "no split line"
# Played back by hand, the kept replay gives its stretch's time.
play --replay "$bests/c04 to c06.replay" | grep -q '"from":"c04","to":"c06","frames":578' ||
    fail "the kept c04 replay does not play its time"
# A slower run keeps the best as it was.
play --prefs "$work/b/p.sqlite" --replay "$data/Replays/solution.replay" --frames 1700 >/dev/null
grep -q "best of c04" "$work/log" && fail "a slower stretch touched the best: $(grep best "$work/log")"
play --replay "$bests/c04 to c06.replay" | grep -q '"frames":578' || fail "a slower run replaced the kept replay"
# An edited replay that no longer runs its stretch is refused with a line and goes.
sed -i 's/^frame 3 DOWN$/frame 3 UP/' "$bests/c04 to c06.replay"
play --prefs "$work/b/p.sqlite" --frames 2 >/dev/null
grep -q "best of c04 to c06 refused: its replay .* gives no such stretch, not the 578 kept; not kept" "$work/log" ||
    fail "an edited best was not refused: $(grep best "$work/log")"
[ -e "$bests/c04 to c06.replay" ] && fail "the refused replay was kept"
[ -e "$bests/c00 to c04.replay" ] || fail "the untouched best went with the refused one"
# A run helped by nothing but kept in memory keeps no bests anywhere.
play --replay "$data/Replays/from-c04.replay" >/dev/null
grep -q "best of" "$work/log" && fail "a replay without a store kept a best"

[ "$failed" = 0 ] && echo ok
exit "$failed"
