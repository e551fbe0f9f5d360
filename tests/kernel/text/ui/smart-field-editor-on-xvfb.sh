#!/bin/sh
# Run inside xvfb-run: starts the sheet host, photographs the screen once
# the smart-field editor is up, clicks the page table's fifth row,
# photographs again and presses Return to accept.
# Arguments: the program and the folder that receives sheet.txt (the
# sheet's geometry), shown.png, clicked.png, result.txt and program.log.
set -eu
program=$1
out=$2

"$program" "$out" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

sheet=$(timeout 90 xdotool search --sync --onlyvisible --name 'Smart Field' | head -n 1)
if [ -z "$sheet" ]; then
    echo "the smart-field editor never came up" >&2
    exit 1
fi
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
