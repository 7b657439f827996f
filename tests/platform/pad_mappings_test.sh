#!/bin/sh
# Game pad mappings in a window on a virtual X screen: SDL's own, one more from
# SDL_GAMECONTROLLERCONFIG, and the player's gamecontrollerdb.txt in the per-user folder.
# Arguments: the dipflux binary and the data folder. Exit 77 (skipped) without xvfb-run.
. "$(dirname "$0")/windowed_test_setup.sh"
user="$work/user/Quillet/Dip Flux"
mkdir -p "$user"

run() {
    XDG_DATA_HOME="$work/user" xvfb-run -a -s "-screen 0 640x480x24 -nolisten tcp" "$game" --data "$data" \
        --mute --frames 2 >"$work/log" 2>&1 || true
}
built_in() { sed -n 's/.*game pad mappings: \([0-9]*\) built in.*/\1/p' "$work/log"; }

run
plain=$(built_in)
[ -n "$plain" ] && [ "$plain" -gt 50 ] || { echo "SDL's own mappings are missing:"; cat "$work/log"; failed=1; }
grep -q "added from" "$work/log" && { echo "a mapping file read that does not exist"; failed=1; }

SDL_GAMECONTROLLERCONFIG='03000000aaaa0000aaaa000000000000,Test Pad A,a:b0,b:b1,x:b2,y:b3,platform:Linux,' run
[ "$(built_in)" = "$((plain + 1))" ] || { echo "SDL_GAMECONTROLLERCONFIG was not read:"; cat "$work/log"; failed=1; }

printf '%s\n' '# a pad of my own' \
    '03000000bbbb0000bbbb000000000000,Test Pad B,a:b0,b:b1,x:b2,y:b3,platform:Linux,' \
    '03000000cccc0000cccc000000000000,Test Pad C,a:b0,b:b1,x:b2,y:b3,platform:Linux,' >"$user/gamecontrollerdb.txt"
run
grep -qF "game pad mappings: 2 added from $user/gamecontrollerdb.txt" "$work/log" ||
    { echo "the player's mapping file was not read:"; cat "$work/log"; failed=1; }

[ "$failed" = 0 ] && echo ok
exit "$failed"
