#pragma once

// One page of a PDF document as the PDF library reads and draws it. The
// library lives in a module of the program's own ("tessaline-pdf"), opened
// with the first PDF picture, so that the program starts without the PDF
// library and the many libraries it pulls in.

#include <QByteArray>
#include <QSizeF>

#include <memory>

class QPainter;

class PdfPageSource {
public:
    virtual ~PdfPageSource() = default;

    // The page's size in points.
    virtual QSizeF pageSize() const = 0;
    // Draws the page antialiased at one unit per point, its top left at the
    // painter's origin, as vector commands where the painter keeps them.
    virtual void render(QPainter* painter) const = 0;

    // The first page of the PDF data; null when the data is no readable,
    // unlocked PDF document with a page, or when the module cannot be
    // opened (logged once).
    static std::unique_ptr<PdfPageSource> firstPage(const QByteArray& pdf);
};

// The module's one entry point, looked up by this name: the first page of
// the data, owned by the caller, or null.
extern "C" {
using TlPdfFirstPage = PdfPageSource* (*)(const QByteArray& pdf);
}
inline constexpr const char* tlPdfFirstPageSymbol = "tl_pdf_first_page";
