// The scripting bridge: the registry of script objects and the bus
// connection that offers them.
#include "platform/ScriptingBridge.h"

#include "platform/ScriptingBus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDebug>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bridge's own connection to the session bus.
const QString kConnectionName = QStringLiteral("tessaline-scripting");

} // namespace

const QString ScriptingBridge::serviceName = QStringLiteral("com.quorvanesys.Tessaline");
const QString ScriptingBridge::applicationPath = QStringLiteral("/");
const QString ScriptingBridge::applicationInterface = QStringLiteral("com.quorvanesys.Tessaline.Application");
const QString ScriptingBridge::documentInterface = QStringLiteral("com.quorvanesys.Tessaline.Document");
const QString ScriptingBridge::failedError = QStringLiteral("com.quorvanesys.Tessaline.Error.Failed");

ScriptingBridge& ScriptingBridge::shared()
{
    static ScriptingBridge bridge;
    return bridge;
}

ScriptingBridge::ScriptingBridge()
    : mOwnerUid(uint(::getuid()))
{
}

// Defined here, where ScriptingBus is a complete type, because the header only declares it and
// mBus must be able to delete it.
ScriptingBridge::~ScriptingBridge() = default;

bool ScriptingBridge::isLocalBusAddress(const QString& address)
{
    // An address is a list of alternatives "transport:key=value,…" that
    // the bus library tries in turn: each must be a local socket.
    for (const QString& entry : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // “unix:path=/run/user/1000/bus” gives “unix”; in “unix:path=/a;tcp:host=b” the second
        // entry gives “tcp” and the whole address is refused.
        const QString transport = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (transport != QLatin1String("unix"))
            return false;
    }
    return true;
}

QString ScriptingBridge::sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QString socket = runtime + QStringLiteral("/bus");
    // The path is only put together from a folder name, so it is tested: a missing file or one
    // that is not a socket counts as no bus.
    struct stat info { };
    if (::stat(QFile::encodeName(socket).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return QStringLiteral("unix:path=") + socket;
}

bool ScriptingBridge::start()
{
    // mBus is set only once everything below has succeeded, so it doubles as the running flag and
    // a second start changes nothing.
    if (mBus)
        return true;
    const QString address = sessionBusAddress();
    if (address.isEmpty()) {
        qInfo().noquote() << QStringLiteral("No session bus: the script commands are not offered");
        return false;
    }
    // This must precede connectToBus, which would already open whatever transport the address
    // names.
    if (!isLocalBusAddress(address)) {
        qWarning().noquote() << QStringLiteral("The session bus address '%1' names no local socket: the script "
                                               "commands are not offered")
                                    .arg(address);
        return false;
    }
    const QDBusConnection connection = QDBusConnection::connectToBus(address, kConnectionName);
    if (!connection.isConnected()) {
        qInfo().noquote() << QStringLiteral("No session bus (%1): the script commands are not offered")
                                 .arg(connection.lastError().message());
        // Qt keeps the named connection on record even when it failed; dropping the name lets a
        // later start connect afresh.
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    auto bus = std::make_unique<ScriptingBus>(*this, connection);
    if (!bus->open()) {
        // The bus object goes first, since its destructor still uses the connection to withdraw
        // what open had registered.
        bus.reset();
        QDBusConnection::disconnectFromBus(kConnectionName);
        return false;
    }
    mBus = std::move(bus);
    return true;
}

void ScriptingBridge::stop()
{
    if (!mBus)
        return;
    // The same order as in start: the destructor needs the connection to give back the name and
    // the objects.
    mBus.reset();
    QDBusConnection::disconnectFromBus(kConnectionName);
}

bool ScriptingBridge::isRunning() const
{
    return bool(mBus);
}

void ScriptingBridge::registerObject(const QString& path, const QString& interface, Handlers handlers)
{
    // Overwrites the interface as well as the handlers. A pointer that object() gave for this path
    // stays valid but then sees the new contents.
    mObjects[path] = Object { interface, std::move(handlers) };
}

void ScriptingBridge::unregisterObject(const QString& path)
{
    mObjects.erase(path);
}

bool ScriptingBridge::hasObject(const QString& path) const
{
    return mObjects.count(path) != 0;
}

QStringList ScriptingBridge::objectPaths() const
{
    QStringList paths;
    // Map order is text order: “/document/10” comes before “/document/2”.
    for (const auto& entry : mObjects)
        paths << entry.first;
    return paths;
}

const ScriptingBridge::Object* ScriptingBridge::object(const QString& path) const
{
    // The pointer leads into mObjects and is good only until the path is unregistered; null means
    // no such object.
    const auto found = mObjects.find(path);
    return found == mObjects.end() ? nullptr : &found->second;
}
