#include "kernel/foundation/PDFPageWriter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <vector>

namespace {

// One point a device unit: the painter draws in points.
constexpr int kResolution = 72;

struct PageBox {
    QSizeF exact;
    QSizeF written;
};

// The page box as the platform's writer prints it.
QByteArray writtenBox(QSizeF size)
{
    return "/MediaBox [0 0 " + QByteArray::number(size.width(), 'f') + ' ' + QByteArray::number(size.height(), 'f')
        + ']';
}

// The exact box with boxDecimals decimals, padded with blanks to `length`
// characters; empty when it does not fit (it always does: the exact sides
// are at most the written ones, which print six decimals).
QByteArray exactBox(QSizeF size, qsizetype length)
{
    const QByteArray box = "/MediaBox [0 0 " + QByteArray::number(size.width(), 'f', PDFPageWriter::boxDecimals) + ' '
        + QByteArray::number(size.height(), 'f', PDFPageWriter::boxDecimals);
    if (box.size() + 1 > length)
        return {};
    return box + QByteArray(length - box.size() - 1, ' ') + ']';
}

} // namespace

struct PDFPageWriter::Private {
    QByteArray data;
    QBuffer buffer { &data };
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::vector<PageBox> pages;
    bool failed = false;
    bool finished = false;
};

PDFPageWriter::PDFPageWriter()
    : d(std::make_unique<Private>())
{
}

PDFPageWriter::~PDFPageWriter()
{
    if (d->painter.isActive())
        d->painter.end();
}

bool PDFPageWriter::acceptsPageSize(QSizeF size)
{
    const auto fits = [](double side) { return std::isfinite(side) && side >= minPageSide && side <= maxPageSide; };
    return fits(size.width()) && fits(size.height());
}

int PDFPageWriter::pageCount() const
{
    return int(d->pages.size());
}

QPainter* PDFPageWriter::beginPage(QSizeF size)
{
    if (d->failed || d->finished)
        return nullptr;
    const double w = size.width();
    const double h = size.height();
    if (!acceptsPageSize(size)) {
        qWarning("PDF page size %g x %g refused", w, h);
        d->failed = true;
        return nullptr;
    }
    const QSizeF written(std::ceil(w), std::ceil(h));
    const QPageSize pageSize(written, QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (!d->writer) {
        if (!d->buffer.open(QIODevice::WriteOnly)) {
            d->failed = true;
            return nullptr;
        }
        d->writer = std::make_unique<QPdfWriter>(&d->buffer);
        d->writer->setResolution(kResolution);
        d->writer->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
        if (!d->painter.begin(d->writer.get())) {
            qWarning("PDF writer could not start");
            d->failed = true;
            return nullptr;
        }
        // Pictures keep their pixels: without the hint the writer
        // JPEG-encodes every bitmap it is given.
        d->painter.setRenderHint(QPainter::LosslessImageRendering);
    } else {
        d->painter.restore();
        d->writer->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
        if (!d->writer->newPage()) {
            qWarning("PDF writer could not start a new page");
            d->failed = true;
            return nullptr;
        }
    }
    const QSizeF box = d->writer->pageLayout().fullRectPoints().size();
    d->pages.push_back({ size, box });
    d->painter.save();
    d->painter.resetTransform();
    // The exact box keeps the bottom left corner of the written one, which
    // is taller; the writer flips about the written height. Moving the
    // drawing down by the difference puts its top at the exact page's top.
    d->painter.translate(0.0, box.height() - h);
    d->painter.setPen(Qt::black);
    d->painter.setBrush(Qt::black);
    return &d->painter;
}

QByteArray PDFPageWriter::finish()
{
    if (d->finished)
        return {};
    d->finished = true;
    if (d->painter.isActive()) {
        d->painter.restore();
        d->painter.end();
    }
    d->buffer.close();
    if (d->failed || d->pages.empty())
        return {};
    QByteArray data = d->data;
    qsizetype from = 0;
    for (size_t i = 0; i < d->pages.size(); ++i) {
        const QByteArray written = writtenBox(d->pages[i].written);
        const qsizetype at = data.indexOf(written, from);
        const QByteArray exact = exactBox(d->pages[i].exact, written.size());
        if (at < 0 || exact.isEmpty()) {
            qWarning("PDF page box of page %d not found", int(i) + 1);
            return {};
        }
        data.replace(at, written.size(), exact);
        from = at + exact.size();
    }
    return data;
}
