#!/bin/sh
# Run inside xvfb-run: starts the program on a new document with the side
# panel on its import pane, photographs the window, clicks the "Gallery"
# mode button (the one left of the clip-art button, found by its star's
# yellow) and photographs the window again.
# Arguments: the program, the folder that receives before.png, after.png,
# star.txt (the star's box "WxH+X+Y" in the window) and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"
window=$(await_window 'Tessaline' "the program's window" 90)
snap "$window" before.png
colour_box '#F0BE3C' "$out/before.png"
echo "$box" >"$out/star.txt"
# The mode buttons are 33 points wide; the gallery's is left of the star's.
xdotool mousemove --window "$window" $((x + w / 2 - 33)) $((y + h / 2)) click 1
xdotool mousemove --window "$window" 600 5
snap "$window" after.png
