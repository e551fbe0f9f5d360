#pragma once

#include <QString>

#include <functional>
#include <vector>

// The questions asked when the application is about to quit. A library that
// can have long work running (disc labelling, for one) registers a decider
// at start; the document controller asks them in the order they were
// registered, without knowing who they are.
class QuitDeciders {
public:
    // The answers, as the quit request expects them.
    enum Answer : int {
        quitCancel = 0, // keep running
        quitNow = 1, // nothing holds the quit back
        quitLater = 2 // quit by itself once the running work has ended
    };

    struct Decider {
        QString name;
        // Whether the decider has work running that the quit concerns.
        std::function<bool()> isBusy;
        // Its answer while busy (it may ask the user).
        std::function<int()> decide;
    };

    static QuitDeciders& shared();

    // Adds a decider at the end; one of the same name is replaced in place,
    // so registering twice keeps one entry and its order.
    void add(Decider decider);
    void remove(const QString& name);
    const std::vector<Decider>& deciders() const { return mDeciders; }

    // The first busy decider answers; with none busy, `quitNow`.
    int decide() const;

private:
    std::vector<Decider> mDeciders;
};
