/*
 * Delivers named notifications by calling the matching callbacks directly, before post returns.
 * Observers are kept in order of registration and called in that order; the token from observe is
 * the only handle for removing one. The list has no lock, so its use must stay on one thread at a
 * time.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::observe(const QString& name, const QVariant& objectFilter,
                                                      Callback callback)
{
    const Token token = mNextToken++;
    mObservers.push_back({token, name, objectFilter, std::move(callback)});
    return token;
}

void NotificationCenter::remove(Token token)
{
    mObservers.erase(std::remove_if(mObservers.begin(), mObservers.end(),
                                    [token](const Observer& o) { return o.token == token; }),
                     mObservers.end());
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    const Notification note{name, object, userInfo};
    // Observers may register or remove observers while being called: work on
    // a snapshot of the tokens and skip those removed meanwhile.
    std::vector<Token> tokens;
    tokens.reserve(mObservers.size());
    for (const Observer& o : mObservers)
        if ((o.name.isEmpty() || o.name == name) && (!o.filter.isValid() || o.filter == object))
            tokens.push_back(o.token);
    // An observer added during this loop is not in the snapshot and first hears the next post.
    for (Token t : tokens) {
        auto it = std::find_if(mObservers.begin(), mObservers.end(), [t](const Observer& o) { return o.token == t; });
        if (it != mObservers.end()) {
            // Copied because the callback may change the list, which could move or destroy the
            // stored one while it runs.
            Callback cb = it->callback;
            cb(note);
        }
    }
}
