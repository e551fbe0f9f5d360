#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

class ScriptingBridge;

// The bridge's side on the bus: one virtual object over "/" and every path
// below it, answering the registered objects' methods (after the caller's
// user id is checked) and their introspection. Lives on the main thread.
class ScriptingBus : public QDBusVirtualObject {
    Q_OBJECT
public:
    ScriptingBus(ScriptingBridge& bridge, const QDBusConnection& connection);
    ~ScriptingBus() override;

    // Offers the objects and takes the service name; false (logged) when
    // either fails.
    bool open();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // Whether the bus says the message's sender runs as the owner.
    bool isCallerTheOwner(const QDBusMessage& message, const QDBusConnection& connection) const;

    ScriptingBridge& mBridge;
    QDBusConnection mConnection;
    bool mObjectRegistered = false;
    bool mNameOwned = false;
};
