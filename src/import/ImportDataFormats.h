#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The tab of the Import pane a format list is built for.
enum class ImportTab { Music, Photo, Data, Other };

// What the selected source of the tab means for the offered formats: the
// burning application's projects (music, no artist or album formats), the
// delimited text file (data, custom columns), a video-disc project (a
// plain list of texts) or any other source.
enum class ImportFormatSource { Any, BurningApplicationProjects, TextFile, VideoDiscProject };

// The data formats and fields offered on each tab and source: the built-in
// formats in the order of their table, followed by the user's own formats
// stored under "CustomImportFormats".
class ImportDataFormats {
public:
    // A data format record {"description", "format", "delimiter"}; an empty
    // description stands for a separator line of the format menu.
    static QVariantMap formatRecord(const QString& description, const QString& format, const QString& delimiter);
    static QVariantMap separatorRecord();
    static bool isSeparator(const QVariantMap& record);

    // The built-in formats of the tab and source with localized
    // descriptions, then, when "CustomImportFormats" holds a non-empty list
    // under the kind of `importDataSourceName`, a separator and the user's
    // records as stored; a closing separator on the music, photo and data
    // tabs. Empty on any other tab.
    static QVariantList dataFormats(ImportTab tab, ImportFormatSource source);

    // The field tags offered to the custom-format editor; none on a tab
    // without fields. On the data tab with the text file: 22, then one tag
    // 27 + i per name of the custom field list.
    static std::optional<QList<int>> textTagAttributes(ImportTab tab, ImportFormatSource source);

    // The kind key of the user's formats: "music", "photo", "file" (the
    // text file) or "folder" (the other data sources); empty on any other
    // tab.
    static QString importDataSourceName(ImportTab tab, ImportFormatSource source);

    // The user default that keeps the title chosen last on the tab; empty
    // on any other tab.
    static QString formatTitleKey(ImportTab tab);
};
