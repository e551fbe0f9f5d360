// The icon read from its file at its first use.
#include "widgets/FileIconEngine.h"

#include <QPainter>
#include <QPixmap>

// Wraps an icon whose source is read when something first asks about it. Both factories end in an
// engine holding a reading function; a file name becomes a function that makes the file's icon.
// Drawing, measuring and adding pictures go through read(), which runs that function once and
// keeps the icon.
QIcon FileIconEngine::icon(const QString& fileName)
{
    return QIcon(new FileIconEngine(fileName));
}

QIcon FileIconEngine::icon(std::function<QIcon()> read)
{
    return QIcon(new FileIconEngine(std::move(read)));
}

FileIconEngine::FileIconEngine(const QString& fileName)
    : FileIconEngine([fileName] { return QIcon(fileName); })
{
}

FileIconEngine::FileIconEngine(std::function<QIcon()> read)
    : mReader(std::move(read))
{
}

// The result is kept even when it is a null icon, so a failed read is not repeated. An empty
// function is not called, since that would throw.
QIcon& FileIconEngine::read()
{
    if (!mRead)
        mRead = mReader ? mReader() : QIcon();
    return *mRead;
}

void FileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    read().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize FileIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return read().actualSize(size, mode, state);
}

QPixmap FileIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return read().pixmap(size, mode, state);
}

// `size` is in device pixels: the icon is asked for it at its size in
// logical pixels.
QPixmap FileIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // For 64 device pixels at scale 2 the icon is asked for 32 logical ones.
    return read().pixmap(scale > 0 ? size / scale : size, scale, mode, state);
}

void FileIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    read().addPixmap(pixmap, mode, state);
}

void FileIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    read().addFile(fileName, size, mode, state);
}

QString FileIconEngine::key() const
{
    return QStringLiteral("FileIconEngine");
}

QIconEngine* FileIconEngine::clone() const
{
    // A copy made before the first read does its own reading later.
    return new FileIconEngine(*this);
}

QList<QSize> FileIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return read().availableSizes(mode, state);
}

QString FileIconEngine::iconName()
{
    return read().name();
}

bool FileIconEngine::isNull()
{
    return read().isNull();
}
