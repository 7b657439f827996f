#!/bin/sh
# Where the window opens, in windows on a virtual X screen under a window manager
# (openbox), which puts a frame round the window: over several runs the window stays where
# it was (the place stored is the one the next run asks for), and a window stored on a
# larger screen reopens whole on a smaller one (size clamped, moved on screen).
# Arguments: the dipflux binary and the data folder. Exit 77 (skipped) without xvfb-run,
# openbox or xwininfo.
. "$(dirname "$0")/windowed_test_setup.sh"
for tool in openbox xwininfo sqlite3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done

# session SCREEN RUNS: under openbox on a screen of that size, RUNS runs of the game
# against one store; after each, the stored place and size and the window's frame as the
# X server saw it in that run ("frame X Y W H") are appended to $work/places.
session() {
    xvfb-run -a -s "-screen 0 $1x24 -nolisten tcp" sh -c '
        openbox >/dev/null 2>&1 &
        wm=$!
        sleep 1
        i=0
        while [ "$i" -lt "$2" ]; do
            i=$((i + 1))
            "$3" --data "$4" --prefs "$5/prefs.sqlite" --mute --frames 75 --windowed >"$5/log$i" 2>&1 &
            game=$!
            sleep 1.5
            id=$(xwininfo -root -tree | awk "/\"Dip Flux\"/ {print \$1; exit}")
            if [ -n "$id" ]; then
                xwininfo -id "$id" | awk "/Absolute upper-left X/ {x=\$4} /Absolute upper-left Y/ {y=\$4}
                    /Width:/ {w=\$2} /Height:/ {h=\$2} END {printf \"client %d %d %d %d \", x, y, w, h}"
                xprop -id "$id" _NET_FRAME_EXTENTS | tr -d "," | awk "{printf \"extents %d %d %d %d \", \$3, \$4, \$5, \$6}"
            fi
            wait "$game"
            sqlite3 "$5/prefs.sqlite" "select value from prefs where key in (\"windowX\", \"windowY\", \"windowWidth\", \"windowHeight\") order by key" | tr "\n" " "
            echo
        done
        kill "$wm"' sh "$1" "$2" "$game" "$data" "$work" >>"$work/places" 2>&1 || true
}

# Several runs on one screen: the stored place and the frame stay where the first run put them.
rm -f "$work/prefs.sqlite" "$work/places"
session 1280x720 4
case="four runs"
stored=$(awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}' "$work/places" | sort -u)
if [ "$(echo "$stored" | wc -l)" != 1 ] || [ "$(wc -l <"$work/places")" != 4 ]; then
    echo "$case: the stored window changed between runs (windowHeight windowWidth windowX windowY):"
    cat "$work/places"
    failed=1
fi
# The frame's corner on screen is the stored place.
awk '$1 == "client" && $6 == "extents" {
        if ($2 - $7 != $(NF-1) || $3 - $9 != $NF) { print "the frame is not at the stored place: " $0; bad = 1 }
    } END { exit bad }' "$work/places" || failed=1
grep -q "extents" "$work/places" || { echo "$case: no frame seen (is openbox running?)"; cat "$work/places"; failed=1; }

# A window stored at 1920x1080 on a 1920x1080 screen, opened on a 1280x720 one: whole on screen.
rm -f "$work/prefs.sqlite" "$work/places"
session 1280x720 1
sqlite3 "$work/prefs.sqlite" "update prefs set value = 1920 where key = 'windowWidth';
    update prefs set value = 1080 where key = 'windowHeight';
    update prefs set value = 0 where key in ('windowX', 'windowY');"
rm -f "$work/places"
session 1280x720 1
case="1920x1080 stored, a 1280x720 screen"
awk '$1 == "client" && $6 == "extents" {
        left = $2 - $7; top = $3 - $9; right = $2 + $4 + $8; bottom = $3 + $5 + $10
        if (left < 0 || top < 0 || right > 1280 || bottom > 720) { print "off screen: " $0; bad = 1 }
        seen = 1
    } END { exit bad || !seen }' "$work/places" || { echo "$case:"; cat "$work/places" "$work/log1"; failed=1; }
grep -qF "window fitted to the screen's usable area" "$work/log1" || { echo "$case: no fitting logged"; cat "$work/log1"; failed=1; }

[ "$failed" = 0 ] && echo ok
exit "$failed"
