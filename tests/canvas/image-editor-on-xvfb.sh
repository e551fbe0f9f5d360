#!/bin/sh
# Run inside xvfb-run: starts the image-editor program, photographs the
# screen once its window is up, right-clicks the selection (the view zooms
# to it), photographs again and presses Set with the mouse.
# Arguments: the program, the folder that receives window.txt (the window's
# geometry), view.txt (places in the window), before.png, after.png,
# result.txt and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program" "$out"

window=$(await_window 'Image Editor' "the image editor")
# The program writes the places a second after the window shows; time to
# draw under the sanitizers.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    [ -s "$out/view.txt" ] && break
    sleep 1
done
sleep 2
. "$out/view.txt"
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
import -window root "$out/before.png"

xdotool mousemove --window "$window" $((SELX + SELW / 2)) $((SELY + SELH / 2)) click 3
sleep 2
import -window root "$out/after.png"

xdotool mousemove --window "$window" $((SETX + SETW / 2)) $((SETY + SETH / 2)) click 1
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
done
wait "$pid"
