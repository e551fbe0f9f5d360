#!/bin/sh
# Run inside xvfb-run: starts the program, photographs the screen once its
# window is up, opens the File menu with a click on its title and
# photographs the screen again.
# Arguments: the program, the folder that receives window.txt (the window's
# geometry), closed.png, open.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"

window=$(await_window 'Tessaline' "the program's window")
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"

# Time to draw: the program runs slowly under the sanitizers.
sleep 2
import -window root "$out/closed.png"

# "File" is the first title of the menu bar, at the window's top left.
xdotool mousemove --window "$window" 18 10 click 1
# The menu is a window of its own: wait for it.
tries=0
while [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -lt 2 ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
        echo "the File menu never came up" >&2
        break
    fi
    sleep 0.5
done
sleep 2
import -window root "$out/open.png"
