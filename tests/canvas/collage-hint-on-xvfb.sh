#!/bin/sh
# Run inside xvfb-run: starts the hint program, photographs the screen once
# the hint is up, ticks its box with the mouse, presses Return and waits for
# the program's answer.
# Arguments: the program, the folder that receives hint.txt (the hint's
# geometry), hint.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"
hint=$(await_window '^Collage$' "the collage hint")
xdotool getwindowgeometry --shell "$hint" >"$out/hint.txt"
sleep 2
import -window root "$out/hint.png"
# The box's label: the row above the button row, near the left margin.
eval "$(xdotool getwindowgeometry --shell "$hint")"
xdotool mousemove --window "$hint" 40 $((HEIGHT - 51)) click 1
sleep 0.5
# The hint may already have gone by now (the program's answer tells how it
# ended), so a window that is no longer there is no failure.
xdotool key --window "$hint" Return 2>/dev/null || true
for i in $(seq 1 60); do
    if ! kill -0 "$pid" 2>/dev/null; then
        break
    fi
    sleep 0.5
done
wait "$pid" || true
trap - EXIT
