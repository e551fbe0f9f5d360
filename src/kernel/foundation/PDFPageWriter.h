#pragma once

#include <QByteArray>
#include <QSizeF>

#include <memory>

class QPainter;

// The one way the program makes PDF data: exports, saving, printing to a
// file, previews and the component snapshots all write their pages through
// it. Pages may differ in size; each page box comes out exactly as asked.
//
// The platform's PDF writer rounds a page box to whole points (a 120 mm
// page, 340.157 pt, comes out 340 pt), and flips its drawing about that
// rounded height. So each page is written a little larger (rounded up),
// the drawing is moved down by what the rounding added (the page box keeps
// its bottom left corner), and once the document is complete every page box
// is rewritten with the exact size. The numbers are rewritten in place,
// padded to the same length, so the offsets of the file's cross-reference
// table stay valid.
//
// The painter handed out draws in points, y down, with the origin at the
// page's top left corner. Bitmaps drawn with it are stored losslessly
// (Flate), each image once per file however often it is drawn.
class PDFPageWriter {
public:
    // The largest side of a page, in points (the format's limit without a
    // user unit).
    static constexpr double maxPageSide = 14400.0;
    // The number of decimals a page box is written with, and the smallest
    // side those decimals show as above 0: anything smaller would be
    // written as a side of 0.
    static constexpr int boxDecimals = 4;
    static constexpr double minPageSide = [] {
        double unit = 1.0;
        for (int i = 0; i < boxDecimals; ++i)
            unit *= 10.0;
        return 1.0 / unit;
    }();

    // Whether a page of this size can be written: both sides finite, at
    // least minPageSide and at most maxPageSide.
    static bool acceptsPageSize(QSizeF size);

    PDFPageWriter();
    ~PDFPageWriter();
    PDFPageWriter(const PDFPageWriter&) = delete;
    PDFPageWriter& operator=(const PDFPageWriter&) = delete;

    // Ends the previous page and starts a new one of the given size in
    // points. Answers the painter of the page (valid until the next page or
    // finish), or null for a size acceptsPageSize refuses (with a log line)
    // or when the writer failed; a refused page ends the document: finish
    // answers empty data then.
    QPainter* beginPage(QSizeF size);
    int pageCount() const;

    // Ends the document and answers its bytes; empty data when no page was
    // made or something failed (with a log line).
    QByteArray finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
