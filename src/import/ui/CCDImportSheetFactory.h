#pragma once

#include "import/ImportSourceTag.h"

#include <functional>
#include <memory>

class CCDImportDialogController;

// Where the import sheets come from: one maker per source, registered at
// start by whoever builds that source's sheet (the music library, music
// folders, audio CD, photo libraries, Finder folders, the text file,
// Disco). The Import pane asks it the first time a source is chosen and
// keeps the sheet; the new-document assistant makes its own sheets the
// same way. A source without a maker has no sheet yet: the pane says "This
// import source is not available.".
//
// Using a sheet made here (the pane's and the assistant's part of the
// contract in CCDImportDialogController.h): keep it alive while it runs;
// `beginSheetModalForWindow(window, delegate)` shows it and reads its
// source; the delegate's `directoryImportSheetDidEnd(window, code, sheet)`
// is the place to take `getData()` (the ImportRecordList, empty for none),
// `getArtWorks()`, `tag()` and, for an embedding, `getView()`. The data
// format is the taker's: expand the list with DataFormatExpansion (the
// pane keeps its choice in ImportFormatState).
class CCDImportSheetFactory {
public:
    using Maker = std::function<std::unique_ptr<CCDImportDialogController>()>;

    // Registers the maker of the source's sheet; null removes it.
    static void setMaker(ImportSourceTag source, Maker maker);
    static bool hasMaker(ImportSourceTag source);
    // A new sheet of the source; null without a maker.
    static std::unique_ptr<CCDImportDialogController> makeSheet(ImportSourceTag source);
    // Forgets every maker (tests).
    static void removeAllMakers();
};
