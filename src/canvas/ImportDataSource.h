#pragma once

// What the canvas asks of the sender of rearrangeDataHolders: (the import
// sheet or pane): the imported record list and the artworks, each a map
// with an optional "Image Path" (a file) and "image" (a PictureImage shared
// pointer).

#include <QVariantList>

class ImportDataSource {
public:
    virtual ~ImportDataSource() = default;
    virtual QVariantList getData() const = 0;
    virtual QVariantList getArtWorks() const = 0;
};
