#!/bin/sh
# Run inside xvfb-run: starts the program on a new document with the side
# panel on Smart Shapes, photographs the window, drags the panel's divider
# from its place to the left and photographs the window again.
# Arguments: the program, the folder that receives first.png, narrow.png
# and program.log, the divider's x in the window and where to drag it.
set -eu
program=$1
out=$2
divider=$3
target=$4

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"
window=$(await_window 'Tessaline' "the program's window" 90)
snap "$window" first.png
# The divider is one point wide: press on it, move in steps, let go.
y=400
xdotool mousemove --window "$window" "$divider" "$y" mousedown 1
step=$divider
while [ "$step" -gt "$target" ]; do
    step=$((step - 10))
    [ "$step" -lt "$target" ] && step=$target
    xdotool mousemove --window "$window" "$step" "$y"
    sleep 0.1
done
xdotool mouseup 1
xdotool mousemove --window "$window" 600 5
snap "$window" narrow.png
