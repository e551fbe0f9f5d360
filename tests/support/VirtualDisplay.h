#pragma once

// The environment of a program run on a virtual display (xvfb-run) by a
// test: the xcb platform, a home and user folders of its own below the
// folder, no leak report.

#include <QDir>
#include <QProcessEnvironment>
#include <QString>

namespace TestSupport {

inline QProcessEnvironment virtualDisplayEnvironment(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    }
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return environment;
}

} // namespace TestSupport
