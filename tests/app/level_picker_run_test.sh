#!/bin/sh
# The player's levels on the title through the binary: L opens the picker; a level is
# exported to one file, deleted after the question (another key keeps it), imported back
# from the imports folder beside a hostile file that is refused with the folders as they
# were, and played from the picker to its end cannon.
# Usage: level_picker_run_test.sh DIPFLUX DATA_DIR FIXTURES
set -eu
game="$1"
data="$2"
fixtures="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
user="$work/data/Quillet/Dip Flux"
run() { "$game" --headless --data "$data" --replay "$fixtures/$1" --stats 2>"$work/log"; }

run make-level.replay >/dev/null
[ -d "$user/levels/my-level" ] || fail "no level made"

out=$(run picker-export-delete.replay)
echo "$out" | grep -q '"scene":"Levels"' || fail "L on the title does not open the picker: $out"
[ -f "$user/exports/my-level.dflevel" ] || fail "not exported: $(grep levels: "$work/log")"
grep -q 'levels: deleted my-level' "$work/log" || fail "not deleted after the question: $(grep levels: "$work/log")"
[ ! -e "$user/levels/my-level" ] || fail "the level folder is still there"

mkdir -p "$user/imports"
cp "$user/exports/my-level.dflevel" "$user/imports/"
# A hostile archive: a chunk that climbs out of the level folder.
python3 - "$user/imports/evil.tar" <<'PY'
import io, sys, tarfile
with tarfile.open(sys.argv[1], "w", format=tarfile.USTAR_FORMAT) as t:
    body = b"<level w='4' h='4'/>"
    info = tarfile.TarInfo("../../../escaped.xml")
    info.size = len(body)
    t.addfile(info, io.BytesIO(body))
PY
(cd "$work" && find . | sort | grep -v "^./before$\|^./after$") > "$work/before"
run picker-import.replay >/dev/null
grep -q 'levels: imported my-level.dflevel as my-level' "$work/log" || fail "not imported: $(grep levels: "$work/log")"
grep -q 'levels: refused evil.tar: the archive names a file outside one level folder' "$work/log" || fail "the hostile archive is not refused: $(grep levels: "$work/log")"
(cd "$work" && find . | sort | grep -v "^./before$\|^./after$") > "$work/after"
# Gone: only the pack that was taken; new: only the level made from it.
gone=$(comm -23 "$work/before" "$work/after")
[ "$gone" = "./data/Quillet/Dip Flux/imports/my-level.dflevel" ] || fail "files gone besides the taken pack: $gone"
comm -13 "$work/before" "$work/after" | grep -v '^./data/Quillet/Dip Flux/levels/my-level' | grep -v '^./log$' && fail "files made beyond the new level"
[ ! -e "$work/escaped.xml" ] && [ ! -e "$work/data/escaped.xml" ] || fail "the hostile archive wrote outside"

out=$(run picker-play.replay)
echo "$out" | grep -q '"ended":true' || fail "the level is not played to its end from the picker: $out"
echo "$out" | grep -q '"deaths":0,' || fail "a death: $out"
echo ok
