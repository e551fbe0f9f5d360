// An import sheet for the assistant's tests: canned records and artworks
// handed out as they stand, its source "read" at once on the calling
// thread, and a count of the readings it was asked for.
#pragma once

#include "import/ui/CCDImportDialogController.h"

class AssistantSheetDouble : public CCDImportDialogController {
public:
    explicit AssistantSheetDouble(ImportSourceTag source)
        : mSource(source)
    {
    }

    ImportSourceTag tag() const override { return mSource; }
    QVariantList getData() const override { return records; }
    QVariantList getArtWorks() const override { return artworks; }
    void updateSource(QObject*) override
    {
        ++loads;
        _bImported = true;
    }

    int loads = 0;
    QVariantList records;
    QVariantList artworks;

private:
    ImportSourceTag mSource;
};
