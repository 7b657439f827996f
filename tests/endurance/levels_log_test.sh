#!/bin/sh
# A level read from a folder (--levels) logs its gem total once, not once per chunk.
# Arguments: the dipflux binary, the data folder.
set -eu
game="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for copy in 0 1 2; do
    for file in "$data"/Levels/chunks/*.xml; do
        name="k${copy}_$(basename "$file" .xml)"
        cp "$file" "$work/$name.xml"
        echo "$name" >>"$work/chunk-list.txt"
    done
done
"$game" --headless --data "$data" --levels "$work" --frames 1 2>"$work/log" >/dev/null
lines=$(grep -c "total gems:" "$work/log" || true)
[ "$lines" = 1 ] || { echo "the gem total was logged $lines times"; grep "total gems" "$work/log" | head; exit 1; }
