#!/bin/sh
# The pipe and portal demo level through the binary: walking on its own, the character
# goes through world A's pipe, the portal into world B and world B's pipe back up into
# world A, and --stats counts the journeys and passages.
# Usage: pipes_portals_run_test.sh DIPFLUX DATA_DIR LEVELS_DIR
set -eu
game="$1"
data="$2"
levels="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }

# 175 frame updates: both pipes and the portal behind it, before it turns back.
out=$("$game" --headless --data "$data" --levels "$levels" --frames 175 --seed 3 --stats 2>/dev/null)
echo "$out" | grep -q '"pipes":2,' || fail "two pipe journeys expected: $out"
echo "$out" | grep -q '"teleports":1[,}]' || fail "one portal passage expected: $out"
echo "$out" | grep -q '"deaths":0,' || fail "no death expected: $out"
echo "$out" | grep -q '"world":"A","state":"IDLE"' || fail "world B's pipe leads back to world A: $out"
echo ok
