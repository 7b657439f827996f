#!/bin/sh
# The solution replay through the game binary against a store file: the --stats gem and
# kill figures agree with the store, and a second run over the same store (its checkpoint
# taken away, so it starts at the first chunk again) takes none of the stored gems.
# Arguments: the dipflux binary and the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/prefs.sqlite"
run() { "$game" --headless --data "$data" --prefs "$store" --replay "$data/Replays/solution.replay" --stats 2>"$work/log"; }
field() { echo "$1" | python3 -c "import json, sys; d = json.load(sys.stdin); print(eval('d' + sys.argv[1]))" "$2"; }
stored() { python3 -c "
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
if sys.argv[2] == 'gem-keys':
    print(db.execute(\"select count(*) from prefs where key glob '*)Gem[AB]' and value = 1\").fetchone()[0])
elif sys.argv[2] == 'forget':
    db.execute(\"delete from prefs where key = 'checkpoint'\"); db.commit()
else:
    print(db.execute('select value from prefs where key = ?', (sys.argv[2],)).fetchone()[0])
" "$store" "$1"; }

first=$(run)
[ "$(field "$first" "['deaths']")" = 0 ] || { echo "the replay died: $first"; exit 1; }
taken=$(field "$first" "['gemsTaken']")
[ "$taken" -gt 0 ] || { echo "no gem taken: $first"; exit 1; }
[ "$(stored gem-keys)" = "$taken" ] || { echo "stored gem keys $(stored gem-keys), gemsTaken $taken"; exit 1; }
[ "$(field "$first" "['gems']")" = "$taken" ] || { echo "gems is not the count taken from nothing: $first"; exit 1; }
[ "$(stored gems)" = "$taken" ] || { echo "the stored gem count is not gemsTaken"; exit 1; }
[ "$(stored totalGems)" = "$(field "$first" "['totalGems']")" ] || { echo "totalGems differs from the store"; exit 1; }
# The route lands on bats (the first is c02's) and jumps or swaps past every walker.
bats=$(field "$first" "['kills']['bat']")
[ "$bats" -ge 1 ] || { echo "no bat was stomped: $first"; exit 1; }
[ "$(field "$first" "['kills']['walker']")" = 0 ] || { echo "a walker was killed: $first"; exit 1; }

stored forget
second=$(run)
[ "$(field "$second" "['deaths']")" = 0 ] || { echo "the second run died: $second"; exit 1; }
[ "$(field "$second" "['gemsTaken']")" = 0 ] || { echo "stored gems were taken again: $second"; exit 1; }
[ "$(field "$second" "['gems']")" = "$taken" ] || { echo "the gem count moved: $second"; exit 1; }
[ "$(field "$second" "['kills']['bat']")" = "$bats" ] || { echo "the bats did not come back in a new run: $second"; exit 1; }
echo ok
