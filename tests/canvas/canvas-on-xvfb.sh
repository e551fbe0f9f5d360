#!/bin/sh
# Run inside xvfb-run: starts the canvas program, photographs the screen
# once its window is up, drags the red box 100 pixels to the right with the
# mouse and photographs the screen again.
# Arguments: the program, the folder that receives window.txt (the window's
# geometry), before.png, after.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"

window=$(await_window 'Tessaline Canvas' "the canvas window")
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
# Time to draw: the program runs slowly under the sanitizers.
sleep 2
import -window root "$out/before.png"

# The box's centre: design (25, 60), the element at (240.5, 240.5) of the
# viewport, under the 32-pixel palette.
x=265
y=$((32 + 300))
xdotool mousemove --window "$window" $x $y mousedown 1
for step in 5 20 40 60 80 100; do
    sleep 0.2
    xdotool mousemove --window "$window" $((x + step)) $y
done
sleep 0.2
xdotool mouseup 1
sleep 2
import -window root "$out/after.png"
