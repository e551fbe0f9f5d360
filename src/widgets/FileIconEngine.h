// An icon read from its file when it is first drawn or measured, not when
// it is made. The program's own icon is an SVG file: reading it loads the
// SVG icon engine and its library, which the start of a session on a
// platform that never shows window icons (offscreen, say) does not need.
// Once read, every question goes to the icon the file makes, so the icon
// draws and measures exactly as QIcon(fileName) does. An icon of several
// files, or one read another way, comes from a reading function instead.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QString>

#include <functional>
#include <optional>

class FileIconEngine : public QIconEngine {
public:
    // The icon of the file, read at its first use.
    static QIcon icon(const QString& fileName);
    // The icon `read` answers, called at the icon's first use.
    static QIcon icon(std::function<QIcon()> read);

    explicit FileIconEngine(const QString& fileName);
    explicit FileIconEngine(std::function<QIcon()> read);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;

    // Whether the file has been read (for tests).
    bool isRead() const { return mRead.has_value(); }

private:
    // The icon the file makes, read the first time.
    QIcon& read();

    std::function<QIcon()> mReader;
    std::optional<QIcon> mRead;
};
