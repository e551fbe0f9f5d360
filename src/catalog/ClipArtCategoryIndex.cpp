// The category list and the reader of category index files.
#include "catalog/ClipArtCategoryIndex.h"

#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/KeyedUnarchiver.h"
#include "platform/Localization.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Finds category index files below a folder and turns such a file into picture descriptors.
// getClipArtCategoriesList derives a category's name from the file's relative path, and
// pathOfCategory reverses that step to give a path readCategoryFile can open. readCategoryFile
// checks size and access and leaves the decoding to readCategoryData, which also takes bytes
// already in memory. A failed read answers nothing and stores a reason if the caller passed a
// string for it, while a single unusable entry is only logged and skipped.
const QString ClipArtCategoryIndex::indexExtension = QStringLiteral("idx");

namespace {

// Category files are small; a larger file is refused unread.
constexpr qint64 kMaximumCategoryFileSize = qint64(64) * 1024 * 1024;

} // namespace

std::vector<ClipArtCategoryIndex::Category> ClipArtCategoryIndex::getClipArtCategoriesList(const QString& folder)
{
    std::vector<Category> list;
    const QDir root(folder);
    const QString suffix = QLatin1Char('.') + indexExtension;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        // The dot test looks at the start of the whole relative path, so ".x.idx" is left out
        // while "Animals/.x.idx" is listed.
        if (relative.startsWith(QLatin1Char('.')) || !relative.endsWith(suffix, Qt::CaseSensitive)
            || relative.size() == suffix.size())
            continue;
        const QString name = relative.left(relative.size() - suffix.size());
        list.push_back({ name, Localization::text(name) });
    }
    std::stable_sort(list.begin(), list.end(), [](const Category& a, const Category& b) {
        if (a.catTitle.isEmpty() || b.catTitle.isEmpty())
            return false;
        return a.catTitle.compare(b.catTitle, Qt::CaseInsensitive) < 0;
    });
    if (list.empty())
        qWarning().noquote() << QStringLiteral("No categories index found in '%1'").arg(folder);
    return list;
}

QString ClipArtCategoryIndex::pathOfCategory(const QString& folder, const QString& catName)
{
    return QDir(folder).filePath(catName + QLatin1Char('.') + indexExtension);
}

std::optional<std::vector<CatalogItemDescriptor>> ClipArtCategoryIndex::readCategoryFile(const QString& path, QString* failure)
{
    QFile file(path);
    // The size is tested before readAll, which would load the whole file into memory. QFileInfo
    // answers 0 for a missing file, so that case goes on to open() and gets its error text.
    if (QFileInfo(path).size() > kMaximumCategoryFileSize) {
        if (failure)
            *failure = QStringLiteral("the file is too large");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (failure)
            *failure = file.errorString();
        return std::nullopt;
    }
    return readCategoryData(file.readAll(), path, failure);
}

std::optional<std::vector<CatalogItemDescriptor>> ClipArtCategoryIndex::readCategoryData(const QByteArray& bytes,
    const QString& path, QString* failure)
{
    auto fail = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return std::nullopt;
    };
    KeyedUnarchiver archive;
    if (!archive.read(bytes))
        return fail(archive.failure());
    const std::optional<QVariant> root = archive.decodePlainTree(archive.rootUid());
    if (!root)
        return fail(archive.failure());
    if (root->typeId() != QMetaType::QVariantMap)
        return fail(QStringLiteral("the root is no dictionary"));
    const QVariant values = root->toMap().value(QStringLiteral("values"));
    // An absent key gives an invalid QVariant and fails here like a value of the wrong type. An
    // empty list passes and yields an empty result, which is not a failure.
    if (values.typeId() != QMetaType::QVariantList)
        return fail(QStringLiteral("no \"values\" list"));

    std::vector<CatalogItemDescriptor> items;
    const QVariantList list = values.toList();
    items.reserve(size_t(list.size()));
    for (const QVariant& entry : list) {
        // An entry that is no dictionary becomes an empty map, so the name test below drops it.
        const QVariantMap item = entry.toMap();
        const QVariant name = item.value(QStringLiteral("name"));
        if (name.typeId() != QMetaType::QString || !isSinglePathComponent(name.toString())) {
            qWarning().noquote() << QStringLiteral("Category index '%1': the picture name '%2' is no single file name; skipped")
                                        .arg(path, name.toString());
            continue;
        }
        CatalogItemDescriptor descriptor;
        descriptor.name = name.toString();
        const QVariant hint = item.value(QStringLiteral("hint"));
        // A missing or non-text hint leaves the field unset, which keeps "no caption" apart from
        // the empty caption that stands for the file name.
        if (hint.typeId() == QMetaType::QString)
            descriptor.hint = hint.toString();
        items.push_back(std::move(descriptor));
    }
    return items;
}
