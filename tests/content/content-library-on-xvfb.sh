#!/bin/sh
# Run inside xvfb-run: starts the program on a document holding one red
# picture, with the side panel on its Smart Shapes, and photographs the
# window; selects the picture with a click, shows the inspector (on its
# Image pane) with Ctrl+I and photographs the screen; clicks the second
# mask (the ellipse; the masks are found by their black, three to a row,
# two rows shown)
# and photographs the window; then clicks the
# side panel's "Gallery" mode button (left of the clip-art button, found
# by its star's yellow), which shows the backgrounds, and photographs the
# window again.
# Arguments: the program, the document, the folder that receives
# shapes.png, masks.png, masked.png, gallery.png, window.txt and panel.txt (the
# windows' geometry), box.txt (the picture's box "WxH+X+Y" in the
# window), star.txt (the star's box), masks.txt (the masks' box in the panel) and program.log.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program" "$document"
window=$(await_window '^Masks' "the document's window" 90)
xdotool getwindowgeometry --shell "$window" >"$out/window.txt"
xdotool mousemove 1270 1010
snap "$window" shapes.png
red_box "$out/shapes.png"
echo "$box" >"$out/box.txt"
picture_x=$((x + w / 2))
picture_y=$((y + h / 2))
colour_box '#F0BE3C' "$out/shapes.png"
echo "$box" >"$out/star.txt"
star_x=$((x + w / 2))
star_y=$((y + h / 2))

# Select the picture, then show the inspector from the keyboard.
xdotool mousemove --window "$window" "$picture_x" "$picture_y" click 1
sleep 1
xdotool key --window "$window" ctrl+i
panel=$(await_window '^Image$' "the inspector's Image pane" 60)
xdotool getwindowgeometry --shell "$panel" >"$out/panel.txt"
xdotool mousemove 1270 1010
snap root masks.png
eval "$(xdotool getwindowgeometry --shell "$panel")"
convert "$out/masks.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/panel.png"
# The box of the masks' black, wider than the strokes of the pane's texts
# (eroded away): the masks show two rows at a time.
box=$(convert "$out/panel.png" -fuzz 8% -fill white +opaque black -morphology Dilate Square:2 -format '%@' info:)
echo "$box" >"$out/masks.txt"
box_parts
xdotool mousemove --window "$panel" $((x + w / 2)) $((y + h / 4)) click 1
xdotool mousemove 1270 1010
snap "$window" masked.png

# The mode buttons are 33 points wide; the gallery's is left of the star's.
xdotool mousemove --window "$window" $((star_x - 33)) "$star_y" click 1
xdotool mousemove 1270 1010
snap "$window" gallery.png
