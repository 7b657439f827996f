#!/bin/sh
# The shipped level stays completable under the assists that change what the character
# can reach: from every checkpoint with a shipped replay, the route finder finds a way to
# the next checkpoint (from the last one, the end cannon) without a death under forgiving input (6 frames, the most), under
# invincibility and with the fixed buttons, and the game binary plays the route it wrote
# to that checkpoint. The search starts from the route kept for that assist in ROUTES
# (NAME.forgiving-input.replay, NAME.fixed-buttons.replay) or else the shipped replay; a
# kept route that still works takes one run. With --write the routes found are kept there.
# Arguments: the dipflux-route and dipflux binaries, the data folder, ROUTES [--write].
set -eu
route="$1"
game="$2"
data="$3"
routes="$4"
write="${5:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for replay in "$data"/Replays/from-*.replay; do
    name=$(basename "$replay" .replay)
    from=${name#from-}
    # The shipped replay that ends at the end cannon is the last checkpoint's.
    to=next
    "$game" --headless --data "$data" --replay "$replay" --stats 2>/dev/null | grep -q '"ended":true' && to=end
    for assist in "--forgiving-input 6" "--invincible" "--fixed-buttons"; do
        tag=$(echo "$assist" | sed 's/^--//; s/ .*//')
        plan="$routes/$name.$tag.replay"
        [ -f "$plan" ] || plan="$replay"
        out="$work/$name.$tag.replay"
        # shellcheck disable=SC2086
        if ! "$route" --from "$from" --to "$to" --plan "$plan" $assist --jobs 4 --out "$out" --plan-out "$work/plan.replay" \
            2>"$work/log"; then
            echo "$name $assist: no route: $(tail -1 "$work/log")"
            failed=1
            continue
        fi
        # The fixed buttons' route is a replay of their keys: it needs the scheme on.
        extra=""
        [ "$tag" = fixed-buttons ] && extra="--fixed-buttons"
        # shellcheck disable=SC2086
        stats=$("$game" --headless --data "$data" --replay "$out" --stats $extra 2>/dev/null)
        deaths=$(echo "$stats" | sed -n 's/.*"deaths":\([0-9]*\).*/\1/p')
        reached=$(echo "$stats" | sed -n 's/.*"checkpointChunk":"\([^"]*\)".*/\1/p')
        [ "$to" = end ] && echo "$stats" | grep -q '"ended":true' && reached="the end cannon"
        if [ "$deaths" != 0 ] || [ -z "$reached" ] || [ "$reached" = "$from" ]; then
            echo "$name $assist: the route's replay did not reach the next checkpoint: $stats"
            failed=1
            continue
        fi
        echo "$name $assist: to $reached, $(tail -1 "$work/log" | sed 's/^dipflux-route: //')"
        # A route other than the shipped one is kept (the invincible ones are the shipped).
        # (as directions: the fixed buttons' keys are written for the binary alone).
        if [ "$write" = --write ] && ! grep -q ", 1 runs$" "$work/log"; then cp "$work/plan.replay" "$routes/$name.$tag.replay"; fi
    done
done
exit $failed
