/*
 * Pins the results of small free helpers for names, numbers, URLs, alignment, sorting, paths,
 * barcodes, geometry, logging, images and address order. The tests are mostly tables of input and
 * expected output, and many rows hold edge cases such as null, overflow or a missing part. Helpers
 * that log are run under a log capture, and those that depend on the language under a temporary
 * default locale. No test needs another to run first.
 */
#include "kernel/foundation/DataFormatHelpers.h"
#include "kernel/foundation/DebugLog.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/FloatGeometryHelpers.h"
#include "kernel/foundation/ImageHelpers.h"
#include "kernel/foundation/NameOrder.h"
#include "kernel/foundation/StringHelpers.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Changes the process-wide default locale for one block. The destructor sets the system locale,
// not the default found on entry, so scopes must not be nested.
class LocaleScope {
public:
    explicit LocaleScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleScope() { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST(SharedHelpers, UniqueNamesCountPastTheLargestNumber)
{
    // The result is one above the highest number found, and gaps are not filled: 7 and 3 give 8.
    // The base name has to match in case, but a name that merely begins with it, like "Layoutx",
    // already forces a number.
    const std::pair<QStringList, const char*> cases[] = {
        {{"Layout", "Layout 2", "Layout 1"}, "Layout 3"},
        {{"Layout 1", "Layout"}, "Layout 2"},
        {{}, "Layout"},
        {{"Layoutx"}, "Layout 1"},
        {{"Other", "layout"}, "Layout"},
        {{"Layout   7", "Layout 3"}, "Layout 8"},
        // Far numbers must not overflow into a name that is taken.
        {{"Layout 2147483647"}, "Layout 2147483648"},
    };
    for (const auto& [names, expected] : cases)
        EXPECT_EQ(uniqueName("Layout", &names), expected) << names.join('|').toStdString();
    // Without a list the answer is a null string, unlike the empty list above, which yields the
    // plain base name.
    EXPECT_TRUE(uniqueName("Layout", nullptr).isNull());
}

TEST(SharedHelpers, NumbersAtTheStartOfStrings)
{
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(GetIntFromCFString("  -12abc"), -12);
    EXPECT_EQ(GetIntFromCFString("+7"), 7);
    EXPECT_EQ(GetIntFromCFString("abc"), 0);
    // Values outside the int range are clamped to its ends instead of wrapping.
    EXPECT_EQ(GetIntFromCFString("99999999999"), INT_MAX);
    EXPECT_EQ(GetIntFromCFString("-99999999999"), INT_MIN);
    EXPECT_EQ(GetIntFromCFString(QString(300, ' ') + "5"), 0) << "only a short string is read";
    EXPECT_FLOAT_EQ(GetFloatFromCFString(" 2.5e2mm"), 250.0f);
    EXPECT_FLOAT_EQ(GetFloatFromCFString(".5"), 0.5f);
    EXPECT_FLOAT_EQ(GetFloatFromCFString("-3.25."), -3.25f);
    // An exponent without digits is ignored, so the 1 before it still counts.
    EXPECT_FLOAT_EQ(GetFloatFromCFString("1e"), 1.0f);
    EXPECT_FLOAT_EQ(GetFloatFromCFString("x1"), 0.0f);
    EXPECT_FLOAT_EQ(GetFloatFromCFString("."), 0.0f);
    // Too large for a float: the result is infinity, where the int version clamps.
    EXPECT_TRUE(std::isinf(GetFloatFromCFString("1e300")));
    // A null string turns into an empty one that is not null.
    EXPECT_FALSE(CreateNSStringFromCFString(QString()).isNull());
    EXPECT_EQ(CreateNSStringFromCFString("abc"), "abc");
}

TEST(SharedHelpers, UrlEncodingEscapesEveryByte)
{
    // Even plain letters are escaped. The text goes through UTF-8 first, so é becomes two escapes,
    // in lower-case hex.
    EXPECT_EQ(urlEncode("abc"), "%61%62%63");
    EXPECT_EQ(urlEncode(""), "");
    EXPECT_EQ(urlEncode(QString::fromUtf8("é &")), "%c3%a9%20%26");
}

TEST(SharedHelpers, HashesAndSmallValues)
{
    // Fixed results, so any change to the hash shows. The negative numbers and both int limits
    // cover the sign bit and overflow.
    const std::pair<int, int> hashes[] = {{0, 0}, {1, 594824081}, {-1, 594805658}, {123456789, 1216876281},
                                          {INT_MAX, 2141659318}, {INT_MIN, 1558502628}};
    for (const auto& [k, h] : hashes)
        EXPECT_EQ(inthash(k), h) << k;

    int a = 1, b = 2;
    // The first pointer that is not null wins, here the third argument.
    EXPECT_EQ(logOr<int>(nullptr, nullptr, &a, &b, nullptr, nullptr, nullptr), &a);
    EXPECT_EQ(logOr<int>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &b), &b);
    EXPECT_EQ(num(3u).toUInt(), 3u);
    EXPECT_EQ(num(2.5).toDouble(), 2.5);
    // The variant keeps the type it was given: a bool must not turn into an int.
    EXPECT_EQ(num(true).typeId(), QMetaType::Bool);
    EXPECT_EQ(num(1LL << 40).toLongLong(), 1LL << 40);
}

TEST(SharedHelpers, TextAlignmentsBetweenKernelAndQt)
{
    // Natural and unknown values both become AlignLeading, which in Qt has the same value as
    // AlignLeft, so the way back can only answer left.
    const std::pair<int, int> roundTrips[] = {
        {taLeft, taLeft}, {taCenter, taCenter}, {taRight, taRight}, {taJustified, taJustified},
        {taNatural, taLeft}, {99, taLeft}};
    for (const auto& [kernel, back] : roundTrips)
        EXPECT_EQ(getTextAlignment(getNSTextAlignment(kernel)), back) << kernel;
    EXPECT_EQ(getNSTextAlignment(99), Qt::AlignLeading);
    EXPECT_EQ(getNSTextAlignment(taNatural), Qt::AlignLeading);
    // The vertical flag has to be masked out before the comparison.
    EXPECT_EQ(getTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter), taRight);
}

