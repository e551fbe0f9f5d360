// The stored size of an import sheet.
#include "import/ImportSheetPosition.h"

#include "kernel/foundation/UserDefaults.h"

// Turns a sheet's four measurements into a dictionary for the user defaults and back again.
// Storing writes them under the caller's key; restoring by key fetches the dictionary and hands it
// to the other overload, which does the checking. An empty key stores and restores nothing.
const QString ImportSheetPosition::splitLeftKey = QStringLiteral("split_left_part");
const QString ImportSheetPosition::splitRightKey = QStringLiteral("split_right_part");
const QString ImportSheetPosition::widthKey = QStringLiteral("width_window");
const QString ImportSheetPosition::heightKey = QStringLiteral("height_window");

QVariantMap ImportSheetPosition::dictionary() const
{
    return { { splitLeftKey, splitLeft }, { splitRightKey, splitRight }, { widthKey, width }, { heightKey, height } };
}

void ImportSheetPosition::store(const QString& key) const
{
    if (key.isEmpty())
        return;
    UserDefaults::setObject(key, dictionary());
    UserDefaults::synchronize();
}

std::optional<ImportSheetPosition> ImportSheetPosition::restoredFrom(const QVariantMap& stored)
{
    // All four values are checked before a position is built, so one missing or non-numeric entry
    // rejects the whole dictionary and the caller never gets a half-filled size.
    for (const QString* key : { &splitLeftKey, &splitRightKey, &widthKey, &heightKey }) {
        bool ok = false;
        stored.value(*key).toDouble(&ok);
        if (!stored.contains(*key) || !ok)
            return std::nullopt;
    }
    ImportSheetPosition position;
    position.splitLeft = stored.value(splitLeftKey).toDouble();
    position.splitRight = stored.value(splitRightKey).toDouble();
    position.width = stored.value(widthKey).toDouble();
    position.height = stored.value(heightKey).toDouble();
    if (position.splitLeft < minimumLeftWidth) {
        position.splitLeft = minimumLeftWidth;
        position.splitRight -= minimumLeftWidth;
    }
    return position;
}

std::optional<ImportSheetPosition> ImportSheetPosition::restoredFrom(const QString& key)
{
    // A key with nothing stored gives no position, which the caller can tell from a stored size.
    if (key.isEmpty() || !UserDefaults::hasStoredValue(key))
        return std::nullopt;
    return restoredFrom(UserDefaults::dictionaryForKey(key));
}
