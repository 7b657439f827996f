#!/bin/sh
# The pipe and portal demo level through the binary: walking on its own, the character
# goes through the pipe and the portal, and --stats counts the journeys and passages.
# Usage: pipes_portals_run_test.sh DIPFLUX DATA_DIR LEVELS_DIR
set -eu
game="$1"
data="$2"
levels="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }

# 200 frame updates: one pipe journey and one portal passage in, before it turns back.
out=$("$game" --headless --data "$data" --levels "$levels" --frames 200 --seed 3 --stats 2>/dev/null)
echo "$out" | grep -q '"pipes":1,' || fail "one pipe journey expected: $out"
echo "$out" | grep -q '"teleports":1}' || fail "one portal passage expected: $out"
echo "$out" | grep -q '"deaths":0,' || fail "no death expected: $out"
echo "$out" | grep -q '"world":"B"' || fail "the portal leads to world B: $out"
echo ok
