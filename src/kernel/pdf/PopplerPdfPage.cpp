// The PDF module: poppler's reading and drawing of a document's first page,
// and the module's entry point.
#include "kernel/pdf/PopplerPdfPage.h"

#include <QPainter>

std::unique_ptr<PopplerPdfPage> PopplerPdfPage::open(const QByteArray& pdf)
{
    std::unique_ptr<PopplerPdfPage> page(new PopplerPdfPage);
    page->mDocument = Poppler::Document::loadFromData(pdf);
    if (!page->mDocument || page->mDocument->isLocked() || page->mDocument->numPages() < 1)
        return nullptr;
    // Only the painter backend draws vectors onto a painter.
    page->mDocument->setRenderBackend(Poppler::Document::QPainterBackend);
    page->mDocument->setRenderHint(Poppler::Document::Antialiasing, true);
    page->mPage = page->mDocument->page(0);
    if (!page->mPage)
        return nullptr;
    return page;
}

QSizeF PopplerPdfPage::pageSize() const
{
    return mPage->pageSizeF();
}

void PopplerPdfPage::render(QPainter* painter) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    mPage->renderToPainter(painter, 72.0, 72.0, -1, -1, -1, -1, Poppler::Page::Rotate0);
}

extern "C" __attribute__((visibility("default"))) PdfPageSource* tl_pdf_first_page(const QByteArray& pdf)
{
    return PopplerPdfPage::open(pdf).release();
}
