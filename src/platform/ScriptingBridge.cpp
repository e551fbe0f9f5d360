// The scripting bridge: the registry of script objects and the bus
// connection that offers them.
#include "platform/ScriptingBridge.h"

#include "platform/ScriptingBus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDebug>

#include <unistd.h>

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

ScriptingBridge::~ScriptingBridge() = default;

bool ScriptingBridge::isLocalBusAddress(const QString& address)
{
    // An address is a list of alternatives "transport:key=value,…" that
    // the bus library tries in turn: each must be a local socket.
    for (const QString& entry : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString transport = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (transport != QLatin1String("unix"))
            return false;
    }
    return true;
}

bool ScriptingBridge::start()
{
    if (mBus)
        return true;
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!isLocalBusAddress(address)) {
        qWarning().noquote() << QStringLiteral("The session bus address '%1' names no local socket: the script "
                                               "commands are not offered")
                                    .arg(address);
        return false;
    }
    const QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected()) {
        qInfo().noquote() << QStringLiteral("No session bus (%1): the script commands are not offered")
                                 .arg(connection.lastError().message());
        return false;
    }
    auto bus = std::make_unique<ScriptingBus>(*this, connection);
    if (!bus->open())
        return false;
    mBus = std::move(bus);
    return true;
}

void ScriptingBridge::stop()
{
    mBus.reset();
}

bool ScriptingBridge::isRunning() const
{
    return bool(mBus);
}

void ScriptingBridge::registerObject(const QString& path, const QString& interface, Handlers handlers)
{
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
    for (const auto& entry : mObjects)
        paths << entry.first;
    return paths;
}

const ScriptingBridge::Object* ScriptingBridge::object(const QString& path) const
{
    const auto found = mObjects.find(path);
    return found == mObjects.end() ? nullptr : &found->second;
}
