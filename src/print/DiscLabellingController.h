#pragma once

// What the rest of the program needs now of a disc-labelling controller:
// whether a task runs, and its answer when the application quits.
class DiscLabellingController {
public:
    bool isProgressLaunching() const { return mProgressLaunching; }
    void setProgressLaunching(bool running) { mProgressLaunching = running; }

protected:
    explicit DiscLabellingController(const char* kind)
        : mKind(kind)
    {
    }
    // 1 quit now (idle, or the user stopped the task), 0 cancel (the user
    // keeps it running), 2 quit later (once the task has ended).
    int quitDecision();

private:
    const char* mKind;
    bool mProgressLaunching = false;
};
