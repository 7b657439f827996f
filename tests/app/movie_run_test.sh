#!/bin/sh
# The movies through the game binary (--movie NAME, headless): each shipped movie plays to
# its end without an error line, in its length plus the update that starts it and the one
# that sees its end; a faulty line is logged as FILE:LINE and the rest still plays; a
# missing movie says so.
# Arguments: the dipflux binary and the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
frames() { sed -n 's/.*"frames":\([0-9]*\).*/\1/p'; }

for movie in intro Movie1 Movie2; do
    length=$(sed -n 's/^length \([0-9]*\).*/\1/p' "$data/Movies/$movie.movie")
    "$game" --headless --data "$data" --movie "$movie" --stats >"$work/out" 2>"$work/log" || fail "$movie: exit status $?"
    grep -q "^movie $movie: played to its end" "$work/log" || fail "$movie did not play to its end: $(cat "$work/log")"
    if grep -q "^Movies/" "$work/log"; then fail "$movie logs errors: $(grep '^Movies/' "$work/log")"; fi
    [ "$(frames <"$work/out")" = $((length + 2)) ] || fail "$movie: $(cat "$work/out") for length $length"
done

# A copy of the data with a movie of one faulty line among good ones.
cp -r "$data" "$work/data"
cat >"$work/data/Movies/faulty.movie" <<'MOVIE'
dipflux-movie 1
length 30
item hero playerWalkA
  at 0 x -40
item ghost noSuchSprite
  at 30 x 40
sound 2 pop
MOVIE
"$game" --headless --data "$work/data" --movie faulty --stats >"$work/out" 2>"$work/log"
grep -qx "Movies/faulty.movie:5: unknown sprite 'noSuchSprite'" "$work/log" || fail "no FILE:LINE error: $(cat "$work/log")"
grep -q "^movie faulty: 30 frames (1.0 s), 1 sounds" "$work/log" || fail "the good lines were not kept: $(cat "$work/log")"
[ "$(frames <"$work/out")" = 32 ] || fail "the faulty movie did not play: $(cat "$work/out")"

status=0
"$game" --headless --data "$data" --movie no-such-movie >/dev/null 2>"$work/log" || status=$?
[ "$status" -eq 2 ] || fail "a missing movie ends with status $status, not 2"
grep -q "^dipflux: --movie no-such-movie: no such movie; the movies are .*Movie1" "$work/log" ||
    fail "a missing movie is not said with the movies there are: $(cat "$work/log")"
echo "movie runs: ok"
