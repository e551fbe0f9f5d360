/*
 * Exercises a value that carries page numbers, a date and two strings, and its formatting by #
 * codes and, for dates, % codes. The helpers build a page value and run FormatValue, so the tests
 * can compare plain strings. Several date results are compared with what the system's date command
 * writes for the same moment. That needs one locale on both sides: CLocaleTime sets LC_TIME in
 * this process, and dateCommand sets LC_ALL for the child.
 */
#include "kernel/text/CDDVariant.h"
#include "kernel/text/CalendarFormat.h"

#include <QProcess>

#include <clocale>
#include <string>

#include <gtest/gtest.h>

TEST(Variant, ConstructionAndValues)
{
    // Read before the construction, so that the default date can be bracketed between two readings
    // of the clock: a default value holds the time it was made.
    const QDateTime before = QDateTime::currentDateTime();
    CDDVariant v;
    EXPECT_EQ(v.getKind(), CDDVariant::None);
    EXPECT_EQ(v.getIntValue1(), 0);
    EXPECT_FALSE(v.isPlaceholder());
    EXPECT_TRUE(v.getStringValue1().isEmpty());
    EXPECT_GE(v.getDate(), before);
    EXPECT_LE(v.getDate(), QDateTime::currentDateTime());

    v.SetIntValues(2, 5);
    EXPECT_EQ(v.getKind(), CDDVariant::Integers);
    EXPECT_EQ(v.getIntValue1(), 2);
    EXPECT_EQ(v.getIntValue2(), 5);
    v.SetIntValues(3, 6, 9);
    EXPECT_EQ(v.getIntValue3(), 9);

    v.SetStringValue1(CDDString(QStringLiteral("Ann")));
    v.SetStringValue2(CDDString(QStringLiteral("Songs")));
    v.setPlaceholder(true);
    const CDDVariant copy(v);
    EXPECT_EQ(copy.getStringValue1().getData(), QStringLiteral("Ann"));
    EXPECT_EQ(copy.getStringValue2().getData(), QStringLiteral("Songs"));
    EXPECT_TRUE(copy.isPlaceholder());
    EXPECT_EQ(copy.getIntValue1(), 3);

    // Unlike the default value, one made from a page number has no valid date.
    const CDDVariant page(4);
    EXPECT_EQ(page.getKind(), CDDVariant::Integers);
    EXPECT_EQ(page.getIntValue1(), 4);
    EXPECT_FALSE(page.getDate().isValid());

    const QDateTime when(QDate(2020, 1, 2), QTime(3, 4));
    const CDDVariant date(when);
    EXPECT_EQ(date.getKind(), CDDVariant::Date);
    EXPECT_EQ(date.getDate(), when);
}

namespace {

// The test's dates are written in the C locale's LC_TIME, as the date
// command writes them with LC_ALL=C.
class CLocaleTime {
public:
    // A null locale name only queries. The answer is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    CLocaleTime()
        : mPrevious(setlocale(LC_TIME, nullptr))
    {
        setlocale(LC_TIME, "C");
    }
    ~CLocaleTime() { setlocale(LC_TIME, mPrevious.c_str()); }

private:
    std::string mPrevious;
};

const QDateTime kWhen(QDate(2026, 3, 5), QTime(14, 7, 9));

// What `date` writes for the test's moment with the format.
QString dateCommand(const QString& format)
{
    QProcess date;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    date.setProcessEnvironment(environment);
    // Seconds since the epoch name the moment without regard to a time zone. The command then
    // writes it in local time, which is also how kWhen is given.
    date.start(QStringLiteral("date"),
        { QStringLiteral("-d"), QStringLiteral("@%1").arg(kWhen.toSecsSinceEpoch()), QLatin1Char('+') + format });
    // The returned text equals none of the expected results, so a command that is absent or hangs
    // makes the comparison fail.
    if (!date.waitForFinished(5000) || date.exitCode() != 0)
        return QStringLiteral("(date failed)");
    // Drops the newline that the command writes at the end.
    return QString::fromLocal8Bit(date.readAllStandardOutput()).chopped(1);
}

CDDVariant pageValue(int page, int count, bool placeholder = false)
{
    CDDVariant value(page);
    value.SetIntValues(page, count);
    value.setPlaceholder(placeholder);
    return value;
}

QString formatted(const CDDVariant& value, const char* format)
{
    return FormatValue(value, CDDString(QString::fromUtf8(format))).getData();
}

} // namespace

