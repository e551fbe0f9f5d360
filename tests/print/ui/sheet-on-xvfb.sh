#!/bin/sh
# Run inside xvfb-run: shows the printed sheet, photographs it, drags the
# first label's element onto the second label with the mouse and
# photographs it again (before.png, after.png).
# Arguments: the program and the folder that receives its files.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$out"

tries=0
while [ ! -s "$out/widgets.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 120 ]; then
        echo "the program never wrote widgets.txt" >&2
        exit 1
    fi
    sleep 0.5
done
at() { grep -h "^$1 " "$out/widgets.txt" | cut -d' ' -f2,3; }
sleep 1
import -window root "$out/before.png"

set -- $(at first)
fx=$1 fy=$2
set -- $(at second)
sx=$1 sy=$2
xdotool mousemove "$fx" "$fy"
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((fx + (sx - fx) * step / 10)) $((fy + (sy - fy) * step / 10))
    sleep 0.1
done
sleep 0.3
xdotool mouseup 1
sleep 1
import -window root "$out/after.png"
