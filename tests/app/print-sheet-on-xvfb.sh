#!/bin/sh
# Run inside xvfb-run: starts the program on a document holding one red
# rectangle, opens the print sheet with Ctrl+P, photographs the screen with
# the sheet over the window, then clicks the sheet's Cancel button and
# photographs the screen again.
# Arguments: the program, the document, the folder that receives
# window.txt, sheet.txt (the sheet's geometry), before.png, sheet.png,
# after.png and program.log.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

# The ids of the program's visible windows. A window that goes while the
# search walks the display ends it with an X error; the search then runs
# again.
visible_ids() {
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        if ids=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); then
            echo "$ids"
            return 0
        fi
        sleep 0.2
    done
}

# The number of visible windows of the program.
visible() {
    visible_ids | grep -c . || true
}

# Waits until the program shows COUNT windows or more (or fewer with
# "fewer"): await_count COUNT [fewer].
await_count() {
    tries=0
    while :; do
        n=$(visible)
        if [ "${2:-}" = fewer ]; then [ "$n" -lt "$1" ] && return 0; else [ "$n" -ge "$1" ] && return 0; fi
        tries=$((tries + 1))
        if [ "$tries" -ge 120 ]; then
            echo "the print sheet never changed: $n windows" >&2
            return 1
        fi
        sleep 0.5
    done
}

start_program program.log "$program" "$document"
window=$(await_window '^Red' "the document's window" 90)
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
sleep 2
import -window root "$out/before.png"
shown=$(visible)

xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --window "$window" ctrl+p
await_count $((shown + 1))
sheet=""
for id in $(visible_ids); do
    [ "$id" = "$window" ] && continue
    sheet=$id
done
xdotool getwindowgeometry --shell "$sheet" >"$out/sheet.txt"
sleep 4
import -window root "$out/sheet.png"

# Cancel stands left of Print at the sheet's bottom right.
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove --window "$sheet" $((WIDTH - 150)) $((HEIGHT - 24)) click 1
await_count $((shown + 1)) fewer
sleep 2
import -window root "$out/after.png"
