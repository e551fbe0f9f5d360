#!/bin/sh
# Run inside xvfb-run: starts the program on a document holding one red
# text frame, photographs the window, double-clicks the frame (found by
# its colour) to edit it, types into it and photographs the window again.
# Arguments: the program, the document, the folder that receives
# before.png, editing.png, frame.txt (the red box "WxH+X+Y" in the window)
# and program.log.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program" "$document"
window=$(await_window '^Text' "the document's window" 60)
snap "$window" before.png
box=$(convert "$out/before.png" -fill black +opaque '#FF0000' -format '%@' info:)
echo "$box" >"$out/frame.txt"
w=${box%%x*}
rest=${box#*x}
h=${rest%%+*}
rest=${rest#*+}
x=${rest%%+*}
y=${rest#*+}
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 80 1
sleep 1
xdotool type --window "$window" --delay 120 'ab'
xdotool key --window "$window" Left
# Away from the frame, so that nothing hovers over it.
xdotool mousemove --window "$window" 5 300
snap "$window" editing.png
