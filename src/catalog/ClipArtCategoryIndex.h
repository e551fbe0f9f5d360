#pragma once

// The clip-art categories of the shared content library: one category
// index file per category below the "CategoriesIndex" folder, at any depth.
// A file's path relative to that folder, not starting with "." and ending
// in exactly ".idx", names its category ("Animals/Birds.idx" is
// "Animals/Birds"). Each file is a keyed archive whose root dictionary
// holds "values": the catalog item descriptors {"name", "hint"} of the
// category's pictures, names relative to the clip-art folder. Qt Core only.

#include "catalog/CatalogItemDescriptor.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class ClipArtCategoryIndex {
public:
    static const QString indexExtension; // "idx"

    struct Category {
        QString catName; // the relative path without ".idx"
        QString catTitle; // the localized name, or the name itself
    };

    // The categories below the folder, sorted by title ignoring case. None
    // found logs "No categories index found in '<folder>'".
    static std::vector<Category> getClipArtCategoriesList(const QString& folder);

    // The path of a category's file in the folder.
    static QString pathOfCategory(const QString& folder, const QString& catName);

    // The descriptors of a category file's "values"; nothing when the file
    // cannot be read or is no keyed archive of that form (the reason in
    // `failure`). A descriptor whose "name" is not one path component
    // (design rule: library file names stay inside their folder) is logged
    // and left out, as is one without a text "name".
    static std::optional<std::vector<CatalogItemDescriptor>> readCategoryFile(const QString& path, QString* failure = nullptr);
    static std::optional<std::vector<CatalogItemDescriptor>> readCategoryData(const QByteArray& bytes,
        const QString& path, QString* failure = nullptr);
};
