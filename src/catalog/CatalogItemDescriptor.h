#pragma once

// One item a picture catalog is filled with: the file's name relative to
// the catalog's folder, its caption and, optionally, a picture already in
// memory.

#include <QString>

#include <memory>
#include <optional>

class PictureImage;

struct CatalogItemDescriptor {
    // "name": relative to the folder; folders inside it are kept.
    QString name;
    // "hint": the caption; empty means the name without its extension,
    // absent means no caption.
    std::optional<QString> hint;
    // "image": shown unchanged; the catalog registers it under a
    // "FULLSIZE_" name.
    std::shared_ptr<PictureImage> image;
};
