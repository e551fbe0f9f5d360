// Opens the PDF module on first use and asks it for a document's first
// page.
#include "kernel/foundation/PdfPageSource.h"

#include "platform/DynamicLibrary.h"

std::unique_ptr<PdfPageSource> PdfPageSource::firstPage(const QByteArray& pdf)
{
    static DynamicLibrary module(
        DynamicLibrary::programModuleFiles(QStringLiteral(TL_PDF_MODULE), QStringLiteral("libtessaline-pdf.so")));
    static const auto open = module.function<TlPdfFirstPage>(tlPdfFirstPageSymbol);
    if (!open)
        return nullptr;
    return std::unique_ptr<PdfPageSource>(open(pdf));
}
