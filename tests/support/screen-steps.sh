# Steps the scripts on the virtual display share (sourced; they set "out",
# the folder that receives the pictures and the program's log).

# Starts the program with its arguments in the background, its output in
# "$out/LOG", and ends it when the script ends: start_program LOG PROGRAM ARG…
start_program() {
    log=$1
    shift
    "$@" >"$out/$log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
}

# Prints the id of the visible window whose name matches NAME (the
# invisible 3 × 3 selection owner has no name to match), waiting up
# to SECONDS (90 by default); when none comes, says "WHAT never came up"
# and fails: window=$(await_window NAME WHAT [SECONDS]).
# One search walks every window on the display; a window that goes while
# it walks (a tool tip, a menu, a sheet's short-lived helper) ends that
# search with an X error, so the search runs again until the time is up
# rather than once with --sync.
await_window() {
    await_deadline=$(( $(date +%s) + ${3:-90} ))
    while :; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        if [ "$(date +%s)" -ge "$await_deadline" ]; then
            echo "$2 never came up" >&2
            return 1
        fi
        sleep 0.25
    done
}

snap() {
    # Time to draw: the program runs slowly under the sanitizers.
    sleep 2
    import -window "$1" "$out/$2"
}

# The box of the pixels of one colour ("#RRGGBB") of a picture: sets w, h,
# x and y, and "box" to "WxH+X+Y": colour_box COLOUR PICTURE.
colour_box() {
    box=$(convert "$2" -fill black +opaque "$1" -format '%@' info:)
    box_parts
}

# Sets w, h, x and y from "box" ("WxH+X+Y"): box_parts.
box_parts() {
    w=${box%%x*}
    rest=${box#*x}
    h=${rest%%+*}
    rest=${rest#*+}
    x=${rest%%+*}
    y=${rest#*+}
}

# The box of the red pixels of a picture, as colour_box: red_box PICTURE.
red_box() {
    colour_box '#FF0000' "$1"
}

# Runs the command every half second until it succeeds, up to TRIES
# times; when it never does, says "WHAT" and fails:
# await_until TRIES WHAT COMMAND ARG….
await_until() {
    await_tries=0
    await_most=$1
    await_what=$2
    shift 2
    until "$@"; do
        await_tries=$((await_tries + 1))
        if [ "$await_tries" -ge "$await_most" ]; then
            echo "$await_what" >&2
            return 1
        fi
        sleep 0.5
    done
}

# Waits until the file exists and is not empty, polling every half second
# up to TRIES times; when it never comes, says "WHAT" and fails:
# await_file FILE TRIES WHAT.
await_file() {
    await_until "$2" "$3" test -s "$1"
}
