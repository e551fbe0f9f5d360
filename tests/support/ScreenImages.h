#pragma once

// Programs on a virtual display: the environment they run in, and their
// screenshots read back (the colours of an area, what changed between two
// pictures, a window's geometry as `xdotool getwindowgeometry --shell`
// writes it).

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>

namespace ScreenImages {

// The real window system, and a user of its own in the folder.
inline QProcessEnvironment virtualDisplayEnvironment(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    }
    return environment;
}

// The part of the picture inside the rectangle: how many colours, and how
// much of it the commonest colour covers.
struct Colours {
    int count = 0;
    double commonest = 1.0;
};

inline Colours coloursIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> seen;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++seen[image.pixel(x, y)];
    Colours colours;
    colours.count = int(seen.size());
    int most = 0;
    for (int n : seen)
        most = std::max(most, n);
    if (!inside.isEmpty())
        colours.commonest = double(most) / double(inside.width() * inside.height());
    return colours;
}

// The smallest rectangle holding every pixel that differs.
inline QRect changedArea(const QImage& before, const QImage& after)
{
    QRect changed;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

inline QRect windowGeometry(const QString& shellFile)
{
    QFile file(shellFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, int> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2)
            values.insert(QString::fromLatin1(pair[0]), pair[1].toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
        values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

} // namespace ScreenImages
