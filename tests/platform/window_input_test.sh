#!/bin/sh
# The game in a real window on a virtual X screen, worked by xdotool as a player would: a
# click (press and release between two frame updates) on the title's settings cog opens the
# settings; the window made very wide (1270x330) draws the view as wide as the window; F12
# then saves the whole window at its size. Arguments: the dipflux binary and the data
# folder. Exit 77 (skipped) without xvfb-run or xdotool.
. "$(dirname "$0")/windowed_test_setup.sh"
command -v xdotool >/dev/null 2>&1 || { echo "skipped: no xdotool"; exit 77; }

cat >"$work/play.sh" <<'INNER'
#!/bin/sh
game="$1" data="$2" work="$3"
XDG_DATA_HOME="$work/home" "$game" --windowed --data "$data" --prefs "$work/prefs.sqlite" --mute \
    --frames 5000 >"$work/log" 2>&1 &
pid=$!
window=$(xdotool search --sync --name "Dip Flux" | head -n 1)
xdotool windowmove "$window" 0 0
# The maker's intro, then the title and its curtain (slow in a sanitized build).
for i in $(seq 120); do grep -q "TRANSITION TO: Title" "$work/log" && break; sleep 0.5; done
sleep 3
xdotool mousemove --window "$window" 838 16 click 1  # the cog of the 854x480 window
sleep 2
xdotool windowsize "$window" 1270 330
sleep 2
xdotool key --window "$window" F12
sleep 2
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" sh "$work/play.sh" "$game" "$data" "$work" || true

expect() {
    grep -qF "$1" "$work/log" || { echo "no line '$1' in the log:"; cat "$work/log"; failed=1; }
}
expect "view 427x240 at 2x in a 854x480 window"
expect "TRANSITION TO: Settings"
expect "view 1270x240 at 1x in a 1270x330 window"
expect "set camera size: (1270.00, 240.00)"
shot=$(find "$work" -name 'screenshot_1270x330_*.png' | head -n 1)
if [ -z "$shot" ]; then
    echo "no screenshot of the 1270x330 window"
    failed=1
else
    height=$(od -An -tu1 -j20 -N4 "$shot" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    [ "$height" = 330 ] || { echo "the screenshot is $height high, not 330"; failed=1; }
fi

[ "$failed" = 0 ] && echo ok
exit "$failed"
