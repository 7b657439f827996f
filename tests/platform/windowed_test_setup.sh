# Sourced by the tests that run the game in windows on virtual X screens: reads the
# arguments (the dipflux binary and the data folder), skips (exit 77) without xvfb-run,
# and makes the work folder ($work, removed at exit) and the failure flag ($failed).
set -eu
game="$1"
data="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: no xvfb-run"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
