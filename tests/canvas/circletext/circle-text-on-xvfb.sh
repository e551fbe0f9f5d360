#!/bin/sh
# Run inside xvfb-run: starts the circle text program, photographs the
# screen, double-clicks the circle text, types " World" into the sheet that
# opens and photographs the screen, then moves the focus to "Close" and
# presses it, and photographs the screen once more.
# Arguments: the program, the folder that receives window.txt, sheet.txt
# (the windows' geometry), before.png, typed.png, closed.png and
# program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program"

window=$(await_window 'Tessaline Circle Text' "the circle text window")
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
sleep 2
import -window root "$out/before.png"

xdotool mousemove --window "$window" 160 160 click --repeat 2 --delay 80 1
sheet=$(await_window '^Circle Text$' "the sheet" 60)
sleep 1
xdotool getwindowgeometry --shell "$sheet" >"$out/sheet.txt"
xdotool type --delay 150 ' World'
sleep 2
import -window root "$out/typed.png"

xdotool key Tab
sleep 0.5
xdotool key space
sleep 2
import -window root "$out/closed.png"
