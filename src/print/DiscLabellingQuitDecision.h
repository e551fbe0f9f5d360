#pragma once

// The answers of a disc-labelling controller when the application is about
// to quit.
enum DiscLabellingQuitDecision : int {
    quitCancel = 0, // keep the task running
    quitNow = 1, // idle, or the user stopped the task
    quitLater = 2 // quit by itself once the task has ended
};

// Asks the user what to do with the running task of the named labelling
// kind; answers one of the decisions.
int askQuitWhileLabelling(const char* kind);
