#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <vector>

// One notification as it reaches an observer.
struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// The process-wide notification centre. Names are the program's own
// notification names; observers are called synchronously, in the order they
// registered, on the thread that posts (the main thread by convention).
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;
    using Token = quint64;

    static NotificationCenter& defaultCenter();

    // Registers a callback for `name`; an empty name observes every
    // notification, a null `objectFilter` every sender.
    Token observe(const QString& name, const QVariant& objectFilter, Callback callback);
    void remove(Token token);

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

private:
    struct Observer {
        Token token;
        QString name;
        QVariant filter;
        Callback callback;
    };
    std::vector<Observer> mObservers;
    Token mNextToken = 1;
};
