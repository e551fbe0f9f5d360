#!/bin/sh
# Run inside xvfb-run: starts the program the way the desktop does, from
# its desktop entry with a document (`gio launch`), waits for the
# document's window and notes its icon; then opens Help ▸ About Tessaline
# from the keyboard, photographs the About panel twice (the credits
# scroll in between), closes it with a key and photographs the screen
# again.
# Arguments: the desktop entry, the document, the folder that receives
# icon.txt (the window's _NET_WM_ICON and WM_CLASS), panel.txt (the
# panel's geometry), about.png, scrolled.png, closed.png, open.txt (the
# panels still up after the key) and program.log.
set -eu
entry=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

# The launcher starts the program and returns: the program's own id comes
# from its window.
gio launch "$entry" "$document" >"$out/program.log" 2>&1
window=$(await_window '^Red' "the document's window" 90)
pid=$(xdotool getwindowpid "$window")
trap 'kill "$pid" 2>/dev/null || true' EXIT
xprop -id "$window" -notype WM_CLASS _NET_WM_ICON | cut -c 1-120 | head -n 4 >"$out/icon.txt"

# Time to draw: the program runs slowly under the sanitizers.
sleep 2
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# Help is the menu of its mnemonic; its last item is About Tessaline.
xdotool key --window "$window" alt+h
sleep 1
xdotool key Up Return
panel=$(await_window '^About Tessaline$' "the About panel" 60)
xdotool getwindowgeometry --shell "$panel" >"$out/panel.txt"
sleep 2
import -window root "$out/about.png"
sleep 3
import -window root "$out/scrolled.png"

xdotool windowfocus --sync "$panel" 2>/dev/null || true
xdotool key space
sleep 2
xdotool search --onlyvisible --name '^About Tessaline$' >"$out/open.txt" 2>/dev/null || true
import -window root "$out/closed.png"
