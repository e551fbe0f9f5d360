#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

#include <functional>

namespace TestSupport {

// Points XDG_RUNTIME_DIR at a private folder of this test run.
void preparePrivateRuntimeDir();

// Points the user's settings and data folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_CACHE_HOME) at private folders of this test run, so
// tests never read or change the real user's settings.
void preparePrivateUserFolders();

// Registers the project's test font and makes it the application font.
QString installTestFont();

// Path of a fixture below tests/fixtures.
QString fixture(const QString& relative);

// Writes the content into a new file of the folder and answers its path.
QString writeFile(const QString& folder, const QString& name, const QByteArray& content);

// Runs the event loop until the condition holds or the time passed; the
// condition at the end.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000);

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const QStringList& lines() const;
    bool contains(const QString& text) const;

private:
    QtMessageHandler mPrevious;
};

} // namespace TestSupport
