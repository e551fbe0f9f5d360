// The Import pane's format state: offered formats and fields, the current
// format and delimiter, the previous choice and the field table's rows.
#include "import/ImportFormatState.h"

#include "import/DataFormatExpansion.h"
#include "import/ImportKeys.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Keeps what the pane has selected and turns imported lists into text with it. setTab comes first,
// then validateDataFormats and validateTextTagAttributes rebuild the offered formats and fields
// for that tab; chooseFormat sets the format and delimiter that importDataFromList uses. The field
// table's rows are computed from the tags, with an extra "Space" row on top. The previous title is
// shared by all instances, whereas the other state belongs to one object.
constexpr char kNumberColumn[] = "number";
constexpr char kNameColumn[] = "name";
constexpr char kSpaceLabel[] = "Space";
// The tag the "Space" row drags.
constexpr int kSpaceTag = -1;
// The tab stop of the records text on the data tab, and elsewhere.
constexpr double kDataTabStop = 5.0;
constexpr double kOtherTabStop = 0.0;

// The title and the lock that must be held for each access to it.
struct PreviousTitle {
    QMutex lock;
    QString title;
};

// A function-local static is created at first use, and C++ guarantees that this happens once even
// with several threads.
PreviousTitle& previousTitle()
{
    static PreviousTitle previous;
    return previous;
}

} // namespace

// Until a format is chosen, records are separated by line breaks.
ImportFormatState::ImportFormatState()
    : _delimiter(QStringLiteral("\n"))
{
}

// Only notes the choice; formats and tags stay those of the former tab until the two validate
// methods run.
void ImportFormatState::setTab(ImportTab tab, ImportFormatSource source)
{
    _tab = tab;
    _source = source;
}

// The returned reference is to the member, so the next call replaces the list a caller may still
// be reading.
const QVariantList& ImportFormatState::validateDataFormats()
{
    _dataFormats = ImportDataFormats::dataFormats(_tab, _source);
    _dataFormatsBuilt = true;
    return _dataFormats;
}

void ImportFormatState::validateTextTagAttributes()
{
    _textTagAttributes = ImportDataFormats::textTagAttributes(_tab, _source);
}

int ImportFormatState::numberOfTextTagAttributes() const
{
    return _textTagAttributes ? int(_textTagAttributes->size()) : 0;
}

void ImportFormatState::setDataFormatString(const QString& format)
{
    // A null string keeps the current format, while an empty but non-null one replaces it.
    if (!format.isNull())
        _dataFormatString = format;
}

void ImportFormatState::setDelimiter(const QString& delimiter)
{
    _delimiter = delimiter;
}

// A record without a format leaves the current format in place, but its missing delimiter still
// replaces the current one with an empty string.
void ImportFormatState::chooseFormat(const QVariantMap& record, const QString& title)
{
    setDataFormatString(record.value(QLatin1String(ImportKeys::formatString)).toString());
    setDelimiter(record.value(QLatin1String(ImportKeys::formatDelimiter)).toString());
    setPreviousFormatTitle(title);
}

// Written to the user defaults under the tab's key, separately from the previous title, which
// lives in memory only.
void ImportFormatState::storeSelectedTitle(const QString& title) const
{
    const QString key = ImportDataFormats::formatTitleKey(_tab);
    if (key.isEmpty())
        return;
    UserDefaults::setObject(key, title);
    UserDefaults::synchronize();
}

QString ImportFormatState::previousFormatTitle()
{
    PreviousTitle& previous = previousTitle();
    QMutexLocker locker(&previous.lock);
    // The copy is made while the lock is still held.
    return previous.title;
}

void ImportFormatState::setPreviousFormatTitle(const QString& title)
{
    PreviousTitle& previous = previousTitle();
    QMutexLocker locker(&previous.lock);
    previous.title = title;
}

QString ImportFormatState::importDataSourceName() const
{
    return ImportDataFormats::importDataSourceName(_tab, _source);
}

QList<double> ImportFormatState::tabStops() const
{
    return { _tab == ImportTab::Data ? kDataTabStop : kOtherTabStop };
}

// An invalid variant gives an empty text. A video-disc project's list bypasses format and
// delimiter: "a" and "b" become two lines, each ended by a line break.
AttributedString ImportFormatState::importDataFromList(const QVariant& list) const
{
    if (!list.isValid())
        return AttributedString();
    if (_source == ImportFormatSource::VideoDiscProject) {
        QString text;
        for (const QString& line : list.toStringList())
            text += line + QLatin1Char('\n');
        return AttributedString(text);
    }
    return DataFormatExpansion::formatList(list.toList(), _dataFormatString, _delimiter);
}

// Takes the format from the caller but still the delimiter of the current choice.
AttributedString ImportFormatState::formatList(const QVariantList& list, const QString& format) const
{
    return DataFormatExpansion::formatList(list, format, _delimiter);
}

// One more than the tags, for the "Space" row; it is 1 when the tab has no fields.
int ImportFormatState::fieldTableRowCount() const
{
    return numberOfTextTagAttributes() + 1;
}

// Row 0 is "Space", so row 3 shows the number 4 and the label of the tag at index 2. Unknown
// columns and rows outside the table give an empty string.
QString ImportFormatState::fieldTableValue(const QString& column, int row) const
{
    if (column == QLatin1String(kNumberColumn))
        return QString::asprintf("%i", row + 1);
    if (column != QLatin1String(kNameColumn))
        return QLatin1String("");
    if (row == 0)
        return Localization::text(kSpaceLabel);
    if (!_textTagAttributes || row < 1 || row > _textTagAttributes->size())
        return QLatin1String("");
    return CAEnvironment::labelForTextTagAttribute(_textTagAttributes->at(row - 1));
}

// Maps rows to tags in the order given and skips rows outside the table: rows 0 and 2 give -1 and
// the second tag.
QList<int> ImportFormatState::fieldTableTags(const QList<int>& rows) const
{
    QList<int> tags;
    for (int row : rows) {
        if (row == 0)
            tags.append(kSpaceTag);
        else if (_textTagAttributes && row >= 1 && row <= _textTagAttributes->size())
            tags.append(_textTagAttributes->at(row - 1));
    }
    return tags;
}
