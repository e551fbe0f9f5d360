// The built-in data formats and field lists of the Import pane's tabs and
// the user's own formats stored beside them.
#include "import/ImportDataFormats.h"

#include "import/DataFormatExpansion.h"
#include "import/ImportKeys.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"

namespace {

// Holds the built-in format tables and assembles from them the format list, field tags and storage
// keys for a tab and source. dataFormats turns the table rows into records through formatRecord,
// then adds the user's records found under the name that importDataSourceName gives. Lists are
// built anew at each call and nothing is cached here, so callers must ask again when the tab, the
// source or the stored formats change.
struct BuiltInFormat {
    const char* description; // English key of the localized title
    const char* format;
    const char* delimiter;
};

// The music formats are split into three tables so that the middle one can be left out while the
// order of the others stays. Row order is the order in the list.
const BuiltInFormat kMusicLeading[] = {
    { "Title", "#SN", "\n" },
    { "Title,", "#SN", ", " },
    { "Title Duration", "#SN\t#SD", "\n" },
    { "Title Duration;", "#SN #SD", "; " },
    { "#. Title (Duration)", "#NO.\t#SN\t(#SD)", "\n" },
    { "Total Time", "#GP#TD", "\n" },
};

// Not offered for the burning application's projects, which carry no
// artists or albums.
const BuiltInFormat kMusicArtistsAndAlbums[] = {
    { "Artist - Title", "#SA\t-\t#SN", "\n" },
    { "Artist - Title,", "#SA - #SN", ", " },
    { "Artist - Title (Duration)", "#SA\t-\t#SN\t(#SD)", "\n" },
    { "All Albums", "#GP#SL", "\n" },
    { "All Artists", "#GP#SA", "\n" },
    { "All Artists - All Albums", "#GP#SA - #SL", "\n" },
};

// Kept apart from the leading table because it follows the optional artist and album formats.
const BuiltInFormat kMusicTrailing[] = {
    { "All Playlists", "#GP#SP", "\n" },
};

const BuiltInFormat kPhoto[] = {
    { "All Albums", "#GP#PA", "\n" },
    { "Title", "#PN", "\n" },
    { "Title,", "#PN", ", " },
    { "#. Title", "#NO.\t#PN", "\n" },
    { "Album - Title,", "#PA - #PN", ", " },
};

// Used only for the text file source, whose fields are numbered columns.
const BuiltInFormat kTextFile[] = {
    { "First Field Column", "#00", "\n" },
    { "First Field Row", "#00", ", " },
    { "All Fields", "#NO\t#AF", "\n" },
};

const BuiltInFormat kOtherData[] = {
    { "Folders", "#GP#FF", "\n" },
    { "Folders;", "#GP#FF", "; " },
    { "Filename", "#FE", "\n" },
    { "Filename;", "#FE", "; " },
    { "#. Filename", "#NO.\t#FE", "\n" },
    { "Filename Size", "#FE\t#FS", "\n" },
};

// Only the description is localized; format and delimiter go into the record unchanged. The
// table's size is deduced, so rows can be added without updating a count.
template <size_t N> void appendFormats(QVariantList& list, const BuiltInFormat (&formats)[N])
{
    for (const BuiltInFormat& f : formats)
        list.append(ImportDataFormats::formatRecord(
            Localization::text(f.description), QString::fromUtf8(f.format), QString::fromUtf8(f.delimiter)));
}

void appendBuiltInFormats(QVariantList& list, ImportTab tab, ImportFormatSource source)
{
    switch (tab) {
    case ImportTab::Music:
        appendFormats(list, kMusicLeading);
        if (source != ImportFormatSource::BurningApplicationProjects)
            appendFormats(list, kMusicArtistsAndAlbums);
        appendFormats(list, kMusicTrailing);
        break;
    case ImportTab::Photo:
        appendFormats(list, kPhoto);
        break;
    case ImportTab::Data:
        // Every data source but the text file, Any included, gets the file and folder formats.
        if (source == ImportFormatSource::TextFile)
            appendFormats(list, kTextFile);
        else
            appendFormats(list, kOtherData);
        break;
    case ImportTab::Other:
        break;
    }
}

} // namespace

