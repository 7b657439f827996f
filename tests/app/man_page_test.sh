#!/bin/sh
# The generated manual page renders and names every option that --help lists, with its
# argument. Arguments: the dipflux binary and the page.
set -eu
game="$1"
page="$2"
command -v man >/dev/null 2>&1 || { echo "skipped: no man"; exit 77; }
text=$(MANWIDTH=200 man -l "$page" 2>&1 | col -b)
echo "$text" | grep -q '^NAME' || { echo "the page does not render:"; echo "$text"; exit 1; }
failed=0
"$game" --help | sed -n 's/^  \(--[a-z-]*\( [A-Z][A-Z]*\)*\).*/\1/p' >"${TMPDIR:-/tmp}/options.$$"
count=0
while read -r option; do
    count=$((count + 1))
    echo "$text" | grep -qF -- "$option" || { echo "not in the page: $option"; failed=1; }
done <"${TMPDIR:-/tmp}/options.$$"
rm -f "${TMPDIR:-/tmp}/options.$$"
[ "$count" -gt 10 ] || { echo "only $count options read from --help"; failed=1; }
[ "$failed" = 0 ] && echo ok
exit "$failed"
