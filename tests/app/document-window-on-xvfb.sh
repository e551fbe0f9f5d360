#!/bin/sh
# Run inside xvfb-run: starts the program without a document and
# photographs its untitled window; then starts it on a document holding one
# red rectangle, clicks the rectangle (found by its colour), deletes it,
# undoes and redoes, photographing the window after each step.
# Arguments: the program, the document, the folder that receives
# window.txt (the untitled window's geometry), untitled.png, before.png,
# deleted.png, undone.png, redone.png, name.txt, preferences.txt (the
# Preferences window's geometry), preferences.png and the program logs.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

start_program untitled.log "$program"
window=$(await_window '^Untitled' "the untitled window" 60)
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
snap "$window" untitled.png
kill "$pid"
wait "$pid" 2>/dev/null || true

start_program document.log "$program" "$document"
window=$(await_window '^Red' "the document's window" 60)
snap "$window" before.png
# The red rectangle's box in the window.
red_box "$out/before.png"
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
sleep 1
xdotool key --window "$window" Delete
snap "$window" deleted.png
xdotool key --window "$window" ctrl+z
# Away from the rectangle, so that nothing hovers over it.
xdotool mousemove --window "$window" 5 200
snap "$window" undone.png
xdotool key --window "$window" ctrl+shift+z
snap "$window" redone.png
xdotool getwindowname "$window" >"$out/name.txt"

# Edit ▸ Preferences… by its shortcut.
xdotool key --window "$window" ctrl+comma
preferences=$(await_window '^Preferences$' "the Preferences window" 60)
xdotool getwindowgeometry --shell "$preferences" >"$out/preferences.txt"
snap "$preferences" preferences.png
