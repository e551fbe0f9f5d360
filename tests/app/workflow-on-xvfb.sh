#!/bin/sh
# Run inside xvfb-run: starts the program on a document, saves it to a PDF
# through File ▸ Save To… (Ctrl+Alt+S, the proposed name, the PDF type,
# Return) while the PDF options name a workflow that hangs, photographs
# the workflow's progress sheet over the window, clicks its Stop button
# and photographs the window again.
# Arguments: the program, the document, the folder that receives
# sheet.txt (the sheet's geometry), running.png, stopped.png, open.txt (the
# sheets still up after Stop), process.txt ("ended" when the workflow's
# process is gone), program.log; the workflow writes its process id into
# started there.
set -eu
program=$1
document=$2
out=$3

. "$(dirname "$0")/../support/screen-steps.sh"

start_program program.log "$program" "$document"
window=$(await_window '^Red' "the document's window" 90)
sleep 2
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+alt+s
panel=$(await_window '^Save To$' "the Save To panel" 60)
sleep 1
# From the name to the type pop-up, one type down (PDF), and Return: the
# same Return must not stop the workflow that follows.
xdotool key --window "$panel" Tab
sleep 0.5
xdotool key --window "$panel" Down
sleep 0.5
xdotool key --window "$panel" Return
sheet=$(await_window '^Workflow$' "the workflow's progress sheet" 60)
await_file "$out/started" 120 "the workflow never started"
xdotool getwindowgeometry --shell "$sheet" >"$out/sheet.txt"
sleep 2
import -window root "$out/running.png"

# Stop is the sheet's one button, at its bottom right.
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove --window "$sheet" $((WIDTH - 50)) $((HEIGHT - 24)) click 1
# The sheet goes and the workflow's process ends: waited for (the program
# runs slowly under the sanitizers), at most 30 seconds.
workflow=$(cat "$out/started")
for i in $(seq 1 60); do
    sleep 0.5
    xdotool search --onlyvisible --name '^Workflow$' >"$out/open.txt" 2>/dev/null || true
    if [ ! -s "$out/open.txt" ] && ! kill -0 "$workflow" 2>/dev/null; then
        break
    fi
done
if kill -0 "$workflow" 2>/dev/null; then echo running; else echo ended; fi >"$out/process.txt"
sleep 1
import -window root "$out/stopped.png"
