#!/bin/sh
# Run inside xvfb-run: shows the LightScribe progress window during a burn
# held in the fake host library, photographs it (burning.png), clicks its
# Abort button with the mouse; then photographs the drive diagnostic that
# follows (diagnostic.png) and clicks its OK (the program then writes
# done.txt and quits).
# Arguments: the program, the fake library and the folder that receives
# the files.
set -eu
program=$1
library=$2
out=$3

. "$(dirname "$0")/../../support/screen-steps.sh"

start_program program.log "$program" "$library" "$out"
await_window "Print Progress" "The progress window" >/dev/null
await_file "$out/widgets.txt" 120 "the program never wrote widgets.txt"
snap root burning.png

set -- $(grep -h "^abort " "$out/widgets.txt" | cut -d' ' -f2,3)
xdotool mousemove "$1" "$2"
sleep 0.3
xdotool click 1

await_window "LightScribe Diagnostic" "The diagnostic window" >/dev/null
tries=0
until grep -q "^ok " "$out/widgets.txt"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 120 ]; then
        echo "the diagnostic never read the drive" >&2
        exit 1
    fi
    sleep 0.5
done
snap root diagnostic.png
set -- $(grep -h "^ok " "$out/widgets.txt" | cut -d' ' -f2,3)
xdotool mousemove "$1" "$2"
sleep 0.3
xdotool click 1

await_file "$out/done.txt" 120 "the diagnostic never closed"
wait "$pid" || true