TEST(SharedHelpers, CatalogFilesSortByExtension)
{
    // The sign tells the order: hpi comes before pdf, and pdf before jpg and tif, whatever the
    // case of the letters.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"jpg", "JPG", 0}, {"pdf", "hpi", 1}, {"hpi", "pdf", -1}, {"tif", "png", -1}, {"png", "tif", -1},
        {"tif", "pdf", 1}, {"JPG", "pdf", 1}};
    for (const auto& [a, b, order] : cases)
        EXPECT_EQ(compareFileExtensions(a, b, nullptr), order) << a << " " << b;

    const QVariantMap first{{"name", "b.hpi"}, {"hint", "zebra"}};
    const QVariantMap second{{"name", "a.jpg"}, {"hint", "lemon"}};
    const QVariantMap third{{"name", "c.HPI"}, {"hint", "Lemon"}};
    // The extension decides first: hpi precedes jpg although both name and hint would sort the
    // other way.
    EXPECT_EQ(compareFileDescriptors(first, second, nullptr), -1);
    // Extensions are equal apart from case, so the hint decides: "zebra" follows "Lemon", while
    // the names alone would give -1.
    EXPECT_EQ(compareFileDescriptors(first, third, nullptr), 1);
    EXPECT_EQ(compareFileDescriptors(third, first, nullptr), -1);
}