// The one place that lays out a format record; isSeparator here and chooseFormat in
// ImportFormatState read it back by the same keys.
QVariantMap ImportDataFormats::formatRecord(const QString& description, const QString& format, const QString& delimiter)
{
    return QVariantMap { { QLatin1String(ImportKeys::formatDescription), description },
        { QLatin1String(ImportKeys::formatString), format },
        { QLatin1String(ImportKeys::formatDelimiter), delimiter } };
}

QVariantMap ImportDataFormats::separatorRecord()
{
    return formatRecord(QLatin1String(""), QLatin1String(""), QLatin1String(""));
}

// A record without any description key also counts as a separator, so a real format needs a
// non-empty description.
bool ImportDataFormats::isSeparator(const QVariantMap& record)
{
    return record.value(QLatin1String(ImportKeys::formatDescription)).toString().isEmpty();
}

// Music from any ordinary source has 6 + 6 + 1 = 13 built-in formats; two stored user formats make
// it 13 + 1 + 2 + 1 = 17 entries with the separators, and no user formats make it 14.
QVariantList ImportDataFormats::dataFormats(ImportTab tab, ImportFormatSource source)
{
    QVariantList list;
    if (tab == ImportTab::Other)
        return list;
    appendBuiltInFormats(list, tab, source);
    // A missing dictionary entry gives an empty list, and no separator is added for it. The name
    // ignores the source on the music tab, so burning projects show the user's music formats as
    // well.
    const QVariantList custom = UserDefaults::dictionaryForKey(QLatin1String(ImportKeys::customImportFormats))
                                    .value(importDataSourceName(tab, source))
                                    .toList();
    if (!custom.isEmpty()) {
        list.append(separatorRecord());
        list.append(custom);
    }
    list.append(separatorRecord());
    return list;
}

// Lists the fields in the order in which the editor's table shows them. No value, unlike an empty
// list, means that the tab has no fields at all.
std::optional<QList<int>> ImportDataFormats::textTagAttributes(ImportTab tab, ImportFormatSource source)
{
    switch (tab) {
    case ImportTab::Music:
        if (source == ImportFormatSource::BurningApplicationProjects)
            return QList<int> { ttaNumber, ttaPlaylist, ttaSongTitle, ttaSongDuration, ttaTotalDuration };
        return QList<int> { ttaNumber, ttaPlaylist, ttaSongTitle, ttaSongArtist, ttaSongAlbum, ttaSongComposer,
            ttaSongYear, ttaSongGenre, ttaSongDuration, ttaTotalDuration };
    case ImportTab::Photo:
        return QList<int> { ttaNumber, ttaPictureTitle, ttaPictureAlbum };
    case ImportTab::Data:
        if (source == ImportFormatSource::TextFile) {
            QList<int> tags { ttaNumber };
            // The columns are those known at the time of the call: with three the result is 22,
            // 27, 28, 29. After another text file has set new fields the tags must be fetched
            // again.
            const qsizetype columns = DataFormatExpansion::customFields().size();
            for (qsizetype i = 0; i < columns; ++i)
                tags.append(ttaFirstCustom + int(i));
            return tags;
        }
        return QList<int> { ttaNumber, ttaFileName, ttaFileExtension, ttaFileSize };
    case ImportTab::Other:
        break;
    }
    return std::nullopt;
}

// Serves as key into the stored custom formats, so changing a name would cut users off from the
// formats saved under it.
QString ImportDataFormats::importDataSourceName(ImportTab tab, ImportFormatSource source)
{
    switch (tab) {
    case ImportTab::Music:
        return QLatin1String(ImportKeys::kindMusic);
    case ImportTab::Photo:
        return QLatin1String(ImportKeys::kindPhoto);
    case ImportTab::Data:
        return QLatin1String(source == ImportFormatSource::TextFile ? ImportKeys::kindFile : ImportKeys::kindFolder);
    case ImportTab::Other:
        break;
    }
    return QString();
}

// Depends on the tab alone, so all sources of a tab share one remembered title. storeSelectedTitle
// takes the empty answer as a sign to store nothing.
QString ImportDataFormats::formatTitleKey(ImportTab tab)
{
    switch (tab) {
    case ImportTab::Music:
        return QLatin1String(ImportKeys::musicFormatTitle);
    case ImportTab::Photo:
        return QLatin1String(ImportKeys::photoFormatTitle);
    case ImportTab::Data:
        return QLatin1String(ImportKeys::dataFormatTitle);
    case ImportTab::Other:
        break;
    }
    return QString();
}
