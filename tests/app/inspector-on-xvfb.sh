#!/bin/sh
# Run inside xvfb-run: starts the program on a document holding one red
# rectangle, selects the rectangle with a click, shows the inspector with
# Ctrl+I, photographs the screen, clicks the inspector's Geometry button
# and photographs the screen again.
# Arguments: the program, the document, the folder that receives
# window.txt and panel.txt (the windows' geometry), box.txt (the red box
# "WxH+X+Y" in the document window), before.png, after.png, title.txt (the
# panel's title after the click), panel-after.txt and program.log.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program" "$document"
window=$(await_window '^Inspector' "the document's window" 60)
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
snap "$window" document.png
red_box "$out/document.png"
echo "${w}x${h}+${x}+${y}" >"$out/box.txt"
# Select the rectangle, then show the inspector from the keyboard.
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
sleep 1
xdotool key --window "$window" ctrl+i
panel=$(await_window '^Design Element$' "the inspector" 60)
xdotool getwindowgeometry --shell "$panel" >"$out/panel.txt"
# Away from the windows, so that nothing hovers.
xdotool mousemove 1270 1010
snap root before.png
# The toolbar's second button (Geometry): the buttons are 32 pixels
# apart from the panel's left edge, the row 34 pixels high.
xdotool mousemove --window "$panel" 48 17 click 1
sleep 1
xdotool mousemove 1270 1010
snap root after.png
xdotool getwindowname "$panel" >"$out/title.txt"
xdotool getwindowgeometry --shell "$panel" >"$out/panel-after.txt"
