#!/bin/sh
# Run inside xvfb-run: shows the preset name sheet over a window,
# photographs it, types a new name and presses Return (OK).
# Arguments: the program, the folder that receives widgets.txt, result.txt,
# before.png and program.log.
set -eu
program=$1
out=$2

"$program" preset "$out" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 90 xdotool search --sync --onlyvisible --name 'Save Preset' | head -n 1)
if [ -z "$window" ]; then
    echo "the sheet never came up" >&2
    exit 1
fi
tries=0
while [ ! -s "$out/widgets.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the sheet never said where its controls are" >&2
        exit 1
    fi
    sleep 0.5
done
sleep 1
import -window root "$out/before.png"

at() { grep "^$1 " "$out/widgets.txt" | cut -d' ' -f2,3; }
xdotool mousemove $(at name) click 1
xdotool key ctrl+a
xdotool type --delay 50 'Disc for Ana'
xdotool key Return

tries=0
while [ ! -s "$out/result.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the sheet never ended" >&2
        exit 1
    fi
    sleep 0.5
done
wait "$pid" || true
trap - EXIT