TEST(SharedHelpers, PathsAndComponents)
{
    QTemporaryDir dir;
    // The temporary QFile closes at the end of the statement and leaves an empty file for the link
    // to point at.
    QFile(dir.filePath("real")).open(QIODevice::WriteOnly);
    QFile::link(dir.filePath("real"), dir.filePath("link"));
    // The expected path is made canonical too, because the temporary directory may itself lie
    // behind a link.
    EXPECT_EQ(resolveSymLink(dir.filePath("link")), QFileInfo(dir.filePath("real")).canonicalFilePath());
    // A path that does not exist comes back unchanged.
    EXPECT_EQ(resolveSymLink(dir.filePath("none")), dir.filePath("none"));
    EXPECT_TRUE(ConvertPOSIXPath2HFS("relative/path").isNull());
    const QString hfs = ConvertPOSIXPath2HFS("/Users/x");
    // A null answer is accepted. Otherwise the path must begin with a volume name, hence no colon
    // at the front.
    if (!hfs.isNull()) {
        EXPECT_TRUE(hfs.endsWith(":Users:x"));
        EXPECT_FALSE(hfs.startsWith(':'));
    }

    for (const char* bad : {"", ".", "..", "a/b", "/"})
        EXPECT_FALSE(isSinglePathComponent(bad)) << bad;
    // Only the exact names "." and ".." are refused, not names that start with dots.
    for (const char* good : {"a", "..a", "picture-1.pdf", ".hidden"})
        EXPECT_TRUE(isSinglePathComponent(good)) << good;
}

TEST(SharedHelpers, DataFormatsAndBarcodeWidths)
{
    // Codes depend on case: #sn and #SA are different fields.
    EXPECT_TRUE(isFormatContainTextTag("Song: #sn by #SA", 12));
    EXPECT_TRUE(isFormatContainTextTag("Song: #sn by #SA", 13));
    EXPECT_FALSE(isFormatContainTextTag("#FF", 4)) << "folder names are not recognised";
    // The two functions do not know the same codes: #05 is not found here, yet the list below
    // reports it as 32.
    EXPECT_FALSE(isFormatContainTextTag("#05", 32));
    EXPECT_FALSE(isFormatContainTextTag("text #S", 12));
    EXPECT_FALSE(isFormatContainTextTag("#", 12));

    // Numbers follow the order in the format, and the unknown #xx is left out.
    EXPECT_EQ(textTagArrayFromFormat("#FN - #05 #xx #td"), QList<int>({1, 32, 25}));
    EXPECT_EQ(textTagArrayFromFormat("no fields"), QList<int>());
    EXPECT_EQ(textTagArrayFromFormat("tail #P"), QList<int>());
    EXPECT_EQ(textTagArrayFromFormat("#"), QList<int>());

    // Nine digits: 9 * 5 + 7 = 52, and five digits below give 5 * 5 + 7 = 32. The hyphen adds
    // nothing.
    EXPECT_EQ(calcBarcodeWidth("12345-6789"), 52);
    EXPECT_EQ(calcBarcodeWidth("12345"), 32);
    EXPECT_EQ(calcBarcodeWidth("no digits"), 0);
    // Four bars for each of the six characters, the space not counted, plus six for the check
    // character and the start and stop bars.
    EXPECT_EQ(calc_RM4SCC_BarcodeWidth("SN3 4RD"), 4 * 6 + 6);
    EXPECT_EQ(calc_RM4SCC_BarcodeWidth("lower"), 0);
}

