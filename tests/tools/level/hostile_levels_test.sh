#!/bin/sh
# Hostile chunk documents beside a good one: a path point far outside its chunk, a
# 325-byte document asking for 512 x 512 cells of gems in nine layers, and a megabyte of
# empty elements. The game leaves each out with its FILE:LINE error and plays the good
# chunk; the level check reports the same errors and fails.
# Arguments: the dipflux-level binary, the dipflux binary, the data folder.
set -eu
tool="$1"
game="$2"
data="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/Levels/chunks/c00.xml" "$work/good.xml"
cat >"$work/far.xml" <<'XML'
<level w="4" h="2" leftX="0" leftY="1" rightX="3" rightY="1">
  <floor>-:4,Floor:4</floor>
  <entity>-,SawA</entity>
  <path x="1" y="0" pts="[1,0]>[-2147483647,0]"/>
</level>
XML
{
    printf '<level w="512" h="512" leftX="0" leftY="0" rightX="511" rightY="0">'
    printf '<floor>Floor:262144</floor>'
    for key in backA backB mirror tileA tileB entity area levelControl; do
        printf '<%s>GemA:262144</%s>' "$key" "$key"
    done
    printf '</level>\n'
} >"$work/gems.xml"
{
    printf '<level w="4" h="2" leftX="0" leftY="1" rightX="3" rightY="1">\n'
    head -c 262144 /dev/zero | tr '\0' 'q' | sed 's/q/<q\/>/g'
    printf '\n</level>\n'
} >"$work/many.xml"
printf 'far\ngems\nmany\ngood\n' >"$work/chunk-list.txt"

expect() {  # expect FILE TEXT: TEXT is among the lines of FILE
    grep -F -- "$2" "$1" >/dev/null || { echo "missing: $2"; cat "$1"; exit 1; }
}
far="$work/far.xml:4: error: path point (-2147483647,0) is outside the 4 x 2 chunk"
gems="$work/gems.xml:1: error: 512 x 512 cells is more than 16384"
many="$work/many.xml:2: error: more than 4096 elements in one document"

"$game" --headless --data "$data" --levels "$work" --frames 200 --stats >"$work/stats" 2>"$work/log"
expect "$work/stats" '"frames":200'
for line in "$far" "$gems" "$many"; do expect "$work/log" "$line"; done

status=0
"$tool" check "$work" >"$work/check" || status=$?
[ "$status" = 1 ] || { echo "the level check exited $status"; cat "$work/check"; exit 1; }
for line in "$far" "$gems" "$many"; do expect "$work/check" "$line"; done
