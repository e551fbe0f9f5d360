// The scripting bridge on a session bus of the test's own, called from
// another process with `gdbus call`: the a{sv} arguments reach the
// handlers with their types, the replies and errors reach the caller, a
// caller of another user is refused, and a second owner of the name or a
// bus address over the network leaves the program without the service.
#include "platform/ScriptingBridge.h"
#include "platform/ScriptArguments.h"

#include "support/SessionBus.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Reply = ScriptingBridge::Reply;

// The bridge started with the objects the test registers; stopped and
// emptied at the end.
class ScriptingBridgeTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still follows, so it has to work
    // on a bridge that was not started.
    void SetUp() override
    {
        if (!SessionBus::isPrivate())
            GTEST_SKIP() << "no session bus of the test's own (run it through ctest)";
        // Callers are compared with this user id. The bridge is shared by the whole process, so
        // each test sets it afresh.
        bridge().setOwnerUid(uint(::getuid()));
    }
    // Objects left registered would be visible to the next test, and their handlers refer to local
    // variables of a test body that has ended. The bridge is stopped first, then emptied path by
    // path.
    void TearDown() override
    {
        bridge().stop();
        for (const QString& path : bridge().objectPaths())
            bridge().unregisterObject(path);
        // Undoes the changed user id even when a failed assertion ended the test before its own
        // reset.
        bridge().setOwnerUid(uint(::getuid()));
    }
    static ScriptingBridge& bridge() { return ScriptingBridge::shared(); }

    // The path chooses the interface: the application path gets the application interface, every
    // other path the document one. So "/document/7" with exportDocumentToScriptCommand calls the
    // document interface's name, a dot and that method.
    SessionBus::Call call(const QString& path, const QString& method, const QStringList& arguments)
    {
        const bool document = path != ScriptingBridge::applicationPath;
        return SessionBus::callMethod(ScriptingBridge::serviceName, path,
            (document ? ScriptingBridge::documentInterface : ScriptingBridge::applicationInterface) + QLatin1Char('.')
                + method,
            arguments);
    }
};

} // namespace

TEST(ScriptingBridgeAddressTest, OnlyLocalSocketsCountAsTheSessionBus)
{
    // A semicolon separates alternative addresses, and each of them has to be a local socket: two
    // unix entries pass, while one tcp entry after a unix one turns the whole list down. An empty
    // address passes, but "autolaunch:" does not, as it names no socket.
    const std::vector<std::pair<const char*, bool>> cases = {
        { "", true },
        { "unix:path=/run/user/1000/bus", true },
        { "unix:abstract=/tmp/dbus-x,guid=1234", true },
        { "unix:path=/a;unix:tmpdir=/tmp", true },
        { "tcp:host=127.0.0.1,port=4000", false },
        { "nonce-tcp:host=localhost,port=4000", false },
        { "unix:path=/a;tcp:host=example.invalid,port=1", false },
        { "autolaunch:", false },
    };
    for (const auto& [address, local] : cases)
        EXPECT_EQ(ScriptingBridge::isLocalBusAddress(QString::fromLatin1(address)), local) << address;
}

