#pragma once

// A PDF document's first page read and drawn by poppler, the implementation
// the PDF module gives behind PdfPageSource.

#include "kernel/foundation/PdfPageSource.h"

#include <poppler/qt6/poppler-qt6.h>

class PopplerPdfPage : public PdfPageSource {
public:
    // The first page, or null when poppler cannot read the data, the
    // document is locked or has no page.
    static std::unique_ptr<PopplerPdfPage> open(const QByteArray& pdf);

    QSizeF pageSize() const override;
    void render(QPainter* painter) const override;

private:
    PopplerPdfPage() = default;

    std::unique_ptr<Poppler::Document> mDocument;
    std::unique_ptr<Poppler::Page> mPage;
};
