#pragma once

// Reading PDF data back with poppler-utils: page sizes from pdfinfo, text
// from pdftotext and pages rendered by pdftoppm.

#include "OutsideTools.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace PDFTools {

inline bool available()
{
    return OutsideTools::available(QStringLiteral("pdfinfo")) && OutsideTools::available(QStringLiteral("pdftoppm"))
        && OutsideTools::available(QStringLiteral("pdftotext"));
}

// Writes the data into a file of the folder and answers its path.
inline QString store(const QTemporaryDir& dir, const QByteArray& data, const QString& name = QStringLiteral("t.pdf"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return path;
}

// The page sizes pdfinfo reports, in points; empty when it does not read
// the file.
inline std::vector<QSizeF> pageSizes(const QByteArray& data)
{
    QTemporaryDir dir;
    const QString path = store(dir, data);
    const OutsideTools::Result info = OutsideTools::run(QStringLiteral("pdfinfo"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), path });
    std::vector<QSizeF> sizes;
    if (info.exitCode != 0)
        return sizes;
    static const QRegularExpression line(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromUtf8(info.output));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// Whether every object the cross-reference table lists starts at its
// recorded offset ("N G obj"), so no byte before it moved.
inline bool crossReferencesHold(const QByteArray& data)
{
    const qsizetype start = data.lastIndexOf("startxref");
    if (start < 0)
        return false;
    const qsizetype table = data.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
    if (table <= 0 || !data.mid(table).startsWith("xref"))
        return false;
    const QList<QByteArray> lines = data.mid(table, 64 * 1024).split('\n');
    if (lines.size() < 2)
        return false;
    const QList<QByteArray> header = lines[1].trimmed().split(' ');
    const int first = header.value(0).toInt();
    const int count = header.value(1).toInt();
    if (count <= 0 || lines.size() < 2 + count)
        return false;
    for (int n = 0; n < count; ++n) {
        const QByteArray entry = lines[2 + n];
        if (entry.size() < 18 || entry[17] != 'n')
            continue;
        const qsizetype offset = entry.left(10).toLongLong();
        const QByteArray object
            = QByteArray::number(first + n) + ' ' + QByteArray::number(entry.mid(11, 5).toInt()) + " obj";
        if (!data.mid(offset).startsWith(object))
            return false;
    }
    return true;
}

// The text of the document as pdftotext reads it.
inline QString text(const QByteArray& data)
{
    QTemporaryDir dir;
    const QString path = store(dir, data);
    const OutsideTools::Result out = OutsideTools::run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    return out.exitCode == 0 ? QString::fromUtf8(out.output) : QString();
}

// One page rendered by pdftoppm at the resolution (without anti-aliasing
// when asked), as a 32-bit image; null when it fails.
inline QImage renderPage(const QByteArray& data, int page, int dpi, bool antialias = true)
{
    QTemporaryDir dir;
    const QString path = store(dir, data);
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    QStringList args { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"), n,
        QStringLiteral("-l"), n, QStringLiteral("-singlefile") };
    if (!antialias)
        args << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
    args << path << base;
    if (OutsideTools::run(QStringLiteral("pdftoppm"), args).exitCode != 0)
        return {};
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels of the common area whose colours differ by more
// than the tolerance in some channel; 1 when the images do not overlap.
inline double mismatchShare(const QImage& a, const QImage& b, int tolerance = 48)
{
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    if (w <= 0 || h <= 0)
        return 1.0;
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance
                || std::abs(p.blue() - q.blue()) > tolerance)
                ++bad;
        }
    return double(bad) / (double(w) * h);
}

// One image placement as `pdfimages -list` reports it.
struct EmbeddedImage {
    int page = 0;
    int width = 0;
    int height = 0;
    QString encoding; // "image" for Flate or raw samples, "jpeg" for DCT
    int object = 0; // the number of the image's object in the file
};

// Every image placement of the document, with the encoding and the object
// each shows; empty when pdfimages does not read the file.
inline std::vector<EmbeddedImage> embeddedImages(const QByteArray& data)
{
    QTemporaryDir dir;
    const QString path = store(dir, data);
    const OutsideTools::Result list = OutsideTools::run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path });
    std::vector<EmbeddedImage> images;
    if (list.exitCode != 0)
        return images;
    // page num type width height color comp bpc enc interp object ID ...
    const QList<QByteArray> lines = list.output.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = QString::fromUtf8(lines[i]).simplified().split(u' ');
        if (f.size() < 12 || f[2] != QLatin1String("image"))
            continue;
        images.push_back({ f[0].toInt(), f[3].toInt(), f[4].toInt(), f[8], f[10].toInt() });
    }
    return images;
}

// The images of the document's pages, one a placement in the order of
// embeddedImages, as pdfimages writes them out of the file (PNG, lossless);
// empty when it fails.
inline std::vector<QImage> extractedImages(const QByteArray& data)
{
    QTemporaryDir dir;
    const QString path = store(dir, data);
    const QString base = dir.filePath(QStringLiteral("img"));
    std::vector<QImage> images;
    if (OutsideTools::run(QStringLiteral("pdfimages"), { QStringLiteral("-png"), path, base }).exitCode != 0)
        return images;
    QStringList files = QDir(dir.path()).entryList({ QStringLiteral("img-*.png") }, QDir::Files, QDir::Name);
    for (const QString& file : files)
        images.push_back(QImage(dir.filePath(file)));
    return images;
}

// The image flattened onto white, the way a rendered page shows it.
inline QImage onWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_ARGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    p.end();
    return flat;
}

} // namespace PDFTools
