#!/bin/sh
# Run inside xvfb-run: starts the catalog window, photographs the screen
# once it is up, clicks the second cell of the second row and photographs
# the screen again.
# Arguments: the program, the folder that receives window.txt (the window's
# geometry), filled.png, clicked.png and program.log.
set -eu
program=$1
out=$2

"$program" "$out" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 90 xdotool search --sync --onlyvisible --name 'Tessaline Catalog' | head -n 1)
if [ -z "$window" ]; then
    echo "the catalog window never came up" >&2
    exit 1
fi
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
