# Steps the scripts on the virtual display share (sourced; they set "out",
# the folder that receives the pictures).

# Waits for the program's visible window of that name (the invisible 3 × 3
# selection owner has no name to match).
window_of() {
    timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

snap() {
    # Time to draw: the program runs slowly under the sanitizers.
    sleep 2
    import -window "$1" "$out/$2"
}

# The box of the red pixels of a picture: sets w, h, x and y.
red_box() {
    box=$(convert "$1" -fill black +opaque '#FF0000' -format '%@' info:)
    w=${box%%x*}
    rest=${box#*x}
    h=${rest%%+*}
    rest=${rest#*+}
    x=${rest%%+*}
    y=${rest#*+}
}