TEST(FormatValue, PageCodesLettersAndPlaceholders)
{
    struct Case {
        int page, count;
        bool placeholder;
        const char* format;
        const char* expected;
    };
    // The letters fit page minus 1 written in base 26 with A as zero: 27 gives 26, the digits 1
    // and 0, hence "BA" and not "AA". Page 0 is written "A". An unknown code vanishes together
    // with its letter, and so does a # at the end. In "##P" the second # is taken as such a code,
    // which leaves the P as ordinary text.
    const Case cases[] = {
        { 2, 5, false, "#P of #C", "2 of 5" },
        { 2, 5, false, "#p/#c", "2/5" },
        { 3, 5, false, "#a", "c" },
        { 26, 30, false, "#A", "Z" },
        { 27, 30, false, "#A", "BA" },
        { 0, 3, false, "#A", "A" },
        { 2, 5, true, "#P of #C", "<P> of <C>" },
        { 2, 5, true, "#A#a", "<CAPITAL><SMALL>" },
        { 2, 5, false, "x#_y#Qz", "xyz" },
        { 2, 5, false, "Page #", "Page " },
        { 2, 5, false, "##P", "P" },
        { 4, 5, false, "", "4" },
        // A page value has no date: a code-less format shows as written.
        { 4, 5, false, "Page", "Page" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(pageValue(c.page, c.count, c.placeholder), c.format), QString::fromUtf8(c.expected))
            << c.format;
}

TEST(FormatValue, AuthorAndTitleAreInsertedOnce)
{
    CDDVariant value(kWhen);
    EXPECT_EQ(formatted(value, "#u / #t"), QStringLiteral("Author / Title"));
    // Both strings contain something that looks like a code. They must come out unchanged, so
    // inserted text may not be scanned again.
    value.SetStringValue1(CDDString(QStringLiteral("Ann #P")));
    value.SetStringValue2(CDDString(QStringLiteral("Vol #1")));
    EXPECT_EQ(formatted(value, "#U: #T"), QStringLiteral("Ann #P: Vol #1"));
    value.setPlaceholder(true);
    EXPECT_EQ(formatted(value, "#u, #d"), QStringLiteral("<AUTHOR>, <DATETIME>"));
    EXPECT_EQ(formatted(value, "#t"), QStringLiteral("<TITLE>"));
}

TEST(FormatValue, DatesAreWrittenInTheLocalesCalendarFormats)
{
    // Has to live until the end of the test, because each formatting call below reads LC_TIME.
    const CLocaleTime c;
    const CDDVariant value(kWhen);
    EXPECT_EQ(formatted(value, "%x"), dateCommand(QStringLiteral("%x")));
    EXPECT_EQ(formatted(value, "%x"), QStringLiteral("03/05/26"));
    EXPECT_EQ(formatted(value, "Made %Y-%m-%d"), QStringLiteral("Made 2026-03-05"));
    // The #d code has a fixed layout with the zone offset, while an empty format falls back to the
    // locale's own %c.
    EXPECT_EQ(formatted(value, "#d"), dateCommand(QStringLiteral("%Y-%m-%d %H:%M:%S %z")));
    EXPECT_EQ(formatted(value, ""), dateCommand(QStringLiteral("%c")));
    EXPECT_EQ(value.GetStringValue().getData(), dateCommand(QStringLiteral("%c")));
    EXPECT_EQ(pageValue(7, 9).GetStringValue().getData(), QStringLiteral("7"));
    // The locale's own formats.
    EXPECT_EQ(CalendarFormat::dateFormat(), QStringLiteral("%m/%d/%y"));
    EXPECT_EQ(CalendarFormat::dateTimeFormat(), QStringLiteral("%a %b %e %H:%M:%S %Y"));
    EXPECT_EQ(CalendarFormat::timeFormat(), QStringLiteral("%H:%M:%S"));
    // A result longer than any buffer tried is empty, not cut.
    EXPECT_TRUE(CalendarFormat::format(kWhen, QString(70000, u'x')).isEmpty());
    // A long result that does fit must come back whole.
    EXPECT_EQ(CalendarFormat::format(kWhen, QString(1000, u'y')).size(), 1000);
}
