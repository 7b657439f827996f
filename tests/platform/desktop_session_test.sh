#!/bin/sh
# The game in the desktop sessions it meets, in windows on a virtual X screen: the video
# driver it picks (Wayland first in a Wayland session, under weston's X11 back-end where
# weston is installed; X11 with --x11 or without Wayland), full screen at the start on a
# handheld (SteamDeck, SteamTenfoot), and the screensaver held off only while the character
# runs. Arguments: the dipflux binary and the data folder. Exit 77 (skipped) without xvfb-run.
. "$(dirname "$0")/windowed_test_setup.sh"
replays="$(dirname "$0")/../../assets/Replays"

# run CASE COMMAND...: a shell command on a fresh virtual X screen; its output in $work/log.
run() {
    case="$1"
    shift
    rm -f "$work/prefs.sqlite" "$work/dipflux.log"
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" sh -c "$*" >"$work/log" 2>&1 || true
    # Debug lines go to the log file beside the store only.
    [ -f "$work/dipflux.log" ] && cat "$work/dipflux.log" >>"$work/log"
    return 0
}
expect() {
    grep -qF "$1" "$work/log" || { echo "$case: no line '$1' in the log:"; cat "$work/log"; failed=1; }
}
refuse() {
    grep -qF "$1" "$work/log" && { echo "$case: the line '$1' in the log:"; cat "$work/log"; failed=1; }
    return 0
}
dipflux="\"$game\" --data \"$data\" --prefs \"$work/prefs.sqlite\" --mute"

run "an X11 session" "env -u WAYLAND_DISPLAY $dipflux --frames 3"
expect "video driver x11"

if command -v weston >/dev/null 2>&1; then
    # weston's headless back-end has no seat, which SDL 2.26's Wayland driver cannot start
    # without; its X11 back-end gives the session a keyboard and a pointer.
    wayland="export XDG_RUNTIME_DIR=\"$work/run\"; mkdir -m 700 -p \"$work/run\";
        weston --backend=x11-backend.so --socket=wl-test --width=1280 --height=720 >\"$work/weston.log\" 2>&1 &
        for i in \$(seq 100); do [ -e \"$work/run/wl-test\" ] && break; sleep 0.1; done
        export WAYLAND_DISPLAY=wl-test"
    run "a Wayland session" "$wayland; $dipflux --frames 3; kill %1"
    expect "video driver wayland"
    run "a Wayland session with --x11" "$wayland; $dipflux --x11 --frames 3; kill %1"
    expect "video driver x11"
else
    echo "weston is not installed: the Wayland session is not tried"
fi

for handheld in SteamDeck SteamTenfoot; do
    run "$handheld=1" "$handheld=1 $dipflux --frames 3"
    expect ", full screen"
    run "$handheld=1 --windowed" "$handheld=1 $dipflux --windowed --frames 3"
    refuse ", full screen"
done

# Without --prefs the store stays in the data folder and the log goes to the state folder.
case="the per-user folders"
XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$game" --data "$data" --mute --frames 3 >"$work/log" 2>&1 || true
[ -f "$work/state/dipflux/dipflux.log" ] || { echo "$case: no log in \$XDG_STATE_HOME/dipflux"; failed=1; }
[ -f "$work/data/Quillet/Dip Flux/preferences.sqlite" ] || { echo "$case: the store moved"; failed=1; }
[ -f "$work/data/Quillet/Dip Flux/dipflux.log" ] && { echo "$case: a log in the data folder"; failed=1; }

# The solution's first frames: the character waits at its pole, runs from frame 2, and the
# P key pauses it at frame 40.
sed -n '1,/^frame 105/p' "$replays/solution.replay" | grep -v '^frame 105' >"$work/run.replay"
printf 'frame 40 key P\nend 60\n' >>"$work/run.replay"
run "a run paused" "$dipflux --replay \"$work/run.replay\" --frames 60"
expect "debug: screensaver held off"
expect "debug: screensaver allowed"
run "the title" "$dipflux --scene Title --frames 30"
refuse "screensaver held off"

[ "$failed" = 0 ] && echo ok
exit "$failed"
