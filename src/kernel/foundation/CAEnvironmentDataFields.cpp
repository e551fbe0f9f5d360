// The data-field tags of the import format language: "#" and a two-character
// specifier stand for one field of each imported record.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/StringHelpers.h"
#include "platform/Localization.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Translates data-field tags between their number, their "#" specifier, their label and their
// record key. The fixed fields come from one table; numbers from ttaFirstCustom on stand for the
// columns whose names the installed provider returns, in that order. The label of a tag also feeds
// the attributed text that appendTextTag adds to a format. The provider is the only state that
// changes here, and a mutex guards it.
struct FieldEntry {
    int tag;
    const char* specifier;  // null: none (written as "#" alone)
    const char* label;      // English label, localized when shown
    const char* key;        // record key
    bool writable;          // false: the specifier is only read
};

// Rows are found by their tag and not by position, so gaps such as 11, 20 and 21 are harmless:
// these numbers have no row and entryForTag returns null.
const FieldEntry kFields[] = {
    {1, "FN", "Filename", "File Name", true},
    {2, "FX", "Extension", "File Extension", true},
    {3, "FS", "Size", "File Size", true},
    {4, "FF", "Folder", "Folder Name", true},
    {5, "FE", "File Name With Ext", "File Name With Ext", true},
    {6, "PN", "Title", "Title", true},
    {7, "PF", "Format", "Format", true},
    {8, "PS", "Size", "Size", true},
    {9, "PR", "Resolution", "Resolution", true},
    {10, "PA", "Album", "Album Name", true},
    {12, "SN", "Title", "Name", true},
    {13, "SA", "Artist", "Artist", true},
    {14, "SL", "Album", "Album", true},
    {15, "SC", "Composer", "Composer", true},
    {16, "SY", "Year", "Year", true},
    {17, "SG", "Genre", "Genre", true},
    {18, "SD", "Duration", "Total Time", true},
    {19, "SP", "Playlist", "PlayList Name", true},
    {22, "NO", "Number", "Number", true},
    {23, "GP", "", "", false},
    {24, "AF", "All Fields", "All Fields", true},
    {25, "TD", "Total Time", "Total Duration", true},
};

// The record keys textTagAttributeFromKey: knows (a subset of the table's).
const std::pair<const char*, int> kKeys[] = {
    {"File Name", 1}, {"File Extension", 2}, {"File Size", 3}, {"Folder Name", 4}, {"File Name With Ext", 5},
    {"Album Name", 10}, {"Name", 12}, {"Artist", 13}, {"Album", 14}, {"Composer", 15}, {"Year", 16},
    {"Genre", 17}, {"Total Time", 18}, {"PlayList Name", 19}, {"All Fields", 24}, {"Total Duration", 25},
};

// Labels that mean the same field whatever the data kind.
const std::pair<const char*, int> kLabels[] = {
    {"Filename", 1}, {"Extension", 2}, {"Folder", 4}, {"File Name With Ext", 5}, {"Format", 7},
    {"Resolution", 9}, {"Artist", 13}, {"Composer", 15}, {"Year", 16}, {"Genre", 17}, {"Duration", 18},
    {"Playlist", 19}, {"Number", 22}, {"All Fields", 24}, {"Total Time", 25},
};

constexpr int kMusic = 1;
constexpr int kPictures = 2;
constexpr int kFiles = 3;

const FieldEntry* entryForTag(int tag)
{
    for (const FieldEntry& entry : kFields)
        if (entry.tag == tag)
            return &entry;
    return nullptr;
}

// Both ends of the range count as custom.
bool isCustomTag(int tag)
{
    return tag >= ttaFirstCustom && tag <= ttaLastCustom;
}

struct CustomFieldsState {
    QMutex lock;
    CAEnvironment::CustomFieldsProvider provider;
};

// Built on first use, so a provider can be installed before the other static objects of the
// program are ready.
CustomFieldsState& customFieldsState()
{
    static CustomFieldsState state;
    return state;
}

} // namespace

void CAEnvironment::setCustomFieldsProvider(CustomFieldsProvider provider)
{
    CustomFieldsState& state = customFieldsState();
    QMutexLocker locker(&state.lock);
    state.provider = std::move(provider);
}

QStringList CAEnvironment::customFields()
{
    // The provider is copied under the lock and called after it is released. QMutex is not
    // recursive, so a provider that itself called setCustomFieldsProvider would otherwise
    // deadlock.
    CustomFieldsProvider provider;
    {
        CustomFieldsState& state = customFieldsState();
        QMutexLocker locker(&state.lock);
        provider = state.provider;
    }
    return provider ? provider() : QStringList();
}

