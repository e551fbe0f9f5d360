#!/bin/sh
# Run inside xvfb-run: shows one formats dialog over a window, photographs
# it, drives it with clicks and typing and ends it with OK.
#   custom: makes the new element a rectangle 85 mm wide (before.png,
#           after.png), then clicks OK;
#   preset: types a new name and presses Return;
#   panel: searches, clicks the preview's spine label (after.png), clicks OK;
#   editor: drags the new layout's label 60 pixels right and 40 down with
#           the mouse (after.png), clicks OK, then closes the panel
#           (back.png) with Escape;
#   calibration: types 0.5 as the horizontal offset (after.png), clicks OK.
# Arguments: the program, the folder that receives the program's files
# (widgets.txt, fields.txt, result.txt), the photographs and program.log,
# and the dialog.
set -eu
program=$1
out=$2
dialog=$3

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$dialog" "$out"

# Waits until the program has written the file.
wait_for() {
    tries=0
    while [ ! -s "$out/$1" ]; do
        tries=$((tries + 1))
        if [ "$tries" -ge 60 ]; then
            echo "the program never wrote $1" >&2
            exit 1
        fi
        sleep 0.5
    done
}

# The centre of a control the program named.
at() { grep -h "^$1 " "$out/widgets.txt" "$out/fields.txt" 2>/dev/null | cut -d' ' -f2,3; }

case $dialog in
custom) title='Custom Design Elements' ;;
panel | editor) title='Paper Layouts' ;;
calibration) title='Printer Calibration' ;;
*) title='Save Preset' ;;
esac
window=$(await_window "$title" "the dialog")
wait_for widgets.txt
sleep 1
import -window root "$out/before.png"

if [ "$dialog" = custom ]; then
    xdotool mousemove $(at rectangular) click 1
    wait_for fields.txt
    xdotool mousemove $(at width) click 1
    xdotool key ctrl+a
    xdotool type --delay 50 '85'
    xdotool key Return
    sleep 1
    import -window root "$out/after.png"
    xdotool mousemove $(at ok) click 1
elif [ "$dialog" = panel ]; then
    xdotool mousemove $(at search) click 1
    xdotool type --delay 50 'avery 5931'
    sleep 1
    xdotool mousemove $(at spine) click 1
    sleep 1
    import -window root "$out/after.png"
    xdotool mousemove $(at ok) click 1
elif [ "$dialog" = editor ]; then
    set -- $(at label)
    xdotool mousemove "$1" "$2"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $(($1 + step * 10)) $(($2 + step * 40 / 6))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 1
    import -window root "$out/after.png"
    xdotool mousemove $(at ok) click 1
    # Back on the panel's own page: Escape closes it.
    sleep 1
    import -window root "$out/back.png"
    xdotool key Escape
elif [ "$dialog" = calibration ]; then
    xdotool mousemove $(at horizontal) click 1
    xdotool key ctrl+a
    xdotool type --delay 50 '0.5'
    # Tab leaves the field (Return would press the default OK at once).
    xdotool key Tab
    sleep 1
    import -window root "$out/after.png"
    xdotool mousemove $(at ok) click 1
else
    xdotool mousemove $(at name) click 1
    xdotool key ctrl+a
    xdotool type --delay 50 'Disc for Ana'
    xdotool key Return
fi

wait_for result.txt
wait "$pid" || true
trap - EXIT
