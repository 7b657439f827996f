#!/bin/sh
# The game binary's start-up against the player's own files: the stored gem counts are
# read, level testing and headless runs leave the player's store and log alone (a headless
# run makes none), --prefs keeps the log beside its store, and a run with nothing to play
# says so and fails.
# Arguments: the dipflux binary and the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
field() { sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p"; }
stored() { sqlite3 "$1" "SELECT value FROM prefs WHERE key = '$2'"; }
set_stored() { sqlite3 "$1" "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('$2', '$3', $4)"; }

# Stored gem counts are the game's counts from the start, and stay stored as they were.
mkdir -p "$work/store"
prefs="$work/store/prefs.sqlite"
"$game" --headless --data "$data" --prefs "$prefs" --frames 2 >/dev/null 2>&1
set_stored "$prefs" gems i 7
set_stored "$prefs" totalGems i 9
stats=$("$game" --headless --data "$data" --prefs "$prefs" --frames 30 --stats 2>/dev/null)
[ "$(echo "$stats" | field gems)" = 7 ] || fail "stored gems 7, the game counts: $stats"
[ "$(echo "$stats" | field totalGems)" = 9 ] || fail "stored total 9, the game counts: $stats"
[ "$(stored "$prefs" gems)" = 7 ] && [ "$(stored "$prefs" totalGems)" = 9 ] || fail "the stored gem counts changed"

# --prefs keeps the log beside its store.
grep -q 'starting' "$work/store/dipflux.log" || fail "no log beside the --prefs store"

# The player's own store and log, in the per-user folder.
user="$work/user"
player="$user/Quillet/Dip Flux"
mkdir -p "$player"
"$game" --headless --data "$data" --prefs "$player/preferences.sqlite" --frames 2 >/dev/null 2>&1
set_stored "$player/preferences.sqlite" checkpoint s "'c04'"
echo "the player's own log" > "$player/dipflux.log"

# Level testing and headless runs keep their progress in memory.
levels="$work/levels"
mkdir -p "$levels"
cp "$data/Levels/chunks/c00.xml" "$data/Levels/chunks/c01.xml" "$levels/"
printf 'c00\nc01\n' > "$levels/chunk-list.txt"
for run in "--test-level $data/Levels/chunks/c00.xml" "--levels $levels" "--view-level" ""; do
    # shellcheck disable=SC2086
    XDG_DATA_HOME="$user" "$game" --headless --data "$data" $run --frames 40 >/dev/null 2>"$work/err" ||
        fail "$run: failed: $(cat "$work/err")"
    [ "$(stored "$player/preferences.sqlite" checkpoint)" = c04 ] || fail "$run changed the player's checkpoint"
    [ -z "$(sqlite3 "$player/preferences.sqlite" "SELECT key FROM prefs WHERE key LIKE 'checkpoint:test0'")" ] ||
        fail "$run stored the test chunk's checkpoint"
done
# ... unless --prefs names a store.
XDG_DATA_HOME="$user" "$game" --headless --data "$data" --test-level "$data/Levels/chunks/c00.xml" \
    --prefs "$work/levels.sqlite" --frames 40 >/dev/null 2>&1
[ "$(stored "$work/levels.sqlite" checkpoint)" = test0 ] || fail "--prefs did not keep the level test's progress"

# A headless run without --prefs makes no store; one with --prefs makes nothing in the
# per-user folder.
XDG_DATA_HOME="$work/fresh" "$game" --headless --data "$data" --frames 40 >/dev/null 2>&1
XDG_DATA_HOME="$work/fresh" "$game" --headless --data "$data" --prefs "$work/elsewhere.sqlite" --frames 40 \
    >/dev/null 2>&1
[ ! -e "$work/fresh" ] || fail "made in the per-user folder: $(ls -AR "$work/fresh")"

# Headless runs without --prefs write no log: the player's stays as it was.
[ "$(cat "$player/dipflux.log")" = "the player's own log" ] || fail "a headless run rotated the player's log"
[ ! -e "$player/dipflux.log.1" ] || fail "a headless run pushed the player's log aside"

# Nothing to play: one line saying what is missing, and exit status 1.
mkdir -p "$work/broken"
echo '<level w="oops"/>' > "$work/broken/c00.xml"
echo c00 > "$work/broken/chunk-list.txt"
nothing() {
    status=0
    XDG_DATA_HOME="$user" "$game" --headless "$@" --frames 5 >/dev/null 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$*: exit status $status, not 1"
    [ "$(grep -c '^nothing to play: ' "$work/err")" -eq 1 ] || fail "$*: no line saying so: $(cat "$work/err")"
}
nothing --data /nonexistent
grep -q '^nothing to play: the data folder /nonexistent does not exist' "$work/err" || fail "$(cat "$work/err")"
nothing --data "$data" --levels "$work/broken"
grep -q "^nothing to play: no readable chunk (.xml) in $work/broken" "$work/err" || fail "$(cat "$work/err")"
nothing --data "$data" --levels "$work/none"
nothing --data /nonexistent --view-level
echo ok