textTagAttribute CAEnvironment::textTagAttributeFromFormatSpecifier(const QString& specifier)
{
    // Fixed specifiers go first and ignore case: "fn" and "FN" both give tag 1.
    for (const FieldEntry& entry : kFields)
        if (specifier.compare(QLatin1String(entry.specifier), Qt::CaseInsensitive) == 0)
            return textTagAttribute(entry.tag);
    // Custom columns "01" to "99"; a negative number names no column.
    const int n = GetIntFromCFString(specifier);
    // "07" gives ttaFirstCustom + 7. A number beyond the custom range falls through to ttaNone.
    if (n > 0 && n <= ttaLastCustom - ttaFirstCustom)
        return textTagAttribute(ttaFirstCustom + n);
    // Zero is accepted only as the exact text "00", which names the first custom column.
    if (specifier == QLatin1String("00"))
        return ttaFirstCustom;
    return ttaNone;
}

QString CAEnvironment::formatSpecifierFromTextTagAttribute(int tag)
{
    const QString hash = QStringLiteral("#");
    // The offset is padded to two digits, so ttaFirstCustom + 7 is written "#07" and the first
    // column "#00", the forms that textTagAttributeFromFormatSpecifier reads back after the "#".
    if (isCustomTag(tag))
        return hash + QStringLiteral("%1").arg(tag - ttaFirstCustom, 2, 10, QLatin1Char('0'));
    const FieldEntry* entry = entryForTag(tag);
    // Tag 23 is readable as "GP" but not writable, so it ends as "#" alone, like an unknown tag.
    if (entry && entry->writable)
        return hash + QLatin1String(entry->specifier);
    return hash;
}

QString CAEnvironment::labelForTextTagAttribute(int tag)
{
    if (tag >= ttaFirstCustom) {
        const QStringList fields = customFields();
        const qsizetype index = qsizetype(tag) - ttaFirstCustom;
        // The column list can be shorter than the tag asks for, for instance after another import;
        // the label is then empty.
        return index < fields.size() ? fields.at(index) : QString(QLatin1String(""));
    }
    const FieldEntry* entry = entryForTag(tag);
    if (!entry || !*entry->label)
        return QLatin1String("");
    return Localization::text(entry->label);
}

AttributedString CAEnvironment::extendedLabelForTextTagAttribute(int tag)
{
    AttributeSet attributes;
    attributes.foregroundColor = QColor::fromRgbF(0.0f, 0.0f, 1.0f);
    // The tag travels with the text as an attribute, so the field can be recognised without
    // reading its visible label.
    attributes.textTag = CCTextTagAttribute(tag);
    return AttributedString(labelForTextTagAttribute(tag), attributes);
}

QString CAEnvironment::keyForTextTagAttribute(int tag)
{
    // Custom tags have no row, so their key is the column name itself, which is what
    // textTagAttributeFromKey searches for.
    const FieldEntry* entry = entryForTag(tag);
    if (entry && *entry->key)
        return QLatin1String(entry->key);
    return labelForTextTagAttribute(tag);
}

textTagAttribute CAEnvironment::textTagAttributeFromKey(const QString& key)
{
    for (const auto& [name, tag] : kKeys)
        if (key == QLatin1String(name))
            return textTagAttribute(tag);
    // The fixed keys were tried first, so they hide a column of the same name. With duplicate
    // column names the first one wins.
    const qsizetype index = customFields().indexOf(key);
    return index < 0 ? ttaNone : textTagAttribute(ttaFirstCustom + int(index));
}

textTagAttribute CAEnvironment::textTagAttributeWithLabel(const QString& label, int formatType)
{
    for (const auto& [name, tag] : kLabels)
        if (label == QLatin1String(name))
            return textTagAttribute(tag);
    // These three labels each belong to two fields, so the data kind decides: "Title" is the song
    // title for 1, the picture title for 2 and ttaNone for 3. They return here and are not looked
    // up among the custom columns.
    if (label == QLatin1String("Size"))
        return formatType == kPictures ? ttaPictureSize : (formatType == kFiles ? ttaFileSize : ttaNone);
    if (label == QLatin1String("Title"))
        return formatType == kMusic ? ttaSongTitle : (formatType == kPictures ? ttaPictureTitle : ttaNone);
    if (label == QLatin1String("Album"))
        return formatType == kMusic ? ttaSongAlbum : (formatType == kPictures ? ttaPictureAlbum : ttaNone);
    const qsizetype index = customFields().indexOf(label);
    return index < 0 ? ttaNone : textTagAttribute(ttaFirstCustom + int(index));
}

AttributedString CAEnvironment::appendTextTag(int tag, const AttributedString& format)
{
    const AttributedString label = extendedLabelForTextTagAttribute(tag);
    if (format.isEmpty())
        return label;
    // The label is appended to a copy; the caller's format stays as it was.
    AttributedString result = format;
    result.append(label);
    return result;
}
