#pragma once

#include "import/ImportDataFormats.h"
#include "kernel/foundation/AttributedString.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The Import pane's format state: the data formats and fields offered for
// the current tab and source, the current format string and delimiter, and
// the title of the format chosen last (one per process). The format
// pop-up and the custom-format editor's field table (src/import/ui) work
// on it; the pane owns it.
class ImportFormatState {
public:
    ImportFormatState();

    // The tab and source the offered formats and fields are built for;
    // rebuild them with `validateDataFormats` and `validateTextTagAttributes`.
    void setTab(ImportTab tab, ImportFormatSource source = ImportFormatSource::Any);
    ImportTab tab() const { return _tab; }
    ImportFormatSource source() const { return _source; }

    // Rebuilds and answers the data formats of the tab and source.
    const QVariantList& validateDataFormats();
    // The formats as built last; `dataFormatsBuilt` false until the first
    // build.
    const QVariantList& dataFormats() const { return _dataFormats; }
    bool dataFormatsBuilt() const { return _dataFormatsBuilt; }
    // Rebuilds the offered fields (none on a tab without fields).
    void validateTextTagAttributes();
    const std::optional<QList<int>>& textTagAttributes() const { return _textTagAttributes; }
    // Their count; 0 when there are none.
    int numberOfTextTagAttributes() const;

    const QString& dataFormatString() const { return _dataFormatString; }
    // A null string is ignored.
    void setDataFormatString(const QString& format);
    const QString& delimiter() const { return _delimiter; }
    void setDelimiter(const QString& delimiter);

    // The choice of a format record from the pop-up: the format string and
    // delimiter become the record's, and the title becomes the previous
    // format title.
    void chooseFormat(const QVariantMap& record, const QString& title);
    // Stores the pop-up's selected title under the tab's user default and
    // writes the defaults out.
    void storeSelectedTitle(const QString& title) const;

    // The title of the format chosen last in this process (null when none).
    static QString previousFormatTitle();
    static void setPreviousFormatTitle(const QString& title);

    QString importDataSourceName() const;
    // One tab-stop position: 5.0 on the data tab, else 0.0.
    QList<double> tabStops() const;

    // The expansion of the list with the current format string and
    // delimiter; a nil list gives an empty text, a video-disc project's
    // list of texts each text and a line feed, without attributes.
    AttributedString importDataFromList(const QVariant& list) const;
    // The expansion with the current delimiter.
    AttributedString formatList(const QVariantList& list, const QString& format) const;

    // The field table of the custom-format editor: one row per offered
    // field after the "Space" row.
    int fieldTableRowCount() const;
    // Column "number": the row number from 1; column "name": "Space" for
    // row 0, then the fields' labels; an empty text for anything else.
    QString fieldTableValue(const QString& column, int row) const;
    // The tags of the rows, -1 for the "Space" row (rows outside the table
    // are left out).
    QList<int> fieldTableTags(const QList<int>& rows) const;

private:
    ImportTab _tab = ImportTab::Other;
    ImportFormatSource _source = ImportFormatSource::Any;
    QVariantList _dataFormats;
    bool _dataFormatsBuilt = false;
    QString _dataFormatString;
    QString _delimiter;
    std::optional<QList<int>> _textTagAttributes;
};
