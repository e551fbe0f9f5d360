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

await_file "$out/widgets.txt" 120 "the program never wrote widgets.txt"
snap root burning.png

set -- $(grep -h "^abort " "$out/widgets.txt" | cut -d' ' -f2,3)
xdotool mousemove "$1" "$2"
sleep 0.3
xdotool click 1

await_file "$out/closing.txt" 240 "the print never ended"
wait "$pid" || true
