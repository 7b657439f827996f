#!/bin/sh
# The game in a window (Xvfb) ends its run cleanly: status 0 with the sanitizers on (their
# leak check included), the store and log beside --prefs, nothing in the per-user folder,
# and F12 writing beside the store.
# Arguments: the dipflux binary and the data folder. Exit 77 (skipped) without xvfb-run.
. "$(dirname "$0")/../platform/windowed_test_setup.sh"
printf 'dipflux-replay 2\nseed 5\nscene Main\nframe 20 key F12\nend 40\n' >"$work/f12.replay"
status=0
XDG_DATA_HOME="$work/user" xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$game" --data "$data" \
    --prefs "$work/prefs.sqlite" --mute --replay "$work/f12.replay" >"$work/log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "a windowed run ended with status $status:"; tail -20 "$work/log"; failed=1; }
[ -f "$work/prefs.sqlite" ] && [ -f "$work/dipflux.log" ] || { echo "no store or log beside --prefs"; failed=1; }
[ ! -e "$work/user" ] || { echo "made in the per-user folder: $(ls -AR "$work/user")"; failed=1; }
ls "$work" | grep -q '^screenshot_.*\.png$' || { echo "F12 wrote nothing beside the store"; failed=1; }
exit "$failed"