TEST(ScriptArgumentsTest, EachValueMustHaveItsType)
{
    // The value under "big" is 2^63, one more than the largest signed 64-bit number, so it is
    // whole and yet fits no signed integer.
    const ScriptArguments arguments({ { QStringLiteral("filename"), QStringLiteral("/tmp/a.png") },
        { QStringLiteral("resolution"), 600 }, { QStringLiteral("big"), quint64(1) << 63 },
        { QStringLiteral("real"), 1.5 }, { QStringLiteral("visible"), false } });
    EXPECT_EQ(arguments.string(QStringLiteral("filename")), QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(arguments.integer(QStringLiteral("resolution")), 600);
    EXPECT_EQ(arguments.boolean(QStringLiteral("visible")), false);
    // An absent value and one of the wrong type both give an empty optional; only failed() tells
    // them apart. It has to be read before the first wrong type below, because the failure stays
    // recorded.
    EXPECT_FALSE(arguments.string(QStringLiteral("absent")));
    EXPECT_FALSE(arguments.failed()) << "an absent value is no fault";
    // 1.5 is not rounded or cut to fit. This is the first fault, so its text is the one error()
    // keeps through the three that follow.
    EXPECT_FALSE(arguments.integer(QStringLiteral("real")));
    EXPECT_EQ(arguments.error(), QStringLiteral("The argument “real” must be a whole number."));
    EXPECT_FALSE(arguments.integer(QStringLiteral("big")));
    EXPECT_FALSE(arguments.string(QStringLiteral("resolution")));
    EXPECT_FALSE(arguments.boolean(QStringLiteral("filename")));
    // The first reason stays.
    EXPECT_EQ(arguments.error(), QStringLiteral("The argument “real” must be a whole number."));
}

// Follows calls from a second process through the bridge and back: first the ones that succeed,
// then a handler's own error, then calls refused before a handler runs, and last what
// introspection shows.
TEST_F(ScriptingBridgeTest, ArgumentsRepliesAndErrorsTravelBetweenProcesses)
{
    // The handler writes to these through references, so they are declared before it is registered
    // and read only after call() has returned.
    QVariantMap received;
    bool onMainThread = false;
    bridge().registerObject(ScriptingBridge::applicationPath, ScriptingBridge::applicationInterface,
        { { QStringLiteral("setCurrentImportingRecordIndexScript"),
              [&](const QVariantMap& arguments) {
                  received = arguments;
                  onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                  return Reply::of(true);
              } },
            { QStringLiteral("openDocumentScriptCommand"),
                [](const QVariantMap&) { return Reply::objectPath(QStringLiteral("/document/7")); } } });
    // The document is an object of its own below the application, at the path that
    // openDocumentScriptCommand answers.
    bridge().registerObject(QStringLiteral("/document/7"), ScriptingBridge::documentInterface,
        { { QStringLiteral("exportDocumentToScriptCommand"),
            [](const QVariantMap&) { return Reply::error(QStringLiteral("The file type “png” is not known.")); } } });
    ASSERT_TRUE(bridge().start());

    // The argument is in GVariant text form: the angle brackets wrap each value in a variant,
    // which makes the dictionary an a{sv}. A bare 3 is a 32-bit integer there.
    const auto answered = call(ScriptingBridge::applicationPath, QStringLiteral("setCurrentImportingRecordIndexScript"),
        { QStringLiteral("{'index': <3>, 'name': <'x'>, 'visible': <true>}") });
    ASSERT_EQ(answered.exitCode, 0) << answered.err.toStdString();
    // gdbus prints a reply as a tuple, hence the comma after the single value.
    EXPECT_EQ(answered.out, QStringLiteral("(true,)"));
    EXPECT_TRUE(onMainThread);
    // The type is checked apart from the value, because toInt() would also turn the text "3" into
    // 3.
    EXPECT_EQ(received.value(QStringLiteral("index")).typeId(), QMetaType::Int);
    EXPECT_EQ(received.value(QStringLiteral("index")).toInt(), 3);
    EXPECT_EQ(received.value(QStringLiteral("name")).toString(), QStringLiteral("x"));
    EXPECT_EQ(received.value(QStringLiteral("visible")).typeId(), QMetaType::Bool);

    const auto path = call(ScriptingBridge::applicationPath, QStringLiteral("openDocumentScriptCommand"), { "{}" });
    // The prefix shows that the reply has the D-Bus type of an object path; a plain string would
    // be printed without it.
    EXPECT_EQ(path.out, QStringLiteral("(objectpath '/document/7',)")) << path.err.toStdString();

    const auto failed = call(
        QStringLiteral("/document/7"), QStringLiteral("exportDocumentToScriptCommand"), { QStringLiteral("{}") });
    // A handler's error becomes a D-Bus error: gdbus ends with a non-zero code and prints both the
    // error's name and the handler's text to its error output.
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(failed.err.contains(ScriptingBridge::failedError)) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains(QStringLiteral("The file type “png” is not known."))) << failed.err.toStdString();

    // Calls the objects do not answer.
    struct Wrong {
        QString path;
        QString method;
        QStringList arguments;
        const char* error;
    };
    // The first row names a path that was not registered, the second a known path with a method it
    // lacks; the caller can tell the two by the error name.
    const std::vector<Wrong> wrong = {
        { QStringLiteral("/document/8"), QStringLiteral("exportDocumentToScriptCommand"), { "{}" }, "UnknownObject" },
        { QStringLiteral("/document/7"), QStringLiteral("printDocumentScriptCommand"), { "{}" }, "UnknownMethod" },
    };
    for (const Wrong& w : wrong) {
        const auto refused = call(w.path, w.method, w.arguments);
        EXPECT_NE(refused.exitCode, 0) << w.error;
        EXPECT_TRUE(refused.err.contains(QString::fromLatin1(w.error))) << refused.err.toStdString();
    }

    // gdbus sends only what introspection allows: a plain text goes by
    // dbus-send.
    const auto text = SessionBus::run(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--print-reply"),
            QStringLiteral("--dest=") + ScriptingBridge::serviceName, QStringLiteral("/document/7"),
            ScriptingBridge::documentInterface + QStringLiteral(".exportDocumentToScriptCommand"),
            QStringLiteral("string:a.png") });
    EXPECT_NE(text.exitCode, 0);
    // The single string has the signature s. The exported command is found, but the call is turned
    // down for its arguments, and the message names both the expected and the received signature.
    EXPECT_TRUE(text.err.contains(QStringLiteral("InvalidArgs"))) << text.err.toStdString();
    EXPECT_TRUE(text.err.contains(QStringLiteral("takes one dictionary of named values (a{sv}), not s")))
        << text.err.toStdString();

    // Introspection names the commands and the documents below the
    // application.
    const auto root = SessionBus::gdbus({ QStringLiteral("introspect"), QStringLiteral("--session"),
        QStringLiteral("--dest"), ScriptingBridge::serviceName, QStringLiteral("--object-path"), QStringLiteral("/") });
    // The two spaces after "in" belong to the output of gdbus, which pads the word to the width of
    // "out".
    EXPECT_TRUE(root.out.contains(QStringLiteral("setCurrentImportingRecordIndexScript(in  a{sv} arguments)")))
        << root.out.toStdString();
    // Nothing was registered at "/document" itself. It has to show up as a node between the root
    // and "/document/7", or a caller could not browse down to the documents.
    EXPECT_TRUE(root.out.contains(QStringLiteral("node document"))) << root.out.toStdString();
    const auto documents
        = SessionBus::gdbus({ QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("--dest"),
            ScriptingBridge::serviceName, QStringLiteral("--object-path"), QStringLiteral("/document") });
    EXPECT_TRUE(documents.out.contains(QStringLiteral("node 7"))) << documents.out.toStdString();
}

