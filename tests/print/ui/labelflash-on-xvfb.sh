#!/bin/sh
# Run inside xvfb-run: shows the Labelflash progress window during a
# simulated burn, photographs it (burning.png), clicks its Abort button with
# the mouse and waits for the print to end (the program then writes
# closing.txt and quits).
# Arguments: the program and the folder that receives its files.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$out"
window=$(await_window "Print Progress" "The progress window")

tries=0
while [ ! -s "$out/widgets.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 120 ]; then
        echo "the program never wrote widgets.txt" >&2
        exit 1
    fi
    sleep 0.5
done
snap root burning.png

set -- $(grep -h "^abort " "$out/widgets.txt" | cut -d' ' -f2,3)
xdotool mousemove "$1" "$2"
sleep 0.3
xdotool click 1

tries=0
while [ ! -s "$out/closing.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 240 ]; then
        echo "the print never ended" >&2
        exit 1
    fi
    sleep 0.5
done
wait "$pid" || true
