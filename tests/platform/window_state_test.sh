#!/bin/sh
# The window remembered between runs in windows on a virtual X screen: its size and place,
# and full screen; --scale, --fullscreen and --windowed override them for one run. And the
# window's class is the application id (checked with xprop where it is installed).
# Arguments: the dipflux binary and the data folder. Exit 77 (skipped) without xvfb-run.
. "$(dirname "$0")/windowed_test_setup.sh"

# run CASE ARGS...: the game for 3 frames against one store; its log in $work/log.
run() {
    case="$1"
    shift
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$game" --data "$data" --prefs "$work/prefs.sqlite" \
        --mute --frames 3 "$@" >"$work/log" 2>&1 || true
}
expect() {
    grep -qF "$1" "$work/log" || { echo "$case: no line '$1' in the log:"; cat "$work/log"; failed=1; }
}
refuse() {
    grep -qF "$1" "$work/log" && { echo "$case: the line '$1' in the log:"; cat "$work/log"; failed=1; }
    return 0
}

run "a first run at scale 2" --scale 2; expect "window 854x480 centred"
run "the next run"; expect "window 854x480 at its last place"; refuse "full screen"
run "--fullscreen" --fullscreen; expect "window 854x480 at its last place, full screen"
run "the run after full screen"; expect "window 854x480 at its last place, full screen"
run "--windowed" --windowed; expect "window 854x480 at its last place"; refuse "full screen"
run "full screen again" --fullscreen; expect ", full screen"
run "--scale 1 after full screen" --scale 1; expect "window 427x240"; refuse "full screen"
run "after --scale 1"; expect "window 427x240 at its last place"; refuse "full screen"

if command -v xprop >/dev/null 2>&1; then
    case="window class"
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" sh -c '
        "$1" --data "$2" --prefs "$3/prefs.sqlite" --mute --frames 600 >/dev/null 2>&1 &
        # A loaded machine may take seconds to open the window: look until it is there.
        for i in $(seq 100); do
            found=$(for w in $(xwininfo -root -children | awk "/^ +0x/{print \$1}"); do
                xprop -id "$w" WM_CLASS; done 2>/dev/null | grep DipFlux)
            [ -n "$found" ] && break
            sleep 0.2
        done
        echo "$found"
        kill $! 2>/dev/null
        wait' sh "$game" "$data" "$work" >"$work/log" 2>&1 || true
    expect 'WM_CLASS(STRING) = "com.quillet.DipFlux", "com.quillet.DipFlux"'
else
    echo "no xprop: the window class is not checked"
fi

[ "$failed" = 0 ] && echo ok
exit "$failed"
