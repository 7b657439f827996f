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

# The ghost of the best c00 stretch: a run that turns back sees it run on; it changes
# nothing of the game, and the picture differs from one without it only round the ghost.
mkdir -p "$work/g"
play --prefs "$work/g/p.sqlite" --replay "$data/Replays/solution.replay" --frames 1000 >/dev/null
[ -s "$work/g/bests/c00 to c04.ghost" ] || fail "the best kept no ghost"
printf 'dipflux-replay 1\nseed 12345\nscene Main\nstart c00\nframe 3 RIGHT\nframe 30 LEFT\nend 80\n' >"$work/turn.replay"
for g in off on; do
    cp "$work/g/p.sqlite" "$work/g/$g.sqlite"
    flag=""; [ $g = on ] && flag=--ghost
    # shellcheck disable=SC2086
    play --prefs "$work/g/$g.sqlite" --replay "$work/turn.replay" $flag --screenshot-at 30 "$work/g/$g.png" | hash >"$work/g/$g.hash"
done
cmp -s "$work/g/off.hash" "$work/g/on.hash" || fail "the ghost changed the game: $(cat "$work/g/off.hash" "$work/g/on.hash")"
python3 - "$work/g/off.png" "$work/g/on.png" <<'PY' || fail "the ghost's picture is not one small place"
import struct, sys, zlib
def pixels(path):
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IHDR": width, height = struct.unpack(">II", data[at + 8:at + 16])
        if kind == b"IDAT": idat += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, rows, prev, stride, p = zlib.decompress(idat), [], bytearray(width * 4), width * 4, 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a, b, c = (line[x - 4] if x >= 4 else 0), prev[x], (prev[x - 4] if x >= 4 else 0)
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows
w, h, off = pixels(sys.argv[1])
_, _, on = pixels(sys.argv[2])
changed = [(x, y) for y in range(h) for x in range(w) if off[y][4 * x:4 * x + 4] != on[y][4 * x:4 * x + 4]]
xs, ys = [x for x, _ in changed], [y for _, y in changed]
assert changed, "no ghost drawn"
assert max(xs) - min(xs) < 24 and max(ys) - min(ys) < 24, (min(xs), max(xs), min(ys), max(ys))
PY

# The guide plays the shipped route from the checkpoint: the same game as that replay; a
# recording of a guided run is an ordinary replay of it; a direction takes over in the same
# game (from-c04's own later input, given by a replay, carries it to c06 as from-c04 does);
# G in play starts the guide at the checkpoint; three deaths in a stretch offer it.
hash_of() { play "$@" | hash; }
route_c00=$(hash_of --replay "$data/Replays/from-c00.replay")
[ "$(hash_of --scene Main --seed 12345 --guide --frames 940 --prefs "$work/guide.sqlite" --record "$work/guided.replay")" = "$route_c00" ] ||
    fail "the guide did not play from-c00's game"
grep -q "the guide plays the way from c00; any direction takes over" "$work/log" || fail "no guide line"
grep -q "the guide showed the way: c00 earns no best" "$work/log" || fail "a guided stretch was offered as a best"
[ -e "$work/bests/c00 to c04.replay" ] && fail "a guided stretch was kept as a best"
[ "$(hash_of --replay "$work/guided.replay")" = "$route_c00" ] || fail "the guided run's recording does not replay it"
printf 'dipflux-replay 1\nseed 12345\nscene Main\nstart c04\nframe 504 UP\nend 611\n' >"$work/takeover.replay"
route_c04=$(hash_of --replay "$data/Replays/from-c04.replay")
[ "$(hash_of --replay "$work/takeover.replay" --guide)" = "$route_c04" ] ||
    fail "taking over from the guide did not go on with its game"
grep -q "the player takes over from the guide at frame update 504" "$work/log" || fail "no take-over line"
printf 'dipflux-replay 2\nseed 12345\nscene Main\nstart c00\nframe 2 RIGHT\nframe 20 key G\nend 1100\n' >"$work/g-key.replay"
stats=$(play --replay "$work/g-key.replay")
grep -q "the guide plays the way from c00" "$work/log" || fail "G did not start the guide"
echo "$stats" | grep -q '"deaths":0,' && echo "$stats" | grep -q '"from":"c00","to":"c04"' ||
    fail "the guide started by G did not reach c04: $stats"
# On the pause panel G shows the way too: the panel goes and the guide plays.
printf 'dipflux-replay 2\nseed 12345\nscene Main\nstart c04\nframe 5 key P\nframe 25 key G\nend 700\n' >"$work/pause-g.replay"
play --replay "$work/pause-g.replay" | grep -q '"from":"c04","to":"c06"' || fail "G on the pause panel did not play the way to c06"
grep -q "the guide plays the way from c04" "$work/log" || fail "G on the pause panel started no guide"
printf 'dipflux-replay 1\nseed 12345\nscene Main\nstart c04\nframe 2 RIGHT\nframe 250 RIGHT\nframe 500 RIGHT\nend 800\n' >"$work/die.replay"
play --replay "$work/die.replay" >/dev/null
[ "$(grep -c "^DEATH" "$work/log")" = 3 ] || fail "the dying replay did not die three times"
grep -q "banner: stuck here?: g: show me the way" "$work/log" || fail "three deaths did not offer the guide"

[ "$failed" = 0 ] && echo ok
exit "$failed"
