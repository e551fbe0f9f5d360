#pragma once

// The Labelflash labelling controller as far as the rest of the program needs it
// now: whether a task runs, and its answer when the application quits.
class CCDLabelFlashPrinting {
public:
    static CCDLabelFlashPrinting& sharedLableFlashController();

    bool isProgressLaunching() const { return mProgressLaunching; }
    void setProgressLaunching(bool running) { mProgressLaunching = running; }
    // 1 quit now (idle, or the user stopped the task), 0 cancel (the user
    // keeps it running), 2 quit later (once the task has ended).
    int isLabelFlashActivated();

private:
    bool mProgressLaunching = false;
};
