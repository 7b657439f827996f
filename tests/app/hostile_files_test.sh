#!/bin/bash
# The game binary against hostile stores and options: each case runs the game with --prefs
# in a folder of its own, holding a store with four checkpoints and 109 gems, and checks
# the exit status, the line that says why, and that the store still holds its checkpoints
# and gem counts. Locks are held by a second process (the sqlite3 shell). Every case is
# run and reported; the exit status is 1 when any failed.
# Arguments: the dipflux binary and the data folder.
set -u
game=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
chmod 755 "$work"  # the read-only case runs as another user
holder=""
trap 'release; chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0

progress() { sqlite3 "$1" "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT key, value FROM prefs
    WHERE key LIKE 'checkpoint%' OR key IN ('gems', 'totalGems') ORDER BY key)" 2>/dev/null; }

# The reference store: the solution replay's first 3,000 frame updates.
"$game" --headless --data "$data" --prefs "$work/reference.sqlite" --replay "$data/Replays/solution.replay" \
    --frames 3000 >/dev/null 2>&1
reference=$(progress "$work/reference.sqlite")
case "$reference" in *checkpoint:c10=1*totalGems=*) ;; *) echo "no reference store: $reference"; exit 1 ;; esac

# A second process holding SQL on the case's store until release.
hold() {
    mkfifo "$dir/hold"
    sqlite3 "$store" <"$dir/hold" >/dev/null 2>&1 &
    holder=$!
    exec 3>"$dir/hold"
    echo "$1" >&3
    sleep 0.5
}
release() {
    [ -n "$holder" ] || return 0
    exec 3>&-
    wait "$holder" 2>/dev/null
    holder=""
}

