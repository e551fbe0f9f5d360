#pragma once

// The pause of a LightScribe burn: raised while an alert of the print
// controller is up (the abort question, an error alert), so that the print
// loop and the library's abort query wait for its answer. Alerts may
// overlap; the pause lasts until the last one is answered. Waiting is a
// condition-variable wait. Any thread.

#include <condition_variable>
#include <mutex>

class PauseFlag {
public:
    // An alert comes up / has been answered.
    void raise();
    void lower();
    bool isRaised() const;
    // Returns once no alert holds the pause.
    void waitWhileRaised();
    // No alert holds it any more (a controller starting afresh).
    void clear();

private:
    mutable std::mutex mMutex;
    std::condition_variable mLowered;
    int mHolders = 0;
};
