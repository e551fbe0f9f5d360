#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class CCDDesignElementFormat;
class QMimeData;

// What the custom paper-layout editor's shape palette offers, without any
// window: the design-element formats in rows of three (the disc alone in
// direct-printing mode), the user's custom elements in the rows after the
// built-in ones, the names shown under the pictures, and the data a shape
// carries when it is dragged onto the sheet.
class CCDLabelPalette {
public:
    using Entry = std::shared_ptr<CCDDesignElementFormat>;

    static constexpr int columns = 3;
    // The drag types: the kind as decimal text, and the design-element id.
    static const QString labelTypeMimeType; // "LabelTypePBoardType"
    static const QString labelNameMimeType; // "LabelNamePBoardType"
    // The mark of drag data that comes from the palette.
    static const QString paletteSourceMimeType;
    // The picture of a dragged shape: the shape at 150 × 150 inside a
    // transparent border of 1.
    static constexpr int dragImageSide = 152;

    // The rows the built-in formats fill, three a row; computed once.
    static int rowsBeforeLine();
    // The built-in entries: the disc alone in direct-printing mode, all
    // built-in formats otherwise.
    static QList<Entry> builtInEntries(bool directPrinting);
    // Every cell's entry, row by row: the built-in entries, then (not in
    // direct-printing mode) the custom elements from row `rowsBeforeLine`
    // on. An empty entry is an empty cell.
    static QList<Entry> cellEntries(bool directPrinting);
    // The entry of a cell; null past the end of its list.
    static Entry entryAt(bool directPrinting, int row, int column);
    // The name shown under a shape: whole up to 20 characters, else its
    // first 18 followed by "...".
    static QString shownName(const QString& name);
    // The user name of an entry's kind (a custom element's own name).
    static QString userName(const CCDDesignElementFormat& entry);
    // The drag data of an entry (the caller owns it), marked as the
    // palette's.
    static QMimeData* dragData(const CCDDesignElementFormat& entry);
    // Whether drag data came from the palette.
    static bool isPaletteData(const QMimeData* data);
    // The picture a dragged entry shows.
    static QImage dragImage(const CCDDesignElementFormat& entry);
};
