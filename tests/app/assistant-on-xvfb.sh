#!/bin/sh
# Run inside xvfb-run: starts the program on a template library, so that
# the new-document assistant comes up for the first document; photographs
# it, presses Return (the one "Finish" of a template without an import
# step) and photographs the document window made from the template.
# Arguments: the program, the folder that receives assistant.png,
# document.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"
assistant=$(await_window 'New Document Assistant' "the assistant" 90)
snap "$assistant" assistant.png
xdotool windowfocus --sync "$assistant" 2>/dev/null || true
xdotool key --window "$assistant" Return
window=$(await_window 'Untitled' "the document's window" 90)
snap "$window" document.png
