#pragma once

// The application's preferences that the kernel reads, from the user's
// settings. Read on every use, so a change takes effect at the next drawing
// or drag step. Keys and defaults are those of MainPropertySettings.h.
class CCDMainProperties {
public:
    // The shared preferences object.
    static const CCDMainProperties& properties();

    // "FTShowForegroundObjects": while the background layer is edited, the
    // foreground is drawn half transparent over it. Off when absent.
    bool showForegroundObjects() const;
    // "FTSnap": dragged objects snap to the others. On when absent.
    bool snap() const;
};
