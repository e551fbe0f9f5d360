#!/bin/sh
# Run inside xvfb-run: starts the inspector program, clicks the panel's
# "Fill & Shadow" toolbar button and photographs the screen, then clicks
# the pane's picture tab and photographs it again.
# Arguments: the program, the folder that receives places.txt (where the
# program's controls are), title.txt (the panel's title after the click),
# pane.png, tab.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$out/places.txt"

await_window 'Tessaline Canvas' "the canvas window" >/dev/null
await_window 'Design Element' "the inspector panel" >/dev/null
# Time to draw and to write the places: the program runs slowly under the
# sanitizers.
sleep 2
await_file "$out/places.txt" 120 "the program never wrote where its controls are"

place() {
    sed -n "s/^$1=//p" "$out/places.txt"
}

xdotool mousemove "$(place TOOLBAR_X)" "$(place TOOLBAR_Y)" click 1
panel=$(await_window 'Fill & Shadow' "the Fill & Shadow pane")
xdotool getwindowname "$panel" >"$out/title.txt"
sleep 1
cp "$out/places.txt" "$out/pane-places.txt"
snap root pane.png

xdotool mousemove "$(place TAB_X)" "$(place TAB_Y)" click 1
snap root tab.png
