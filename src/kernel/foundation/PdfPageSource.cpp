// Opens the PDF module on first use and asks it for a document's first
// page.
#include "kernel/foundation/PdfPageSource.h"

#include "platform/DynamicLibrary.h"

#include <QCoreApplication>

namespace {

// The module of this build first, then the one beside an installed
// program.
QStringList moduleFiles()
{
    QStringList files { QStringLiteral(TL_PDF_MODULE) };
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tessaline/libtessaline-pdf.so");
    return files;
}

} // namespace

std::unique_ptr<PdfPageSource> PdfPageSource::firstPage(const QByteArray& pdf)
{
    static DynamicLibrary module(moduleFiles());
    static const auto open = module.function<TlPdfFirstPage>(tlPdfFirstPageSymbol);
    if (!open)
        return nullptr;
    return std::unique_ptr<PdfPageSource>(open(pdf));
}
