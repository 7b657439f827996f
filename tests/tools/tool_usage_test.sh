#!/bin/sh
# The tools' command lines as authors type them: --help prints the usage and exits 0, a bad
# command line prints it on stderr and exits 2, and a sheet of an unknown name is an error
# that writes no file.
# Arguments: the dipflux-level, dipflux-art and dipflux-sound binaries.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

for tool in "$@"; do
    name=$(basename "$tool")
    "$tool" --help >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "$name --help: exit status $status, not 0"
    grep -q "^usage: $name" "$work/out" || fail "$name --help: no usage on stdout"
    "$tool" --no-such-option >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "$name --no-such-option: exit status $status, not 2"
    grep -q "^usage: $name" "$work/err" || fail "$name --no-such-option: no usage on stderr"
done

art="$2"
for only in nosuchname player,nosuchname; do
    "$art" sheet "$work/sheet.png" --only "$only" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "dipflux-art sheet --only $only: exit status $status, not 1"
    grep -q "no picture's name starts with 'nosuchname'" "$work/err" || fail "--only $only: no error line"
    [ ! -e "$work/sheet.png" ] || fail "--only $only: a sheet was written"
done
"$art" sheet "$work/sheet.png" --only player >"$work/out" 2>"$work/err" || fail "--only player: exit status $?"
[ -s "$work/sheet.png" ] || fail "--only player: no sheet"

[ "$failed" = 0 ] && echo ok
exit "$failed"