TEST(SharedHelpers, FloatGeometry)
{
    EXPECT_EQ(multPoint(NSMakePoint(1, -2), 2.5), NSMakePoint(2.5, -5));
    EXPECT_EQ(multRect(NSMakeRect(1, 2, 3, 4), 2), NSMakeRect(2, 4, 6, 8));
    // 10 + 4 / 2 = 12 and 20 + 6 / 2 = 23; the next line is the inverse.
    EXPECT_EQ(centerRect(NSMakeRect(10, 20, 4, 6)), NSMakePoint(12, 23));
    EXPECT_EQ(makeRectByCenterAndSize(NSMakePoint(12, 23), NSMakeSize(4, 6)), NSMakeRect(10, 20, 4, 6));
    EXPECT_EQ(makeRectByOriginAndSize(NSMakePoint(1, 2), NSMakeSize(3, 4)), NSMakeRect(1, 2, 3, 4));
    // The argument is the new width, not a factor or a difference: 10 to 5 halves the height as
    // well.
    EXPECT_EQ(proportionalResizeWidthBy(NSMakeSize(10, 20), 5), NSMakeSize(5, 10));
    EXPECT_EQ(proportionalResizeHeightBy(NSMakeSize(10, 20), 5), NSMakeSize(2.5, 5));
    // A size without width (or height) has no proportion to keep.
    EXPECT_EQ(proportionalResizeWidthBy(NSMakeSize(0, 20), 5), NSMakeSize(5, 20));
    EXPECT_EQ(proportionalResizeHeightBy(NSMakeSize(10, 0), 5), NSMakeSize(10, 5));
    // The inset is taken from both sides: 10 - 2 * 2 = 6.
    EXPECT_EQ(insetSize(NSMakeSize(10, 20), 2), NSMakeSize(6, 16));
}

TEST(SharedHelpers, PixelAdjustment)
{
    {
        TestSupport::LogCapture log;
        // At scale 2 the left edge 0.6 falls in pixel 0, whose middle is 0.5 / 2 = 0.25. The right
        // edge 2.6 rounds up to 3, so the width is 3 / 2 = 1.5.
        EXPECT_EQ(peAdjusting(NSMakeRect(0.3, 0.3, 1, 1), 2.0), NSMakeRect(0.25, 0.25, 1.5, 1.5));
        // Rounding down also holds below zero: -0.6 goes to -1, and its middle is -0.5. The right
        // edge 1.4 goes up to 2, which makes the width 3.
        EXPECT_EQ(peAdjusting(NSMakeRect(-0.6, 1, 2, 2), 1.0), NSMakeRect(-0.5, 1.5, 3, 2));
        EXPECT_TRUE(log.lines().isEmpty());
    }
    {
        TestSupport::LogCapture log;
        // A zero width drops the given origin and height altogether and leaves a trace in the log.
        EXPECT_EQ(peAdjusting(NSMakeRect(3.2, 4.7, 0, 5), 2.0), NSMakeRect(0.25, 0.25, 0, 0));
        EXPECT_TRUE(log.contains("peAdjust: the width or height of Rectangle is 0 or negative"));
    }
    // No scale to align to: the rectangle stays as it is.
    EXPECT_EQ(peAdjusting(NSMakeRect(1, 2, 3, 4), 0.0), NSMakeRect(1, 2, 3, 4));
    EXPECT_EQ(peAdjusting(NSMakePoint(1.2, -1.2), 1.0), NSMakePoint(1.5, -2.5));
    // 1.2 * 2 = 2.4 lies in pixel 2, whose middle is 2.5 / 2 = 1.25.
    EXPECT_EQ(peAdjusting(NSMakePoint(1.2, 0.0), 2.0), NSMakePoint(1.25, 0.25));
    EXPECT_EQ(peAdjusting(NSMakePoint(1.2, 3.0), 0.0), NSMakePoint(1.2, 3.0));
}

