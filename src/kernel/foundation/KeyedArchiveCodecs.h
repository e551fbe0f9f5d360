#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/KeyedUnarchiver.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>

#include <optional>

// Keyed-archive data of single values: the stored form of colours, fonts,
// attributed text (text storages) and images. A decoder answers nothing,
// with a log line, for data that is no keyed archive, whose root has
// another class, or that is malformed in any way.

// No colour gives the archive of the null object.
QByteArray keyedArchiveDataFromColor(const QColor* color);
// True when the data is a colour archive; `color` then holds the colour,
// or nothing for the archive of the null object.
bool colorFromKeyedArchiveData(const QByteArray& data, std::optional<QColor>* color);

QByteArray keyedArchiveDataFromFont(const QFont& font);
std::optional<QFont> fontFromKeyedArchiveData(const QByteArray& data);

QByteArray keyedArchiveDataFromAttributedString(const AttributedString& string);
std::optional<AttributedString> attributedStringFromKeyedArchiveData(const QByteArray& data);

// An image holding one bitmap representation: the given TIFF data, or the
// image written as TIFF. The size is in points.
QByteArray keyedArchiveDataFromImageRepresentation(const QByteArray& tiff, const QSizeF& size);
QByteArray keyedArchiveDataFromImage(const QImage& image);
std::optional<KeyedUnarchiver::Image> imageRepresentationFromKeyedArchiveData(const QByteArray& data);
// The bitmap of the representation; a null image when none can be read.
QImage imageFromKeyedArchiveData(const QByteArray& data);
