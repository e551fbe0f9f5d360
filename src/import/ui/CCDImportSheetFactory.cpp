// The registry of the import sheets' makers.
#include "import/ui/CCDImportSheetFactory.h"

#include "import/ui/CCDImportDialogController.h"

#include <QHash>

namespace {

QHash<int, CCDImportSheetFactory::Maker>& makers()
{
    // Built on the first call, so a maker can be registered even while another source file's
    // statics are being initialised.
    static QHash<int, CCDImportSheetFactory::Maker> table;
    return table;
}

} // namespace

void CCDImportSheetFactory::setMaker(ImportSourceTag source, Maker maker)
{
    // An empty maker is never stored: makeSheet calls whatever it finds, and calling an empty
    // std::function throws.
    if (maker)
        makers().insert(int(source), std::move(maker));
    else
        makers().remove(int(source));
}

bool CCDImportSheetFactory::hasMaker(ImportSourceTag source)
{
    return makers().contains(int(source));
}

std::unique_ptr<CCDImportDialogController> CCDImportSheetFactory::makeSheet(ImportSourceTag source)
{
    // The lookup never inserts, so asking for a source without a maker leaves hasMaker false for
    // it.
    const auto found = makers().constFind(int(source));
    return found == makers().constEnd() ? nullptr : (*found)();
}

void CCDImportSheetFactory::removeAllMakers()
{
    makers().clear();
}
