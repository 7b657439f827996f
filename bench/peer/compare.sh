#!/bin/sh
# Dip Flux and a peer (SuperTux, Debian package supertux; a different game) measured the
# same way on one virtual X screen: both full screen at the screen's size on SDL's software
# renderer, each playing by itself (ours the solution replay, SuperTux a demo of its first
# level recorded here by xdotool), each with frame_meter.so preloaded, which takes the CPU
# time between presented frames 120 and 1020 and the resident memory there.
# Usage: bench/peer/compare.sh DIPFLUX DATA [WIDTHxHEIGHT] [RUNS]
#   e.g. bench/peer/compare.sh build/release/app/dipflux build/release/data 1280x720 3
# Prints one line a run: program, frames, CPU ms a frame, cores, resident KiB, peak KiB;
# then the medians and ours / theirs. Needs Xvfb, xdotool, cc and /usr/games/supertux2.
set -eu
game=$(realpath "$1")
data=$(realpath "$2")
screen=${3:-1280x720}
runs=${4:-3}
here=$(dirname "$(realpath "$0")")
supertux=/usr/games/supertux2
for tool in Xvfb xdotool cc "$supertux"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool (apt-get install xvfb xdotool gcc supertux)"; exit 2; }
done
work=$(mktemp -d)
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
sleep 1
cc -O2 -shared -fPIC -o "$work/frame_meter.so" "$here/frame_meter.c" -ldl
from=120
to=1020
level=/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl
# SuperTux in its own user folder, on SDL's software renderer.
cat >"$work/supertux.sh" <<RUN
#!/bin/sh
export SDL_RENDER_DRIVER=software SUPERTUX2_USER_DIR="$work/supertux"
exec "$supertux" --fullscreen --geometry "$screen" --renderer sdl --disable-sound --disable-music "\$@"
RUN
supertux_run="sh $work/supertux.sh"

# A demo of SuperTux's first level: Tux runs right, jumping now and then.
mkdir -p "$work/supertux"
$supertux_run --record-demo "$work/demo" "$level" >/dev/null 2>&1 &
pid=$!
window=$(xdotool search --sync --pid "$pid" | head -n 1)
sleep 3
xdotool keydown Right
for i in $(seq 14); do xdotool key --delay 300 space; sleep 1; done
xdotool keyup Right
sleep 1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -s "$work/demo" ] || { echo "SuperTux recorded no demo"; exit 1; }

meter() {  # meter NAME COMMAND...: one measured run; appends its line to $work/NAME.runs
    name="$1"
    shift
    rm -f "$work/out"
    FRAME_METER_FROM=$from FRAME_METER_TO=$to FRAME_METER_OUT="$work/out" LD_PRELOAD="$work/frame_meter.so" \
        "$@" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 240); do [ -s "$work/out" ] && break; sleep 0.5; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -s "$work/out" ] || { echo "$name: no figures (it stopped before frame $to)"; exit 1; }
    echo "$name $(cat "$work/out")" | tee -a "$work/$name.runs"
}
for r in $(seq "$runs"); do
    meter dipflux "$game" --fullscreen --mute --data "$data" --prefs "$work/prefs-$r.sqlite" \
        --replay "$data/Replays/solution.replay" --frames $((to + 30))
    meter supertux $supertux_run --play-demo "$work/demo" "$level"
done

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
for name in dipflux supertux; do
    cpu=$(awk '{print $3}' "$work/$name.runs" | median)
    cores=$(awk '{print $4}' "$work/$name.runs" | median)
    peak=$(awk '{print $6}' "$work/$name.runs" | median)
    echo "median $name: $cpu ms CPU a frame, $cores cores, peak $(awk "BEGIN {printf \"%.1f\", $peak / 1024}") MiB"
    eval "${name}_cpu=$cpu ${name}_peak=$peak"
done
awk "BEGIN {printf \"ours / theirs at $screen: CPU a frame %.2f, memory %.2f\n\", $dipflux_cpu / $supertux_cpu, $dipflux_peak / $supertux_peak}"