// The same call is made twice on one running bridge, and only the owner's user id changes between
// them.
TEST_F(ScriptingBridgeTest, ACallerOfAnotherUserIsRefusedBeforeTheHandlerRuns)
{
    int calls = 0;
    bridge().registerObject(ScriptingBridge::applicationPath, ScriptingBridge::applicationInterface,
        { { QStringLiteral("terminateScriptExecution"), [&](const QVariantMap&) {
               ++calls;
               return Reply::none();
           } } });
    ASSERT_TRUE(bridge().start());
    // A stand-in for our own user: the caller (this user) is now another.
    bridge().setOwnerUid(uint(::getuid()) + 4242);
    TestSupport::LogCapture log;
    const auto refused = call(ScriptingBridge::applicationPath, QStringLiteral("terminateScriptExecution"), { "{}" });
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("AccessDenied"))) << refused.err.toStdString();
    // The refusal comes before the handler, so a command with side effects has none for such a
    // caller.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("is refused: the caller does not run as this program's user")));

    // The bridge is not restarted, so the call below is admitted only if the user id is compared
    // at each call and not once at the start.
    bridge().setOwnerUid(uint(::getuid()));
    const auto admitted = call(ScriptingBridge::applicationPath, QStringLiteral("terminateScriptExecution"), { "{}" });
    EXPECT_EQ(admitted.exitCode, 0) << admitted.err.toStdString();
    EXPECT_EQ(calls, 1);
}

