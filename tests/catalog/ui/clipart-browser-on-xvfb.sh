#!/bin/sh
# Run inside xvfb-run: starts the clip-art browser window over a library,
# photographs it, clicks the first cell, then types a word into the search
# field, presses Return and photographs the search result.
# Arguments: the program, the library, the folder that receives window.txt,
# shown.png, searched.png and program.log.
set -eu
program=$1
library=$2
out=$3

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$library"

window=$(await_window 'Tessaline Clip Art' "the clip-art browser")
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
tries=0
while ! grep -q "^field " "$out/program.log"; do
    tries=$((tries + 1)); [ "$tries" -lt 40 ] || break; sleep 0.25
done
sleep 1.5
import -window root "$out/shown.png"

set -- $(grep "^catalog " "$out/program.log")
cx=$2; cy=$3
xdotool mousemove --window "$window" $((cx + 40)) $((cy + 40)) click 1
tries=0
while ! grep -q "replaceImage:" "$out/program.log"; do
    tries=$((tries + 1)); [ "$tries" -lt 40 ] || { echo "the click sent no command" >&2; break; }; sleep 0.25
done

set -- $(grep "^field " "$out/program.log")
fx=$2; fy=$3
xdotool mousemove --window "$window" $((fx + 60)) $((fy + 10)) click 1
sleep 0.3
xdotool type --delay 40 "feather"
xdotool key Return
sleep 1.5
import -window root "$out/searched.png"
