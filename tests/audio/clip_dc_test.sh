#!/bin/sh
# Every clip the synthesizer made is centred on zero: sox's DC offset under 0.005 of full
# scale. Usage: clip_dc_test.sh AUDIO_FOLDER
set -eu
folder="$1"
command -v sox > /dev/null || { echo "sox is missing (tools/packages.txt lists it)"; exit 1; }
count=0
bad=0
for clip in "$folder"/*.wav; do
    [ -e "$clip" ] || continue
    count=$((count + 1))
    dc=$(sox "$clip" -n stats 2>&1 | awk '/^DC offset/ { print $3 }')
    if [ -z "$dc" ]; then
        echo "$(basename "$clip"): sox gave no DC offset"
        bad=1
    elif ! awk -v dc="$dc" 'BEGIN { exit !(dc < 0.005 && dc > -0.005) }'; then
        echo "$(basename "$clip"): DC offset $dc"
        bad=1
    fi
done
[ "$count" -gt 0 ] || { echo "no clips in $folder"; exit 1; }
[ "$bad" -eq 0 ] && echo "$count clips, every DC offset under 0.005"
exit "$bad"
