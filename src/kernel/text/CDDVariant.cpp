/*
 * Turns page numbers, dates, author and title into display text. FormatValue walks a format from
 * one "#" to the next and lets codeText supply each replacement; a format that comes out unchanged
 * goes to CalendarFormat when the value has a date. The integer setters switch the kind, while
 * author, title and placeholder flag are kept apart from it. codeText does not look at the kind:
 * it reads the field that the code names.
 */
#include "kernel/text/CDDVariant.h"

#include "kernel/text/CalendarFormat.h"
#include "platform/Localization.h"

namespace {

// The text of one code character of a format.
QString codeText(const CDDVariant& value, QChar code)
{
    const bool placeholder = value.isPlaceholder();
    const int page = value.getIntValue1();
    switch (code.unicode()) {
    case 'u':
    case 'U':
        if (placeholder)
            return Localization::text("<AUTHOR>");
        return value.getStringValue1().isEmpty() ? Localization::text("Author") : value.getStringValue1().getData();
    case 't':
    case 'T':
        if (placeholder)
            return Localization::text("<TITLE>");
        return value.getStringValue2().isEmpty() ? Localization::text("Title") : value.getStringValue2().getData();
    case 'd':
    case 'D':
        return placeholder ? Localization::text("<DATETIME>") : CalendarFormat::standardDescription(value.getDate());
    case 'p':
    case 'P':
        return placeholder ? Localization::text("<P>") : QString::number(page);
    case 'A':
    case 'a': {
        const bool capitals = code == u'A';
        if (placeholder)
            return Localization::text(capitals ? "<CAPITAL>" : "<SMALL>");
        // Letters count from index 0, so page 3 asks for index 2. Pages below 1 are taken as page
        // 1, which keeps the index from going negative.
        return CDDString::getAlphasFromInt(std::max(page, 1) - 1, capitals).getData();
    }
    case 'c':
    case 'C':
        return placeholder ? Localization::text("<C>") : QString::number(value.getIntValue2());
    default:
        return {};
    }
}

} // namespace

// The kind stays None although the date is valid, so a code-less format writes the current time
// while GetStringValue answers empty.
CDDVariant::CDDVariant()
    : mDate(QDateTime::currentDateTime())
{
}

CDDVariant::CDDVariant(int n)
    : mnKind(Integers)
    , mnValue1(n)
{
}

CDDVariant::CDDVariant(const QDateTime& date)
    : mnKind(Date)
    , mDate(date)
{
}

int CDDVariant::getKind() const
{
    return mnKind;
}

int CDDVariant::getIntValue1() const
{
    return mnValue1;
}

int CDDVariant::getIntValue2() const
{
    return mnValue2;
}

int CDDVariant::getIntValue3() const
{
    return mnValue3;
}

const QDateTime& CDDVariant::getDate() const
{
    return mDate;
}

bool CDDVariant::isPlaceholder() const
{
    return mbPlaceholder;
}

const CDDString& CDDVariant::getStringValue1() const
{
    return mAuthor;
}

const CDDString& CDDVariant::getStringValue2() const
{
    return mTitle;
}

// The date and the third integer are left as they were. A value that once held a date still has it
// afterwards, which is why FormatValue checks the kind as well as the date.
void CDDVariant::SetIntValues(int a, int b)
{
    mnKind = Integers;
    mnValue1 = a;
    mnValue2 = b;
}

void CDDVariant::SetIntValues(int a, int b, int c)
{
    SetIntValues(a, b);
    mnValue3 = c;
}

void CDDVariant::SetStringValue1(const CDDString& author)
{
    mAuthor = author;
}

void CDDVariant::SetStringValue2(const CDDString& title)
{
    mTitle = title;
}

void CDDVariant::setPlaceholder(bool flag)
{
    mbPlaceholder = flag;
}

CDDString CDDVariant::GetStringValue() const
{
    switch (mnKind) {
    case Integers:
        return CDDString(QString::number(mnValue1));
    case Date:
        return CDDString(CalendarFormat::format(mDate, QStringLiteral("%c")));
    default:
        return CDDString();
    }
}

// Page 3 of 10 through "#p/#c": "3" replaces the code at 0, the search resumes at 1, finds the
// next "#" at 2 and puts "10" there, giving "3/10".
CDDString FormatValue(const CDDVariant& value, const CDDString& format)
{
    const QString& source = format.getData();
    if (source.isEmpty())
        return value.GetStringValue();
    QString result = source;
    qsizetype at = result.indexOf(u'#');
    while (at >= 0) {
        // A "#" ending the format has no code: it goes.
        const QString replacement = at + 1 < result.size() ? codeText(value, result.at(at + 1)) : QString();
        // Two characters go, or just the "#" when nothing follows it.
        result.replace(at, std::min<qsizetype>(2, result.size() - at), replacement);
        // Resuming after the inserted text keeps a "#" in a title or an author's name from being
        // read as a code.
        at = result.indexOf(u'#', at + replacement.size());
    }
    // A page value has no date: its code-less format shows as written.
    const bool dated = value.getKind() != CDDVariant::Integers && value.getDate().isValid();
    if (result == source)
        return CDDString(dated ? CalendarFormat::format(value.getDate(), source) : source);
    return CDDString(result);
}
