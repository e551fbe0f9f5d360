// The shape palette's entries and drag data.
#include "formats/CCDLabelPalette.h"

#include "formats/CCDDesignElementFormat.h"

#include <QMimeData>
#include <QPainter>

const QString CCDLabelPalette::labelTypeMimeType = QStringLiteral("LabelTypePBoardType");
const QString CCDLabelPalette::labelNameMimeType = QStringLiteral("LabelNamePBoardType");
const QString CCDLabelPalette::paletteSourceMimeType = QStringLiteral("application/x-tessaline-label-palette");

namespace {

constexpr int kDiscType = 3;
constexpr int kLongestWholeName = 20;
constexpr int kCutNameLength = 18;
constexpr int kDragShapeSide = 150;

} // namespace

// Rounds up to whole rows: 10 formats give (10 + 2) / 3 = 4 rows. The count is kept once it is
// above 0, so a later change in the number of built-in formats is not seen.
int CCDLabelPalette::rowsBeforeLine()
{
    static int rows = 0;
    if (rows == 0)
        rows = int((CCDDesignElementFormat::sharedDesignElementFormats().size() + columns - 1) / columns);
    return rows;
}

QList<CCDLabelPalette::Entry> CCDLabelPalette::builtInEntries(bool directPrinting)
{
    if (directPrinting) {
        // If no disc format is found the list is empty, so callers never get a null entry from
        // here.
        const Entry disc = CCDDesignElementFormat::designElementFormat(kDiscType);
        return disc ? QList<Entry> { disc } : QList<Entry> {};
    }
    return CCDDesignElementFormat::sharedDesignElementFormats();
}

QList<CCDLabelPalette::Entry> CCDLabelPalette::cellEntries(bool directPrinting)
{
    QList<Entry> cells = builtInEntries(directPrinting);
    const auto& custom = CCDDesignElementFormat::customDesignElementFormats();
    if (directPrinting || custom.isEmpty())
        return cells;
    // Pads the last built-in row with null entries so that custom elements start on a fresh row,
    // as entryAt expects. With 10 formats, cells 10 and 11 are empty.
    cells.resize(qsizetype(rowsBeforeLine()) * columns);
    cells += custom;
    return cells;
}

CCDLabelPalette::Entry CCDLabelPalette::entryAt(bool directPrinting, int row, int column)
{
    if (row < 0 || column < 0 || column >= columns)
        return nullptr;
    const bool builtIn = row < rowsBeforeLine();
    const QList<Entry> list = builtIn ? builtInEntries(directPrinting) : CCDDesignElementFormat::customDesignElementFormats();
    // Custom rows count from the first row after the built-in ones: with 4 built-in rows, row 5
    // column 1 is index 4 of the custom list.
    const int index = (builtIn ? row : row - rowsBeforeLine()) * columns + column;
    return index < list.size() ? list[index] : nullptr;
}

QString CCDLabelPalette::shownName(const QString& name)
{
    if (name.size() <= kLongestWholeName)
        return name;
    // A name of 21 characters still shows 21, its first 18 and three dots; shortening only gains
    // space from 22 on.
    return name.left(kCutNameLength) + QStringLiteral("...");
}

QString CCDLabelPalette::userName(const CCDDesignElementFormat& entry)
{
    return CCDDesignElementFormat::designElementUserName(entry.getDesignType(), entry.getID());
}

QMimeData* CCDLabelPalette::dragData(const CCDDesignElementFormat& entry)
{
    auto* data = new QMimeData;
    data->setData(labelTypeMimeType, QString::asprintf("%d", entry.getDesignType()).toUtf8());
    data->setData(labelNameMimeType, entry.getID().toUtf8());
    // Only the presence of this format matters: isPaletteData asks for the type and does not read
    // its bytes.
    data->setData(paletteSourceMimeType, QByteArray());
    return data;
}

bool CCDLabelPalette::isPaletteData(const QMimeData* data)
{
    return data && data->hasFormat(paletteSourceMimeType);
}

QImage CCDLabelPalette::dragImage(const CCDDesignElementFormat& entry)
{
    QImage image(dragImageSide, dragImageSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the border around the shape must be cleared before
    // drawing.
    image.fill(Qt::transparent);
    const QImage shape = CCDDesignElementFormat::createImageForDesignElementFormat(&entry, QSize(kDragShapeSide, kDragShapeSide));
    QPainter painter(&image);
    // Source mode copies the shape's pixels with their alpha instead of blending them. Placed at
    // (1, 1), the 150-pixel shape leaves one clear pixel on each side of 152.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(1, 1, shape);
    return image;
}