// Goes through the reasons for start() to answer false, each with its own line in the log, and
// ends with a start that succeeds on the same bridge.
TEST_F(ScriptingBridgeTest, WithoutTheNameOrALocalBusTheProgramRunsWithoutTheService)
{
    // Another instance owns the name.
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
    // A connection with a name of its own counts as a separate client on the bus, so this process
    // can play the other program.
    ASSERT_TRUE(other.isConnected());
    ASSERT_TRUE(other.interface()->registerService(ScriptingBridge::serviceName).isValid());
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(bridge().start());
        EXPECT_FALSE(bridge().isRunning());
        EXPECT_TRUE(log.contains(QStringLiteral(
            "Another program owns com.quorvanesys.Tessaline on the session bus: this one runs without the "
            "script commands")));
    }
    // The name has to be free again before the later starts, which are expected to get it.
    other.interface()->unregisterService(ScriptingBridge::serviceName);
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));

    // A bus reached over the network is not used.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "tcp:host=127.0.0.1,port=9");
    {
        // Nothing has to listen on that port: the log line shows that the address is turned down
        // for its form.
        TestSupport::LogCapture log;
        EXPECT_FALSE(bridge().start());
        EXPECT_TRUE(log.contains(QStringLiteral("names no local socket: the script commands are not offered")));
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // Without an address only the user's bus socket in the runtime folder
    // counts: no bus of our own is started.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // With the variable gone the bridge looks into the runtime folder. It is pointed at an empty
    // temporary one, so that the user's real bus is not found by chance.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    EXPECT_EQ(ScriptingBridge::sessionBusAddress(), QString());
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(bridge().start());
        EXPECT_TRUE(log.contains(QStringLiteral("No session bus: the script commands are not offered")));
    }
    // A plain file there is no bus either; the test's bus socket is.
    QFile plain(folder.filePath(QStringLiteral("bus")));
    // The file has the expected name "bus" but is no socket, so being there is not enough.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(ScriptingBridge::sessionBusAddress(), QString());
    // QFile::link does not replace an existing file, so the name has to be free first.
    ASSERT_TRUE(plain.remove());
    // Cuts the socket's path out of the address: "unix:path=/tmp/s,guid=12" leaves
    // "/tmp/s,guid=12" after the first section and "/tmp/s" after the second. An address without
    // "unix:path=" gives an empty text, and the part below is left out.
    const QString socket
        = QString::fromLocal8Bit(address).section(QStringLiteral("unix:path="), 1).section(QLatin1Char(','), 0, 0);
    if (!socket.isEmpty()) {
        // A link to the real socket counts as the socket, and the address found names the link,
        // not its target.
        ASSERT_TRUE(QFile::link(socket, folder.filePath(QStringLiteral("bus"))));
        EXPECT_EQ(ScriptingBridge::sessionBusAddress(),
            QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus")));
        // The address variable is still unset, so this start relies on the runtime folder alone.
        // Stopping afterwards lets the last start begin from a stopped bridge.
        EXPECT_TRUE(bridge().start());
        bridge().stop();
    }
    // Both variables belong to the whole process and would otherwise point later tests at the
    // temporary folder, which is deleted at the end of this one.
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    EXPECT_TRUE(bridge().start());
}
