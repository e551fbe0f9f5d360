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

snap() {
    # Time to draw: the program runs slowly under the sanitizers.
    sleep 2
    import -window "$1" "$out/$2"
}

"$program" "$document" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Text' | head -n 1)
if [ -z "$window" ]; then
    echo "the document's window never came up" >&2
    exit 1
fi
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
