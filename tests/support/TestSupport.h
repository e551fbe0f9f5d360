#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace TestSupport {

// Points XDG_RUNTIME_DIR at a private folder of this test run.
void preparePrivateRuntimeDir();

// Registers the project's test font and makes it the application font.
QString installTestFont();

// Path of a fixture below tests/fixtures.
QString fixture(const QString& relative);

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
