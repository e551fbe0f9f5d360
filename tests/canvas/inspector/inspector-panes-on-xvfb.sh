#!/bin/sh
# Run inside xvfb-run: starts the program of a canvas with one selected red
# text and the Text pane beside it, photographs the screen once both are
# up, clicks into the pane's size field, types 36 and Return with the real
# keyboard and photographs the screen again.
# Arguments: the program, the folder that receives pane.txt (the pane
# window's geometry), field.txt (the size field in the pane, written by the
# program), before.png, after.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$out"

await_window 'Tessaline Canvas' "the canvas window" >/dev/null
pane=$(await_window '^Text$' "the Text pane")
xdotool getwindowgeometry --shell "$pane" >"$out/pane.txt"
tries=0
while [ ! -s "$out/field.txt" ] && [ $tries -lt 120 ]; do
    sleep 0.5
    tries=$((tries + 1))
done
read -r fx fy fw fh <"$out/field.txt"
snap root before.png

xdotool mousemove --window "$pane" $((fx + fw / 2)) $((fy + fh / 2)) click 1
xdotool windowfocus --sync "$pane" || true
sleep 0.5
xdotool key --delay 100 ctrl+a
xdotool type --delay 150 36
xdotool key Return
snap root after.png
