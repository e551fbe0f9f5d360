/*
 * Holds a string with a UTF-8 copy made on demand, and builds label, case, separator, letter and
 * country-code strings. Changes to an existing object's text go through setData, which also drops
 * the UTF-8 copy, so the two cannot disagree. The static builders do not change the strings they
 * read; the label builders take their words from Localization, and the country lookup walks
 * countryTable().
 */
#include "kernel/foundation/CDDString.h"

#include "kernel/foundation/CountryTable.h"
#include "platform/Localization.h"

#include <QFileInfo>

namespace {

// Spaces and tabs, not line ends.
bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// The bounds [first, last) of `s` without blanks at either end.
std::pair<qsizetype, qsizetype> blankTrimmedBounds(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    // For a string of blanks only, this loop runs first up to last, the second loop has nothing
    // left to do, and the range is empty.
    while (first < last && isBlank(s.at(first)))
        ++first;
    while (last > first && isBlank(s.at(last - 1)))
        --last;
    return {first, last};
}

QString blankTrimmed(const QString& s)
{
    const auto [first, last] = blankTrimmedBounds(s);
    return s.mid(first, last - first);
}

// The last component of a path the way the file-field label shows it:
// trailing slashes are ignored, and a path of slashes only is "/".
QString lastPathComponent(const QString& path)
{
    qsizetype end = path.size();
    // Stopping at one character keeps the root: "//" ends as "/", not as an empty string, while
    // "/data/list/" becomes "/data/list".
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const QString trimmed = path.left(end);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole text is the name.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

CDDString::CDDString()
    : mString(QLatin1String(""))
{
}

CDDString::CDDString(const QString& string)
    : mString(string.isNull() ? QString(QLatin1String("")) : string)
{
}

// Only the text is taken over; the new object makes its own UTF-8 bytes when first asked.
CDDString::CDDString(const CDDString& other)
    : mString(other.mString)
{
}

CDDString::~CDDString() = default;

CDDString& CDDString::operator=(const CDDString& other)
{
    if (this != &other)
        setData(other.mString);
    return *this;
}

bool CDDString::isEmpty() const
{
    return mString.isEmpty();
}

// Qt compares a null and an empty string as equal, so a null stored by setData still equals a
// default-constructed CDDString.
bool CDDString::operator==(const CDDString& other) const
{
    return mString == other.mString;
}

bool CDDString::operator!=(const CDDString& other) const
{
    return !(*this == other);
}

bool CDDString::isEqualToData(const QString& string) const
{
    return mString == string;
}

const QString& CDDString::getData() const
{
    return mString;
}

void CDDString::setData(const QString& string)
{
    mString = string;
    // Pointers handed out earlier by UTF8String() point into the bytes dropped here and must not
    // be used afterwards.
    mUTF8Valid = false;
    mUTF8.clear();
}

const char* CDDString::UTF8String() const
{
    // The conversion runs once after each change. It writes to mutable members from a const
    // method, so calls from several threads on one object need a lock outside.
    if (!mUTF8Valid) {
        mUTF8 = mString.toUtf8();
        mUTF8Valid = true;
    }
    // An empty QByteArray still answers a valid "" here.
    return mUTF8.constData();
}

void CDDString::appendString(const CDDString& other)
{
    setData(mString + other.mString);
}

CDDString CDDString::initStringWithCounterFieldParameters(int start, int step)
{
    return CDDString(Localization::text("Counter") + QStringLiteral(" %1 ").arg(start) + Localization::text("by")
        + QStringLiteral(" %1").arg(step));
}

CDDString CDDString::initStringWithFileFieldParameters(const CDDString& path, int column)
{
    const QString& file = path.getData();
    // Null and empty part ways here: a null path gives an empty label, an empty path the general
    // one. Testing isEmpty() first would merge the two cases.
    if (file.isNull())
        return CDDString();
    if (file.isEmpty())
        return CDDString(Localization::text("File Data"));
    if (!QFileInfo::exists(file))
        return CDDString(Localization::text("File doesn't exist"));

    QString name = lastPathComponent(file);
    // Nine characters is the widest name shown whole. "names.csv" (9) stays, while "quarterly.csv"
    // keeps its first six and is padded with dots to "quarte...".
    if (name.size() > 9)
        name = name.left(6).leftJustified(9, QLatin1Char('.'));
    name += QLatin1Char(' ');
    // Column 0 stands for the whole line, so with untranslated words the label ends in "Each line"
    // for 0 and in "Col 3" for 3.
    if (column == 0)
        name += Localization::text("Each line");
    else
        name += Localization::text("Col") + QStringLiteral(" %1").arg(column);
    return CDDString(name);
}

bool CDDString::initStringWithBarcodeLabel(CDDString& out)
{
    out = CDDString(Localization::text("Enter ZIP to display barcode"));
    return true;
}

std::unique_ptr<CDDString> CDDString::createDefTextLabel()
{
    return std::make_unique<CDDString>(Localization::text("TextLabel"));
}

std::unique_ptr<CDDString> CDDString::createStringWithUppercase(const CDDString& string)
{
    return std::make_unique<CDDString>(string.mString.toUpper());
}

std::unique_ptr<CDDString> CDDString::createStringWithCapitalize(const CDDString& string, bool upperSingle)
{
    const QString& s = string.mString;
    // A single character follows upperSingle; longer text ignores the flag. "new YORK" becomes
    // "New york", as only the first character of the whole string is raised, not that of each
    // word.
    if (s.size() == 1)
        return std::make_unique<CDDString>(upperSingle ? s.toUpper() : s.toLower());
    return std::make_unique<CDDString>(s.left(1).toUpper() + s.mid(1).toLower());
}

std::unique_ptr<CDDString> CDDString::createStringByAppendingString(const CDDString& suffix,
    const CDDString& reference, const CDDString& base, bool check, bool strict)
{
    const QString& tail = suffix.mString;
    // Without check the suffix is added even when the base already ends in it: "a," and "," give
    // "a,,".
    if (!check || tail.isEmpty())
        return std::make_unique<CDDString>(base.mString + tail);
    // In strict mode the reference decides whether a suffix is wanted at all. With the suffix ",",
    // the reference "Paris, " is trimmed to "Paris," and lets "Rome" become "Rome,"; the reference
    // "Paris" leaves "Rome" as it is.
    if (strict && !blankTrimmed(reference.mString).endsWith(tail))
        return std::make_unique<CDDString>(base);
    if (base.mString.endsWith(tail))
        return std::make_unique<CDDString>(base);
    return std::make_unique<CDDString>(base.mString + tail);
}

std::unique_ptr<CDDString> CDDString::createStringByRemovingString(const CDDString& suffix,
    const CDDString& reference, const CDDString& base, bool check, bool strict)
{
    const QString& s = base.mString;
    const QString& tail = suffix.mString;
    if (s.isEmpty() || tail.isEmpty())
        return std::make_unique<CDDString>(base);
    // The bounds are positions in the untrimmed base, which the cut below relies on. For " a, "
    // and the suffix "," they are 1 and 3, so the cut falls at 2 and leaves " a".
    const auto [first, last] = blankTrimmedBounds(s);
    const QStringView trimmed = QStringView(s).mid(first, last - first);
    if (!trimmed.endsWith(tail))
        return std::make_unique<CDDString>(base);
    // The suffix was found in the trimmed text: cut the base itself there, so
    // leading blanks stay and the suffix with anything after it goes.
    return std::make_unique<CDDString>(s.left(last - tail.size()));
}

CDDString CDDString::getAlphasFromInt(int n, bool upper)
{
    const char16_t zero = upper ? u'A' : u'a';
    unsigned int value = n < 0 ? 0u : unsigned(n);
    QString letters;
    // Testing at the end gives 0 its one letter. For 27 the first turn prepends B (27 % 26 = 1)
    // and leaves 1, the second prepends another B, giving "BB".
    do {
        letters.prepend(QChar(char16_t(zero + value % 26)));
        value /= 26;
    } while (value != 0);
    return CDDString(letters);
}

CDDString CDDString::getNameForMasterPage(int index)
{
    return CDDString(Localization::text("Master Page") + QLatin1Char(' ') + getAlphasFromInt(index, true).mString);
}

CDDString CDDString::getCountryCodeFromString(const CDDString& string)
{
    const QString& s = string.mString;
    if (s.isNull())
        return CDDString();
    const QString whole = s.trimmed().toLower();
    const QStringList words = s.split(QLatin1Char(' '));
    // Table order decides between several matches: the first name that fits the whole string or a
    // word ends the search, even if a later country would fit the whole string.
    for (const CountryEntry& country : countryTable()) {
        for (const QString& name : country.names) {
            const QString lower = name.toLower();
            if (lower == whole)
                return CDDString(country.code);
            // Words are tried from the last to the first. They hold no spaces, so a name of
            // several words can match only the whole string.
            for (auto word = words.crbegin(); word != words.crend(); ++word)
                if (lower == word->trimmed().toLower())
                    return CDDString(country.code);
        }
    }
    return CDDString();
}
