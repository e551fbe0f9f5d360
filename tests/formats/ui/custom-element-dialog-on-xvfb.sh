#!/bin/sh
# Run inside xvfb-run: shows the custom element dialog over a window,
# photographs it, makes the element a rectangle 85 mm wide with clicks and
# typing, photographs it again and presses OK.
# Arguments: the program, the folder that receives widgets.txt, fields.txt,
# result.txt, before.png, after.png and program.log.
set -eu
program=$1
out=$2

"$program" custom "$out" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 90 xdotool search --sync --onlyvisible --name 'Custom Design Elements' | head -n 1)
if [ -z "$window" ]; then
    echo "the dialog never came up" >&2
    exit 1
fi
tries=0
while [ ! -s "$out/widgets.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the dialog never said where its controls are" >&2
        exit 1
    fi
    sleep 0.5
done
sleep 1
import -window root "$out/before.png"

at() { grep -h "^$1 " "$out/widgets.txt" "$out/fields.txt" 2>/dev/null | cut -d' ' -f2,3; }
xdotool mousemove $(at rectangular) click 1
tries=0
while [ ! -s "$out/fields.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the rectangle's fields never showed" >&2
        exit 1
    fi
    sleep 0.5
done
xdotool mousemove $(at width) click 1
xdotool key ctrl+a
xdotool type --delay 50 '85'
xdotool key Return
sleep 1
import -window root "$out/after.png"
xdotool mousemove $(at ok) click 1

tries=0
while [ ! -s "$out/result.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the dialog never ended" >&2
        exit 1
    fi
    sleep 0.5
done
wait "$pid" || true
trap - EXIT
