#!/bin/sh
# Run inside xvfb-run: starts the program with the canned music library on
# a new document whose side panel shows the Import pane, clicks the pane's
# Import button, photographs the sheet once it has read its library, ends
# it with Return, photographs the window with the records and covers, then
# clicks the records view and photographs the window once more.
# Arguments: the program, the folder that receives sheet.png, pane.png,
# clicked.png, window.txt (the window's geometry) and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program"
window=$(await_window 'Tessaline' "the program's window" 90)
await_file "$out/program.log" 120 "the pane never showed"
tries=0
until grep -q '^records ' "$out/program.log"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 120 ]; then
        echo "the pane's places never came" >&2
        exit 1
    fi
    sleep 0.5
done
set -- $(grep '^btnImport ' "$out/program.log")
button_x=$2
button_y=$3
set -- $(grep '^records ' "$out/program.log")
records_x=$2
records_y=$3
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
snap "$window" before.png

xdotool mousemove "$button_x" "$button_y" click 1
sheet=$(await_window '^iTunes$' "the music library's sheet" 60)
snap "$sheet" sheet.png
xdotool key --window "$sheet" Return
sleep 1
snap "$window" pane.png

xdotool mousemove "$records_x" "$records_y" click 1
xdotool mousemove 1200 1000
snap "$window" clicked.png
