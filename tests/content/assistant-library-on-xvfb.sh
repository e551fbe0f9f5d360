#!/bin/sh
# Run inside xvfb-run: starts the program (its settings point it at the
# generated library and keep the assistant from coming up at start), opens
# Help ▸ "New Document Assistant…" from the keyboard in the untitled
# document's window and photographs the assistant; then presses Return
# twice (Next to the import step, then its Finish) and photographs the
# document window the template made.
# Arguments: the program, the folder that receives assistant.png,
# document.png and program.log.
set -eu
program=$1
out=$2

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program"
first=$(await_window '^Untitled' "the untitled document's window" 90)
# Time to draw: the program runs slowly under the sanitizers.
sleep 2
xdotool windowactivate --sync "$first" 2>/dev/null || xdotool windowfocus --sync "$first"
# Help is the menu of its mnemonic; its first item is the assistant.
xdotool key --window "$first" alt+h
sleep 1
xdotool key Home Return
assistant=$(await_window '^New Document Assistant$' "the assistant" 60)
xdotool mousemove 1270 1010
snap "$assistant" assistant.png

xdotool windowfocus --sync "$assistant" 2>/dev/null || true
# The keys are taken in turn: the second one meets the import step.
xdotool key --window "$assistant" Return Return
# The template's document comes up in a window of its own.
other_window() {
    made=$(xdotool search --onlyvisible --name '^Untitled' 2>/dev/null | grep -v -x "$first" | head -n 1)
    [ -n "$made" ]
}
await_until 120 "the template's document never came up" other_window
snap "$made" document.png
