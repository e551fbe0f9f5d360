#!/bin/sh
# Run inside xvfb-run: starts the sheet host, photographs the screen once
# the smart-field editor is up, clicks the page table's fifth row,
# photographs again and presses Return to accept.
# Arguments: the program and the folder that receives sheet.txt (the
# sheet's geometry), shown.png, clicked.png, result.txt and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../../support/screen-steps.sh"

start_program program.log "$program" "$out"
sheet=$(await_window 'Smart Field' "the smart-field editor")
tries=0
while [ ! -s "$out/row.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 120 ]; then
        echo "the sheet never told where its rows are" >&2
        exit 1
    fi
    sleep 0.5
done
xdotool getwindowgeometry --shell "$sheet" >"$out/sheet.txt"
sleep 1
import -window root "$out/shown.png"

read -r x y <"$out/row.txt"
xdotool mousemove "$x" "$y" click 1
sleep 1.5
import -window root "$out/clicked.png"
xdotool key --window "$sheet" Return
tries=0
while [ ! -s "$out/result.txt" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the sheet did not end" >&2
        exit 1
    fi
    sleep 0.5
done
wait "$pid" || true
trap - EXIT
