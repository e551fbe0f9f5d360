/*
 * Keeps a shared, ordered list of named deciders and turns it into one answer to a quit request.
 */
#include "platform/QuitDeciders.h"

#include <algorithm>

QuitDeciders& QuitDeciders::shared()
{
    static QuitDeciders deciders;
    return deciders;
}

void QuitDeciders::add(Decider decider)
{
    const auto same = std::find_if(mDeciders.begin(), mDeciders.end(),
        [&](const Decider& d) { return d.name == decider.name; });
    if (same != mDeciders.end())
        *same = std::move(decider);
    else
        mDeciders.push_back(std::move(decider));
}

void QuitDeciders::remove(const QString& name)
{
    std::erase_if(mDeciders, [&](const Decider& d) { return d.name == name; });
}

int QuitDeciders::decide() const
{
    for (const Decider& d : mDeciders) {
        // A decider without isBusy is passed over; a busy one without decide cancels the quit, and
        // later deciders are not asked.
        if (d.isBusy && d.isBusy())
            return d.decide ? d.decide() : quitCancel;
    }
    return quitNow;
}
