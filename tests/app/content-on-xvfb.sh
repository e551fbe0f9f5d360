#!/bin/sh
# Run inside xvfb-run: opens the document holding one red rectangle,
# clicks the rectangle (found by its colour), copies it with Ctrl+C and
# pastes it twice with Ctrl+V, photographing the window; then a secondary
# click on the empty canvas shows the context menu, photographed from the
# root window. Arguments: the program, the document, the folder that
# receives before.png, pasted.png, menu.png, click.txt ("X Y" of the
# secondary click on the screen) and the program's log.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

start_program content.log "$program" "$document"
window=$(await_window '^Red' "the document's window" 60)
snap "$window" before.png
red_box "$out/before.png"
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
sleep 1
xdotool key --window "$window" ctrl+c
sleep 1
xdotool key --window "$window" ctrl+v
sleep 1
xdotool key --window "$window" ctrl+v
xdotool mousemove --window "$window" 5 200
snap "$window" pasted.png

# The secondary click below the rectangles, on the disc's empty ring.
eval "$(xdotool getwindowgeometry --shell "$window")"
cx=$((X + x + w / 2))
cy=$((Y + y + h + 60))
echo "$cx $cy" >"$out/click.txt"
xdotool mousemove "$cx" "$cy" click 3
sleep 2
import -window root "$out/menu.png"
xdotool key Escape
