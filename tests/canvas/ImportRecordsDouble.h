#pragma once

// An import sheet as the canvas's data-holder command sees it: a record
// list and the artworks, set by the test or benchmark.

#include "canvas/ImportDataSource.h"

#include <QObject>

class ImportRecordsDouble : public QObject, public ImportDataSource {
public:
    QVariantList getData() const override { return records; }
    QVariantList getArtWorks() const override { return artworks; }
    QVariantList records;
    QVariantList artworks;
};
