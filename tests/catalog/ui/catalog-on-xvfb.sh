#!/bin/sh
# Run inside xvfb-run: starts the catalog window, photographs the screen
# once it is up, clicks the second cell of the second row and photographs
# the screen again.
# Arguments: the program, the folder that receives window.txt (the window's
# geometry), filled.png, clicked.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$out"

window=$(await_window 'Tessaline Catalog' "the catalog window")
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
sleep 2
import -window root "$out/filled.png"

# Cell (1, 1): its frame starts at (79.5, 95.5) in the catalog.
xdotool mousemove --window "$window" 116 140 click 1
tries=0
while ! grep -q "replaceImage:" "$out/program.log"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 40 ]; then
        echo "the click sent no command" >&2
        break
    fi
    sleep 0.25
done
sleep 1
import -window root "$out/clicked.png"
