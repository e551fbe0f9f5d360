// The bridge's side on the session bus.
#include "platform/ScriptingBus.h"

#include "platform/ScriptingBridge.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDebug>
#include <QSet>

namespace {

const QString kDocumentsNode = QStringLiteral("/document");
const QString kArgumentsSignature = QStringLiteral("a{sv}");

// The names of the paths just below `path` among the registered ones.
QStringList childNodes(const QStringList& paths, const QString& path)
{
    // The trailing slash keeps “/document” from matching a sibling such as “/documents/1”; the
    // root already ends in one.
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    QStringList children;
    QSet<QString> seen;
    for (const QString& p : paths) {
        if (p == path || !p.startsWith(prefix))
            continue;
        // Only the first step below the path is taken. With “/document/1” and “/document/2”
        // registered, “/” yields “document” twice, kept once, while “/document” yields “1” and
        // “2”.
        const QString child = p.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        if (!child.isEmpty() && !seen.contains(child)) {
            seen.insert(child);
            children << child;
        }
    }
    return children;
}

QString methodsXml(const ScriptingBridge::Object& object)
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(object.interface);
    for (const auto& entry : object.handlers)
        xml += QStringLiteral("    <method name=\"%1\">\n"
                              "      <arg name=\"arguments\" type=\"a{sv}\" direction=\"in\"/>\n"
                              "    </method>\n")
                   .arg(entry.first);
    return xml + QStringLiteral("  </interface>\n");
}

} // namespace

ScriptingBus::ScriptingBus(ScriptingBridge& bridge, const QDBusConnection& connection)
    : mBridge(bridge)
    , mConnection(connection)
{
}

ScriptingBus::~ScriptingBus()
{
    // Undoes only what open achieved, tracked by the two flags, so it also serves after a
    // half-finished open. The name goes first, so callers stop finding the service before its
    // objects vanish.
    if (mNameOwned)
        mConnection.interface()->unregisterService(ScriptingBridge::serviceName);
    if (mObjectRegistered)
        mConnection.unregisterObject(ScriptingBridge::applicationPath, QDBusConnection::UnregisterTree);
}

bool ScriptingBus::open()
{
    // The objects are put in place before the name is taken, so a program that sees the name
    // appear can call at once. SubPath sends calls for the paths below “/” to this one object too.
    mObjectRegistered
        = mConnection.registerVirtualObject(ScriptingBridge::applicationPath, this, QDBusConnection::SubPath);
    if (!mObjectRegistered) {
        qWarning().noquote() << QStringLiteral("The script objects could not be offered on the session bus (%1)")
                                    .arg(mConnection.lastError().message());
        return false;
    }
    QDBusConnectionInterface* bus = mConnection.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus
        ? bus->registerService(ScriptingBridge::serviceName, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement)
        : QDBusReply<QDBusConnectionInterface::RegisterServiceReply>();
    // DontQueueService makes the bus answer at once instead of putting us in line for the name, so
    // anything but ServiceRegistered means failure. The objects stay registered until the
    // destructor runs.
    mNameOwned = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!mNameOwned) {
        qWarning().noquote() << QStringLiteral("Another program owns %1 on the session bus: this one runs "
                                               "without the script commands")
                                    .arg(ScriptingBridge::serviceName);
        return false;
    }
    qInfo().noquote()
        << QStringLiteral("The script commands are offered on the session bus as %1").arg(ScriptingBridge::serviceName);
    return true;
}

QString ScriptingBus::introspect(const QString& path) const
{
    QString xml;
    // A path without an object of its own, such as “/document”, still lists its children, which
    // lets a bus browser walk from “/” down to a document.
    if (const ScriptingBridge::Object* object = mBridge.object(path))
        xml += methodsXml(*object);
    for (const QString& child : childNodes(mBridge.objectPaths(), path))
        xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(child);
    return xml;
}

bool ScriptingBus::isCallerTheOwner(const QDBusMessage& message, const QDBusConnection& connection) const
{
    QDBusConnectionInterface* bus = connection.interface();
    if (!bus || message.service().isEmpty())
        return false;
    // The sender's name is the one the bus gave its connection, so the bus is asked which user is
    // behind it, and the call waits for the answer. A failed query counts as not the owner.
    const QDBusReply<uint> uid = bus->serviceUid(message.service());
    return uid.isValid() && uid.value() == mBridge.ownerUid();
}

bool ScriptingBus::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    // Introspection, properties and ping are the bus library's.
    if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus.")))
        return false;
    // Returning true tells Qt the message is dealt with. Refusals do so as well, since the error
    // reply is the answer; false would leave the message to Qt.
    const auto answer = [&](const QDBusMessage& reply) {
        connection.send(reply);
        return true;
    };
    // Checked before any lookup, so a foreign caller gets the same refusal whether or not the path
    // or command exists.
    if (!isCallerTheOwner(message, connection)) {
        qWarning().noquote() << QStringLiteral("The script command %1 from %2 is refused: the caller does not run "
                                               "as this program's user")
                                    .arg(message.member(), message.service());
        return answer(message.createErrorReply(
            QDBusError::AccessDenied, QStringLiteral("Only the user running Tessaline may send it commands.")));
    }
    const ScriptingBridge::Object* object = mBridge.object(message.path());
    if (!object)
        return answer(message.createErrorReply(
            QDBusError::UnknownObject, QStringLiteral("There is no object at %1.").arg(message.path())));
    // D-Bus lets a caller leave the interface out; the command is then found by its name alone.
    if (!message.interface().isEmpty() && message.interface() != object->interface)
        return answer(message.createErrorReply(QDBusError::UnknownInterface,
            QStringLiteral("The object at %1 has no interface %2.").arg(message.path(), message.interface())));
    const auto found = object->handlers.find(message.member());
    if (found == object->handlers.end())
        return answer(message.createErrorReply(QDBusError::UnknownMethod,
            QStringLiteral("The object at %1 has no command %2.").arg(message.path(), message.member())));
    // A call without arguments runs the handler with an empty map; a lone text, signature “s”, is
    // refused.
    QVariantMap arguments;
    if (message.signature() == kArgumentsSignature)
        arguments = qdbus_cast<QVariantMap>(message.arguments().constFirst());
    else if (!message.signature().isEmpty())
        return answer(message.createErrorReply(QDBusError::InvalidArgs,
            QStringLiteral("%1 takes one dictionary of named values (a{sv}), not %2.")
                .arg(message.member(), message.signature())));
    // The handler may change the objects (open or close a document).
    const ScriptingBridge::Handler handler = found->second;
    // A handler that unregisters its own path erases the map entry, so object and found may dangle
    // from here on and are not used again; the copy keeps the running function alive.
    const ScriptingBridge::Reply reply = handler(arguments);
    switch (reply.kind) {
    case ScriptingBridge::Reply::Kind::None:
        return answer(message.createReply());
    case ScriptingBridge::Reply::Kind::Value:
        return answer(message.createReply(reply.value));
    case ScriptingBridge::Reply::Kind::ObjectPath:
        // QDBusObjectPath makes the reply an object path (signature “o”) and not a plain text.
        return answer(message.createReply(QVariant::fromValue(QDBusObjectPath(reply.text))));
    case ScriptingBridge::Reply::Kind::Error:
        return answer(message.createErrorReply(ScriptingBridge::failedError, reply.text));
    }
    return false;
}