TEST(SharedHelpers, DebugLinesAnswerTheirArgument)
{
    // A local type with the same four members is accepted as well, so that overload goes by
    // members and not by one named type.
    struct SRectLike {
        double x, y, width, height;
    };
    TestSupport::LogCapture log;
    // The argument is returned, so a call can be wrapped around any part of an expression.
    EXPECT_EQ(debug_log(NSMakeRect(1, 2, 3, 4), "frame"), NSMakeRect(1, 2, 3, 4));
    EXPECT_EQ(debug_log(NSMakeSize(5, 6)), NSMakeSize(5, 6));
    EXPECT_EQ(debug_log(NSMakePoint(7, 8)), NSMakePoint(7, 8));
    EXPECT_EQ(debug_log(1.5f), 1.5f);
    EXPECT_EQ(debug_log(42), 42);
    EXPECT_EQ(debug_log(SRectLike{1, 2, 3, 4}).width, 3.0);
    // Geometry numbers are padded to ten places with six decimals, the plain float is not.
    // Comparing the whole list also fixes the order and one line for each call.
    const QStringList expected{
        "frame: (NSRect (Origin (x   1.000000) (y   2.000000)) (Size (width   3.000000) (height   4.000000)))",
        "(NSSize (width   5.000000) (height   6.000000))",
        "(NSPoint (x   7.000000) (y   8.000000))",
        "(float 1.500000)",
        "(int 42)",
        "(SRect (Origin (x   1.000000) (y   2.000000)) (Size (width   3.000000) (height   4.000000)))",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(SharedHelpers, ImagesWithShadow)
{
    QImage square(10, 10, QImage::Format_ARGB32);
    square.fill(QColor(255, 0, 0));
    const QImage shadowed = imageWithShadow(square, 4.0f);
    // The radius is added on every side: 10 + 2 * 4 = 18, with the square from 4 to 13. Asserted
    // because the pixel checks rely on this size.
    ASSERT_EQ(shadowed.size(), QSize(18, 18));
    EXPECT_EQ(shadowed.pixelColor(9, 9), QColor(255, 0, 0)) << "the image lies on top";
    // x = 2 lies in the left margin, so only the shadow is seen here.
    const QColor rim = shadowed.pixelColor(2, 9);
    EXPECT_GT(rim.alpha(), 0) << "the shadow shows beside it";
    EXPECT_NEAR(rim.redF(), 0.1, 0.02);
    EXPECT_EQ(rim.red(), rim.blue());
    // The corner is farther from the square than the rim, so the shadow must be fainter there.
    EXPECT_LT(shadowed.pixelColor(0, 0).alpha(), rim.alpha());

    // Radius 0 is valid and adds no margin, whereas a null image or a negative radius gives a null
    // image.
    EXPECT_EQ(imageWithShadow(square, 0.0f).size(), QSize(10, 10));
    EXPECT_TRUE(imageWithShadow(QImage(), 4.0f).isNull());
    EXPECT_TRUE(imageWithShadow(square, -1.0f).isNull());
}

TEST(SharedHelpers, NamesAndAddressesInTheLanguagesOrder)
{
    {
        // The helpers take their order from the default locale, so each language has its own
        // block, and the scope ends before the next begins.
        LocaleScope scope(QLocale::English);
        EXPECT_EQ(composeNameConsideringCountry(QString(), "Smith"), " Smith");
        EXPECT_EQ(composeNameConsideringCountry("John", QString()), "John");
        EXPECT_EQ(composeNameConsideringCountry("John", "Smith"), "John Smith");
        // A missing part takes its separator with it, so no double space is left.
        EXPECT_EQ(composeAddressConsideringCountry("1", QString(), "3", "4"), "1 3 4");
        EXPECT_EQ(composeAddressConsideringCountry("\t1", "2", "3", "4 "), "1 2 3 4");
    }
    {
        LocaleScope scope(QLocale::Japanese);
        EXPECT_EQ(composeNameConsideringCountry("Taro", "Yamada"), "Yamada Taro");
        EXPECT_EQ(composeAddressConsideringCountry("1", "2", "3", "4"), "4 3 2 1");
    }
    {
        LocaleScope scope(QLocale::German);
        EXPECT_EQ(composeNameConsideringCountry("Hans", "Meier"), "Hans Meier");
        // German puts the third part first, then the first two, and the fourth last.
        EXPECT_EQ(composeAddressConsideringCountry("1", "2", "3", "4"), "3 1 2 4");
    }
}
