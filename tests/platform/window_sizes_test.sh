#!/bin/sh
# The game in real windows on virtual X screens (Xvfb, whose only GL is a software one):
# full screen at 1280x720, 1920x1080 and 500x500, and an asked scale larger than the screen.
# Checks the view's size and scale, that the camera measures the view that is drawn, that
# the screenshot has the view's size, and that drawing uses the software renderer.
# Arguments: the dipflux binary and the data folder. Exit 77 (skipped) without xvfb-run.
. "$(dirname "$0")/windowed_test_setup.sh"

# run SCREEN ARGS...: the game for 3 frames on a screen of that size; its log in $work/log.
run() {
    screen="$1"
    shift
    xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" "$game" --data "$data" --prefs "$work/prefs.sqlite" \
        --mute --frames 3 --screenshot-at 2 "$work/shot.png" "$@" >"$work/log" 2>&1 || true
}
expect() {
    grep -qF "$1" "$work/log" || { echo "$case: no line '$1' in the log:"; cat "$work/log"; failed=1; }
}
png_width() { od -An -tu1 -j16 -N4 "$work/shot.png" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

for c in "1280x720 426 3" "1920x1080 480 4" "500x500 250 2"; do
    set -- $c
    case="full screen $1"
    rm -f "$work/shot.png"
    run "$1" --fullscreen
    expect "view $2x240 at $3x in a $1 window"
    expect "set camera size: ($2.00, 240.00)"
    expect "drawing with the software renderer"
    [ -f "$work/shot.png" ] && [ "$(png_width)" = "$2" ] || { echo "$case: the screenshot is not $2 wide"; failed=1; }
done

case="--scale 5 on 1280x720"
run 1280x720 --scale 5
expect "window scale 5 (2135x1200) does not fit the screen's 1280x720; scale 3 instead"
expect "window scale 3: 1281 pixels wide on the screen's 1280, so the view is 426 units wide"
expect "view 426x240 at 3x in a 1280x720 window"

[ "$failed" = 0 ] && echo ok
exit "$failed"
