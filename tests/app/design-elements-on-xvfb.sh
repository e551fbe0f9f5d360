#!/bin/sh
# Run inside xvfb-run: starts the program on a document of five design
# elements (a disc holding a red rectangle, a cover, a tray insert, a DVD
# cover, a business card) and photographs its window; finds the page
# strip's current cell by its highlight, clicks the fifth cell and
# photographs again; then duplicates the element from the Design Elements
# menu by the keyboard and photographs a third time.
# Arguments: the program, the document, the folder that receives
# first.png, fifth.png and copied.png (the window), cell.txt and
# cell-fifth.txt (the highlighted cell "WxH+X+Y" in the window) and
# program.log.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

# The highlighted cell in the bottom rows of a picture of the window, as
# "WxH+X+Y" in the window: cell_box PICTURE.
cell_box() {
    height=$(identify -format '%h' "$1")
    top=$((height - 40))
    convert "$1" -crop "+0+$top" +repage -fuzz 4% -fill black +opaque '#95BED8' "$out/row.png"
    colour_box '#95BED8' "$out/row.png"
    if [ "$w" -lt 10 ] || [ "$w" -gt 30 ]; then
        echo "no highlighted page cell in $1 ($box)" >&2
        return 1
    fi
    echo "${w}x${h}+${x}+$((y + top))"
}

start_program program.log "$program" "$document"
window=$(await_window '^Pages' "the document's window" 60)
# Away from the window, so that nothing hovers.
xdotool mousemove 1270 1010
snap "$window" first.png
cell=$(cell_box "$out/first.png")
echo "$cell" >"$out/cell.txt"
x=${cell#*+}
y=${x#*+}
x=${x%%+*}
# The fifth page: four cells of 24 pixels to the right.
xdotool mousemove --window "$window" $((x + 4 * 24 + 10)) $((y + 10)) click 1
sleep 1
xdotool mousemove 1270 1010
snap "$window" fifth.png
cell_box "$out/fifth.png" >"$out/cell-fifth.txt"
# Design Elements ▸ Duplicate Design Element: the menu's third item.
xdotool key --window "$window" alt+d
sleep 1
xdotool key --window "$window" Down Down Return
sleep 1
xdotool mousemove 1270 1010
snap "$window" copied.png
