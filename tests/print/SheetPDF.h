#pragma once

// A printed sheet drawn onto one PDF page of its size, in points, as the
// tests and the benchmark read it back.

#include "print/PrintedSheet.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

// The sheet drawn onto one PDF page of the print info's paper, in points.
inline QByteArray printToPDF(PrintedSheet& sheet)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(sheet.printRect().size(), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    sheet.draw(&painter);
    painter.end();
    return data;
}
