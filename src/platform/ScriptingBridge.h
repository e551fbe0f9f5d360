#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class ScriptingBus;

// The scripting bridge: other programs of the user's session send the
// program its script commands over the session bus. The service
// "com.quorvanesys.Tessaline" holds the application at "/" and each open
// document at "/document/N"; every script command is one method of the
// object's interface, named after its handler, taking the command's
// arguments as one dictionary of named values (a{sv}).
//
// Only the session bus is used, never the system bus, and only over a
// local socket (a session bus address naming another transport is
// refused); the bus admits only the session's owner, and each call is
// checked once more: a caller whose user id (asked of the bus) is not ours
// is refused. A second instance that cannot own the name logs it and runs
// without the service. Handlers run on the main thread.
class ScriptingBridge {
public:
    static const QString serviceName; // "com.quorvanesys.Tessaline"
    static const QString applicationPath; // "/"
    static const QString applicationInterface; // "com.quorvanesys.Tessaline.Application"
    static const QString documentInterface; // "com.quorvanesys.Tessaline.Document"
    // The error of a command that could not do what it was asked.
    static const QString failedError; // "com.quorvanesys.Tessaline.Error.Failed"

    // What a handler answers: nothing, a value, an object path, or an
    // error with a text for the caller.
    struct Reply {
        enum class Kind { None, Value, ObjectPath, Error };
        Kind kind = Kind::None;
        QVariant value;
        QString text;

        static Reply none() { return {}; }
        static Reply of(const QVariant& value) { return { Kind::Value, value, {} }; }
        static Reply objectPath(const QString& path) { return { Kind::ObjectPath, {}, path }; }
        static Reply error(const QString& message) { return { Kind::Error, {}, message }; }
        bool isError() const { return kind == Kind::Error; }
    };
    using Handler = std::function<Reply(const QVariantMap& arguments)>;
    using Handlers = std::map<QString, Handler>;
    // The handler that calls the owner's method (the owner outlives its
    // registration).
    template <class Owner> static Handler method(Owner* owner, Reply (Owner::*call)(const QVariantMap&))
    {
        return [owner, call](const QVariantMap& arguments) { return (owner->*call)(arguments); };
    }

    static ScriptingBridge& shared();
    ~ScriptingBridge();

    // Connects to the session bus, offers the objects and takes the
    // service name; false (with a log line) when there is no session bus,
    // its address names a transport other than a local socket, or another
    // program owns the name.
    bool start();
    // Gives the name back and leaves the bus.
    void stop();
    bool isRunning() const;

    // The object at the path answers the handlers' methods under the
    // interface; registering a path again replaces its handlers. Objects
    // may be registered before the bridge starts.
    void registerObject(const QString& path, const QString& interface, Handlers handlers);
    void unregisterObject(const QString& path);
    bool hasObject(const QString& path) const;
    // The registered paths, in order.
    QStringList objectPaths() const;

    // The user id a caller must have: ours unless a test stands in another.
    uint ownerUid() const { return mOwnerUid; }
    void setOwnerUid(uint uid) { mOwnerUid = uid; }

    // Whether a session bus address names only local sockets ("unix:");
    // an empty address (the bus's default place) counts as local.
    static bool isLocalBusAddress(const QString& address);
    // The session bus's address: the session's own, else the user's bus
    // socket "bus" in the runtime folder when there is one; empty when
    // there is neither (the bus library would start a bus of its own).
    static QString sessionBusAddress();

    // ---- Called by the bus side ----
    struct Object {
        QString interface;
        Handlers handlers;
    };
    const Object* object(const QString& path) const;

private:
    ScriptingBridge();

    std::map<QString, Object> mObjects;
    std::unique_ptr<ScriptingBus> mBus;
    uint mOwnerUid;
};