n=0
# setup: shell run in the case's folder ($dir, the store $store); then the expected exit
# status, a pattern of the line that says why, whether the store must keep its progress,
# and the game's options after --headless --data.
case_() {
    local name="$1" setup="$2" want="$3" line="$4" kept="$5"
    shift 5
    n=$((n + 1))
    dir="$work/case$n"
    mkdir -p "$dir"
    store="$dir/prefs.sqlite"
    cp "$work/reference.sqlite" "$store"
    # In this shell, not a subshell: a lock's holder lives on until release.
    cd "$dir" || exit 1
    if ! eval "$setup"; then
        echo "FAIL $name: the setup failed"
        failures=$((failures + 1))
        cd "$work" && release
        return
    fi
    local status=0
    # shellcheck disable=SC2086
    timeout 30 ${RUN_AS:-} "$game" --headless --data "$data" "$@" >"$dir/out" 2>"$dir/err" || status=$?
    cd "$work" || exit 1
    release
    local why=""
    [ "$status" -eq "$want" ] || why="exit status $status, not $want"
    [ -z "$why" ] && [ -n "$line" ] && ! grep -Eq "$line" "$dir/err" && why="no line matching '$line'"
    if [ -z "$why" ] && [ "$kept" = kept ]; then
        [ "$(progress "$store")" = "$reference" ] || why="the store's progress changed: $(progress "$store")"
        ls "$dir" | grep -q corrupt && why="the store was moved aside"
    fi
    if [ -n "$why" ]; then
        echo "FAIL $name: $why"
        grep -v '^\(data folder\|random seed\|dipflux 0\)' "$dir/err" | head -5 | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

foreign_journal() {
    python3 - "$1" <<'EOF'
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("CREATE TABLE t(x)")
db.executemany("INSERT INTO t VALUES (?)", [("y" * 500,)] * 200)
db.execute("PRAGMA cache_size = 1")
db.execute("BEGIN")
db.execute("CREATE TABLE u(x)")
db.execute("UPDATE t SET x = 'z'")
os._exit(0)  # killed inside the transaction: a hot journal stays
EOF
}
own_hot_journal() {
    python3 - "$1" <<'EOF'
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA cache_size = 1")
db.execute("BEGIN")
db.execute("UPDATE prefs SET value = 'c99' WHERE key = 'checkpoint'")
db.executemany("INSERT INTO prefs VALUES (?, 's', ?)", [("k%d" % i, "v" * 300) for i in range(300)])
os._exit(0)
EOF
}
# Root writes any file: the read-only case runs the game as nobody.
other_user=""
[ "$(id -u)" = 0 ] && other_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
loose_rows() {
    sqlite3 prefs.sqlite "CREATE TABLE loose AS SELECT * FROM prefs; DROP TABLE prefs;
        CREATE TABLE prefs(key, type, value); INSERT INTO prefs SELECT * FROM loose; DROP TABLE loose;
        INSERT INTO prefs VALUES (NULL, 'i', 3), ('a', NULL, 1), ('b', 'i', NULL), ('c', 'i', 'text'),
            ('d', 'q', 1), ('e', 'i', 1099511627776);"
}
read_only_with_journal() {
    own_hot_journal prefs.sqlite && mkdir ro && mv prefs.sqlite prefs.sqlite-journal ro/ &&
        chmod 644 ro/prefs.sqlite ro/prefs.sqlite-journal
}
stats_keep() { grep -q '"unlockedCheckpoints":4,"gems":109' "$dir/out"; }

P=(--prefs prefs.sqlite --frames 5)
# Locks held by another process.
case_ "a writer's exclusive lock for the whole run" 'hold "BEGIN EXCLUSIVE;"' 1 \
    "prefs.sqlite is locked by another program .*does not write it" kept "${P[@]}"
# The sleeper keeps the pipe to the holder open a second and a half, then the lock goes.
case_ "an exclusive lock released within the wait" 'hold "BEGIN EXCLUSIVE;"; sleep 1.5 & exec 3>&-' 0 \
    "" kept "${P[@]}" --stats
grep -q '"unlockedCheckpoints":4' "$work/case$n/out" || { echo "FAIL   ... the store was not read"; failures=$((failures + 1)); }
case_ "a writer's reserved lock for the whole run" \
    'hold "BEGIN IMMEDIATE; UPDATE prefs SET value = value WHERE key = '"'gems'"';"' 1 \
    "locked by another program .*written at the next save" kept --prefs prefs.sqlite \
    --replay "$data/Replays/from-c10.replay"
case_ "a reader's lock for the whole run" 'hold "BEGIN; SELECT count(*) FROM prefs;"' 1 \
    "locked by another program .*written at the next save" kept --prefs prefs.sqlite \
    --replay "$data/Replays/from-c10.replay"

# Hostile stores.
case_ "rows with NULLs and of the wrong type" loose_rows 0 "6 entries of the wrong type .*skipped" kept "${P[@]}"
case_ "a hot journal of another database beside the store" 'foreign_journal other.db &&
    mv other.db-journal prefs.sqlite-journal' 0 "belongs to another database; moved aside" kept "${P[@]}"
RUN_AS="$other_user" case_ "a read-only store with its own hot journal" read_only_with_journal 0 \
    "read as the rollback leaves it" "" --prefs ro/prefs.sqlite --frames 5 --stats
stats_keep || { echo "FAIL   ... the rollback was not read"; failures=$((failures + 1)); }
[ -e "$work/case$n/ro/prefs.sqlite-journal" ] || { echo "FAIL   ... its journal went"; failures=$((failures + 1)); }
in_read_only_folder() { mkdir ro && mv prefs.sqlite ro/ && chmod 444 ro/prefs.sqlite && chmod 555 ro; }
RUN_AS="$other_user" case_ "a store in a folder the run cannot write" in_read_only_folder 1 \
    "notice: progress not saved" "" --prefs ro/prefs.sqlite --replay "$data/Replays/from-c10.replay"
grep -q "this run's progress was not saved" "$work/case$n/err" || { echo "FAIL   ... not said at exit"; failures=$((failures + 1)); }
[ "$(progress "$work/case$n/ro/prefs.sqlite")" = "$reference" ] || { echo "FAIL   ... changed"; failures=$((failures + 1)); }

# Files given on the command line that must not be touched.
case_ "--prefs naming a text file" 'echo notes > notes.txt' 2 "notes.txt: is not a SQLite store" kept \
    --prefs notes.txt --frames 5
[ "$(cat "$work/case$n/notes.txt")" = notes ] || { echo "FAIL   ... the file changed"; failures=$((failures + 1)); }
case_ "--prefs naming another program's database" 'sqlite3 other.db "CREATE TABLE t(x);"' 2 \
    "another program" kept --prefs other.db --frames 5
case_ "--prefs naming a named pipe" 'mkfifo pipe' 2 "is a named pipe" kept --prefs pipe --frames 5
case_ "--prefs naming a folder" 'mkdir folder' 2 "is a folder" kept --prefs folder --frames 5
case_ "--prefs naming a device" 'ln -s /dev/null device' 2 "is a device" kept --prefs device --frames 5
[ ! -e "$work/case$n/dipflux.log" ] || { echo "FAIL   ... a log was made beside it"; failures=$((failures + 1)); }
case_ "--prefs naming a long corrupt file" 'printf "SQLite format 3\000garbage" > "$(printf "%0250d" 0)"' 2 \
    "another program|not a SQLite" "" --prefs "$(printf "%0250d" 0)" --frames 5
case_ "--record naming the store" '' 2 "record prefs.sqlite: is the preference store" kept \
    "${P[@]}" --record prefs.sqlite
case_ "--screenshot-at naming the store" '' 2 "screenshot-at prefs.sqlite: is the preference store" kept \
    "${P[@]}" --screenshot-at 2 prefs.sqlite
case_ "--record naming the log" 'echo old > dipflux.log' 2 "is the log" kept "${P[@]}" --record dipflux.log
# The player's own log in the state folder is kept too, whatever store this run uses.
export XDG_STATE_HOME="$work/state"
mkdir -p "$XDG_STATE_HOME/dipflux" && echo "old log" >"$XDG_STATE_HOME/dipflux/dipflux.log"
case_ "--record naming the player's log" '' 2 "is the log" kept "${P[@]}" --record "$XDG_STATE_HOME/dipflux/dipflux.log"
grep -qx "old log" "$XDG_STATE_HOME/dipflux/dipflux.log" || { echo "FAIL   ... the player's log was written"; failures=$((failures + 1)); }
unset XDG_STATE_HOME
case_ "--record naming a text file" 'echo notes > notes.txt' 2 "notes.txt: exists and is not a replay" kept \
    "${P[@]}" --record notes.txt
case_ "--screenshot-at a full device" '' 2 "/dev/full: is a device" kept "${P[@]}" --screenshot-at 2 /dev/full
case_ "--screenshot-at in a missing folder" '' 2 "folder that does not exist" kept \
    "${P[@]}" --screenshot-at 2 missing/shot.png
for option in --prefs --levels --data --record --replay --test-level; do
    case_ "$option with an empty name" '' 2 "bad value '' for $option" kept "$option" "" --frames 5
done
case_ "--test-level naming a missing file" '' 1 "^nothing to play: the test level nothing.xml does not exist" kept \
    "${P[@]}" --test-level nothing.xml
case_ "--test-level naming a folder" 'mkdir folder' 1 "^nothing to play: .* is a folder" kept \
    "${P[@]}" --test-level folder
case_ "--test-level naming a named pipe" 'mkfifo pipe' 1 "^nothing to play: .* is a named pipe" kept \
    "${P[@]}" --test-level pipe
case_ "--test-level naming a text file" 'echo notes > notes.txt' 1 "^nothing to play: notes.txt:[0-9]+: error:" \
    kept "${P[@]}" --test-level notes.txt
case_ "--scene naming no scene" '' 2 "no such scene; the scenes are .*Main" kept "${P[@]}" --scene NoSuch
case_ "--movie naming no movie" '' 2 "no such movie; the movies are .*Movie1" kept "${P[@]}" --movie NoSuch
case_ "a replay naming no scene" 'printf "dipflux-replay 1\nseed 3\nscene NoSuch\nend 9\n" > r.replay' 2 \
    "r.replay: scene NoSuch: no such scene" kept --prefs prefs.sqlite --replay r.replay
case_ "a replay opening with a byte order mark" \
    'printf "\357\273\277dipflux-replay 1\nseed 3\nscene Main\nframe 3 RIGHT\nend 9\n" > r.replay' 0 "" kept \
    --prefs prefs.sqlite --replay r.replay

# F12 in a headless replay: beside the store, and a bounded number.
keys=$(for f in $(seq 2 2 80); do echo "frame $f key F12"; done)
case_ "a headless replay pressing F12 forty times" \
    "printf 'dipflux-replay 2\nseed 3\nscene Main\n%s\nend 90\n' \"$keys\" > r.replay" 0 \
    "has written its 20; further F12 presses write nothing" kept --prefs prefs.sqlite --replay r.replay
shots=$(ls "$work/case$n" | grep -c '^screenshot_.*\.png$')
[ "$shots" -eq 20 ] || { echo "FAIL   ... $shots screenshots beside the store, not 20"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures of the cases failed"; exit 1; }
echo "all $n cases ok"
