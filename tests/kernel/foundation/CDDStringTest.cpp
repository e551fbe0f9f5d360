/*
 * Checks the text held by CDDString, from null handling, comparison and UTF-8 access to the static
 * functions that build labels, change case, add or remove a separator, turn numbers into letters
 * and find a country code in a text. Most tests run a table of cases and compare the results as
 * CDDString values, which PrintTo makes readable when they differ. The country tests also depend
 * on shared state: the lookup reads Countries.xml from the bundle resource folder, so a
 * ResourceRoot must be alive around each call.
 */
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CDDString.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages.
void PrintTo(const CDDString& s, std::ostream* os)
{
    *os << '"' << s.UTF8String() << '"';
}

namespace {

// Goes through UTF-8 because the cases hold letters such as Ö and ß.
CDDString str(const char* s)
{
    return CDDString(QString::fromUtf8(s));
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed when f
// goes out of scope, so its bytes are written before the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Points the bundle resources at a folder for the life of the object.
class ResourceRoot {
public:
    explicit ResourceRoot(const QString& root) { BundleResources::setRootOverride(root); }
    // Clears the override rather than putting back an earlier one, so an inner object would also
    // end the override of an outer one.
    ~ResourceRoot() { BundleResources::setRootOverride({}); }
};

} // namespace

TEST(CDDString, NullBecomesEmptyButSetDataKeepsNull)
{
    // The braces matter: with parentheses this line would declare a function.
    const CDDString fromNull{QString()};
    EXPECT_TRUE(fromNull.isEmpty());
    EXPECT_FALSE(fromNull.getData().isNull());
    EXPECT_EQ(fromNull, CDDString());
    EXPECT_EQ(fromNull, str(""));
    EXPECT_TRUE(fromNull.isEqualToData(QString()));

    CDDString s = str("x");
    // Unlike the constructor, setData keeps the null. UTF8String must still give a valid pointer
    // to an empty text.
    s.setData(QString());
    EXPECT_TRUE(s.getData().isNull());
    EXPECT_TRUE(s.isEmpty());
    ASSERT_NE(s.UTF8String(), nullptr);
    EXPECT_STREQ(s.UTF8String(), "");
}

TEST(CDDString, ComparisonIsExactAndCaseSensitive)
{
    EXPECT_EQ(str("Jones"), str("Jones"));
    EXPECT_NE(str("Jones"), str("jones"));
    EXPECT_NE(str("Jones"), str("Jones "));
    EXPECT_TRUE(str("Jones").isEqualToData(QStringLiteral("Jones")));
    EXPECT_FALSE(str("Jones").isEqualToData(QStringLiteral("JONES")));
}

TEST(CDDString, UTF8BytesBelongToTheStringAndFollowChanges)
{
    CDDString s = str("Österreich");
    const char* bytes = s.UTF8String();
    // Ö takes two bytes in UTF-8. The second escape ends before the s, which is no hexadecimal
    // digit.
    EXPECT_STREQ(bytes, "\xC3\x96sterreich");
    EXPECT_EQ(s.UTF8String(), bytes); // the same buffer while the string is unchanged

    s.appendString(str(" und Ungarn"));
    // The pointer is asked for anew after the change, as the earlier one need not hold any longer.
    EXPECT_STREQ(s.UTF8String(), "\xC3\x96sterreich und Ungarn");
    s = str("neu");
    EXPECT_STREQ(s.UTF8String(), "neu");

    const CDDString copy(s);
    EXPECT_STREQ(copy.UTF8String(), "neu");
    // The copy has a buffer of its own, so its bytes do not depend on the life of s.
    EXPECT_NE(copy.UTF8String(), s.UTF8String());
}

TEST(CDDString, CounterFieldLabel)
{
    EXPECT_EQ(CDDString::initStringWithCounterFieldParameters(1, 1), str("Counter 1 by 1"));
    EXPECT_EQ(CDDString::initStringWithCounterFieldParameters(-5, 10), str("Counter -5 by 10"));
}

TEST(CDDString, FileFieldLabel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files must exist, or the label would be "File doesn't exist". What they contain plays no
    // part in the expected labels.
    for (const char* name : {"addresses.txt", "names.txt", "abcdef.txt"})
        writeFile(dir.filePath(name), "a b c\n");

    struct Case {
        QString path;
        int column;
        const char* label;
    };
    // A name of more than 9 characters is cut to its first 6 plus three dots, which makes 9 again:
    // "addresses.txt" becomes "addres...". Column 0 stands for the whole line. An empty path gives
    // "File Data" whatever the column.
    const Case cases[] = {
        {dir.filePath("addresses.txt"), 2, "addres... Col 2"},
        {dir.filePath("addresses.txt"), 0, "addres... Each line"},
        {dir.filePath("names.txt"), 1, "names.txt Col 1"},   // exactly 9 characters stand whole
        {dir.filePath("abcdef.txt"), 1, "abcdef... Col 1"},  // 10 characters are cut
        {dir.filePath("missing.txt"), 1, "File doesn't exist"},
        {QStringLiteral(""), 3, "File Data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDDString::initStringWithFileFieldParameters(CDDString(c.path), c.column), str(c.label))
            << c.path.toStdString() << " column " << c.column;

    CDDString nullPath;
    // Only setData can bring in a null path, since the constructor would make it empty. Null gives
    // an empty label, not "File Data".
    nullPath.setData(QString());
    EXPECT_EQ(CDDString::initStringWithFileFieldParameters(nullPath, 2), str(""));
}

TEST(CDDString, FixedLabels)
{
    CDDString out = str("old");
    // The result replaces the old text of the argument.
    EXPECT_TRUE(CDDString::initStringWithBarcodeLabel(out));
    EXPECT_EQ(out, str("Enter ZIP to display barcode"));
    EXPECT_EQ(*CDDString::createDefTextLabel(), str("TextLabel"));
}

TEST(CDDString, CaseChanges)
{
    struct Case {
        const char* in;
        bool upperSingle;
        const char* out;
    };
    // Only the first letter of the whole text becomes a capital and the rest becomes small, so
    // "VITAL" ends as "vital". For a single letter the flag alone decides: "X" with false becomes
    // "x".
    const Case cases[] = {
        {"mcDONALD", false, "Mcdonald"},
        {"élan VITAL", false, "Élan vital"},
        {"x", true, "X"},
        {"X", false, "x"},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*CDDString::createStringWithCapitalize(str(c.in), c.upperSingle), str(c.out)) << c.in;

    // The ß becomes SS, so the result is longer than the input: 9 characters from 8.
    EXPECT_EQ(*CDDString::createStringWithUppercase(str("straße 7")), str("STRASSE 7"));
}

TEST(CDDString, AppendingASeparator)
{
    struct Case {
        const char* suffix;
        const char* reference;
        const char* base;
        bool check;
        bool strict;
        const char* out;
    };
    // With check on, the suffix is added only if the base does not end with it yet, and strict
    // also asks that the trimmed reference ends with it. With check off neither question is put:
    // "Smith" has no comma and "Jones," already has one, yet a second comma is added.
    const Case cases[] = {
        {",", "Smith,", "Jones", true, true, "Jones,"},
        {",", "Smith", "Jones", true, true, "Jones"},        // strict: the reference has no comma
        {",", "Smith,", "Jones,", true, true, "Jones,"},     // the base already ends with it
        {",", " \tSmith, \t", "Jones", true, true, "Jones,"}, // the reference is trimmed of blanks
        {",", "Smith,\n", "Jones", true, true, "Jones"},      // but not of line ends
        {",", "Smith", "Jones", true, false, "Jones,"},       // not strict: the reference is not asked
        {",", "Smith", "Jones,", true, false, "Jones,"},
        {",", "Smith", "Jones,", false, true, "Jones,,"},     // no check: always appended
        {"", "Smith,", "Jones", true, true, "Jones"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*CDDString::createStringByAppendingString(str(c.suffix), str(c.reference), str(c.base), c.check,
                      c.strict),
            str(c.out))
            << "suffix '" << c.suffix << "' reference '" << c.reference << "' base '" << c.base << "'";
}

TEST(CDDString, RemovingASeparator)
{
    struct Case {
        const char* suffix;
        const char* base;
        const char* out;
    };
    // The end is judged in a trimmed copy. "Jones, \t" trims to "Jones,", so the base is cut at
    // its comma and the blanks after it go too. "Smith, " trims to "Smith,", which does not end
    // with ", ", so the base comes back whole.
    const Case cases[] = {
        {",", "Jones,", "Jones"},
        {",", "Jones, \t", "Jones"},   // blanks after the separator go with it
        {",", "  Jones,", "  Jones"},  // leading blanks stay: the cut is made in the base itself
        {",", "Jones", "Jones"},
        {",", "a,b", "a,b"},           // a comma inside is no separator
        {", ", "Smith, ", "Smith, "},  // the suffix is looked for in the trimmed text
        {",", "", ""},
        {"", "Jones,", "Jones,"},
        {",", ",", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*CDDString::createStringByRemovingString(str(c.suffix), str("unused"), str(c.base), true, true),
            str(c.out))
            << "suffix '" << c.suffix << "' base '" << c.base << "'";
}

TEST(CDDString, LettersForNumbers)
{
    struct Case {
        int n;
        bool upper;
        const char* letters;
    };
    // The letters are digits in base 26 with A as 0. So 26 = 1 * 26 + 0 gives "BA", not "AA", 675
    // = 25 * 26 + 25 gives "ZZ", and 676 needs a third letter. A negative number is taken as 0.
    const Case cases[] = {
        {0, true, "A"}, {25, true, "Z"}, {26, true, "BA"}, {27, true, "BB"}, {675, true, "ZZ"}, {676, true, "BAA"},
        {0, false, "a"}, {27, false, "bb"}, {-3, true, "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDDString::getAlphasFromInt(c.n, c.upper), str(c.letters)) << c.n;

    // Pages count from 0, so the 27th page is the first with two letters.
    EXPECT_EQ(CDDString::getNameForMasterPage(0), str("Master Page A"));
    EXPECT_EQ(CDDString::getNameForMasterPage(26), str("Master Page BA"));
}

TEST(CDDString, CountryCodeFromNamesAndWords)
{
    // Stops here if the fixture is not found, as otherwise the cases below would fail with empty
    // codes and hide the cause.
    ASSERT_TRUE(QFileInfo::exists(TestSupport::fixture("countries/Countries.xml")));
    ResourceRoot root(TestSupport::fixture("countries"));
    struct Case {
        const char* text;
        const char* code;
    };
    // The whole text is tried as well as its words, since "United States" matches no country by
    // one word in the way "Österreich" does. The double space in "Berlin  Deutschland" yields an
    // empty word, which must match nothing.
    const Case cases[] = {
        {"United States", "us"},
        {"  uNITED kingdom \n", "gb"},   // whole text, trimmed and in any case
        {"Germany", "de"},               // the first country in the file wins
        {"Wien Österreich", "at"},       // one of the words
        {"Berlin  Deutschland", "de"},   // words split at single spaces
        {"London UK\t", "gb"},           // words are trimmed too
        {"Paris", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDDString::getCountryCodeFromString(str(c.text)), str(c.code)) << c.text;

    CDDString nullText;
    // A null text is accepted and gives an empty code, the same answer as for an unknown place.
    nullText.setData(QString());
    EXPECT_EQ(CDDString::getCountryCodeFromString(nullText), str(""));
}

TEST(CDDString, CountryLookupFollowsTheFileOrderOfItsOwnFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Germany is listed under both at and de, and at comes first, so it wins. The value of xx is a
    // string instead of an array, which is logged and does not spoil the other entries.
    writeFile(dir.filePath("Countries.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>at</key><array><string>Germany</string></array>"
        "<key>xx</key><string>not a list</string>"
        "<key>de</key><array><string>Germany</string></array>"
        "</dict></plist>\n");
    // Capturing starts before the lookup, because the message is written while the file is being
    // read.
    TestSupport::LogCapture log;
    {
        // The inner block ends this override before the next one is set. The other way round, its
        // destructor would clear the newer root.
        ResourceRoot root(dir.path());
        EXPECT_EQ(CDDString::getCountryCodeFromString(str("germany")), str("at"));
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Countries: the names of xx are not an array")));

    // Each folder keeps its own table.
    ResourceRoot fixtures(TestSupport::fixture("countries"));
    // The same text now gives another code, so the table read from the first folder is not used
    // for the second.
    EXPECT_EQ(CDDString::getCountryCodeFromString(str("germany")), str("de"));
}

TEST(CDDString, MissingOrBrokenCountriesGiveNoCode)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    {
        // The folder has no Countries.xml, which gives an empty code like a name that is not
        // found.
        ResourceRoot root(empty.path());
        EXPECT_EQ(CDDString::getCountryCodeFromString(str("United States")), str(""));
    }

    QTemporaryDir broken;
    ASSERT_TRUE(broken.isValid());
    // The XML stops inside a closing tag. USA can already be read under us, but a file that does
    // not parse to its end must yield no entries at all.
    writeFile(broken.filePath("Countries.xml"), "<plist><dict><key>us</key><array><string>USA</str");
    TestSupport::LogCapture log;
    ResourceRoot root(broken.path());
    EXPECT_EQ(CDDString::getCountryCodeFromString(str("USA")), str(""));
    EXPECT_TRUE(log.contains(QStringLiteral("Countries: not a property-list dictionary")));
}
