/*
 * Checks that address text of several lines is split into named fields and that a street line is
 * turned into a short key of fixed-width parts. The parsing tests compare whole dictionaries
 * through expectFields, so text that lands in a wrong field fails just as missing text does. The
 * key tests hand in their own char buffers and check the text written, the limit given by the
 * size, and the bytes that must stay untouched.
 */
#include "kernel/text/AddressRecognizer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Dictionary = AddressRecognizer::Dictionary;

// Only the keys a case names; every other key must be empty.
void expectFields(const Dictionary& result, const Dictionary& expected, const char* name)
{
    // The size catches a surplus key, which the loop over resultKeys() would not visit.
    EXPECT_EQ(result.size(), 11) << name;
    for (const QString& key : AddressRecognizer::resultKeys()) {
        // A failed ASSERT leaves this helper only, so the calling test still goes on to its next
        // case.
        ASSERT_TRUE(result.contains(key)) << name << ": " << key.toStdString();
        // For a key the case leaves out, expected.value() gives an empty string, and that is what
        // forces the field to be empty.
        EXPECT_EQ(result.value(key), expected.value(key)) << name << ": " << key.toStdString();
    }
}

} // namespace

TEST(AddressRecognizer, ReadsTheAddressesOfEachCountry)
{
    struct Case {
        const char* name;
        const char* text;
        Dictionary expected;
    };
    // The code line is read in several shapes: code before city in "10115 Berlin", city, state and
    // code in "Springfield IL 62704", and a code of two words such as "SW1A 2AA" kept as one Zip.
    // The full stop goes from "Dr." and "Jr." but stays in "Acme Corp.", where the comma parts
    // company from department.
    const Case cases[] = {
        { "Germany", "Hans Müller\nHauptstr. 5\n10115 Berlin",
            { { "First Name", "Hans" }, { "Last Name", "Müller" }, { "Street", "Hauptstr. 5" }, { "Zip", "10115" },
                { "City", "Berlin" } } },
        { "USA", "John Smith\n123 Main St\nSpringfield IL 62704",
            { { "First Name", "John" }, { "Last Name", "Smith" }, { "Street", "123 Main St" },
                { "City", "Springfield" }, { "State", "IL" }, { "Zip", "62704" } } },
        { "USA, commas and a company", "Ann Lee\nAcme Corp., Sales\n1 Elm Rd\nSalem, OR 97301-1234\n",
            { { "First Name", "Ann" }, { "Last Name", "Lee" }, { "Company", "Acme Corp." },
                { "Department", "Sales" }, { "Street", "1 Elm Rd" }, { "City", "Salem" }, { "State", "OR" },
                { "Zip", "97301-1234" } } },
        { "UK in two words", "Jane Doe\n10 Downing St\nLondon SW1A 2AA",
            { { "First Name", "Jane" }, { "Last Name", "Doe" }, { "Street", "10 Downing St" }, { "City", "London" },
                { "Zip", "SW1A 2AA" } } },
        { "Canada", "Guy Roy\n45 Rue King\nMontreal QC H2X 1Y4",
            { { "First Name", "Guy" }, { "Last Name", "Roy" }, { "Street", "45 Rue King" },
                { "City", "Montreal" }, { "State", "QC" }, { "Zip", "H2X 1Y4" } } },
        { "prefix and suffix", "Dr. Mary Ann Jones Jr.\n9 Oak Ave\nDover DE 19901",
            { { "Prefix", "Dr" }, { "First Name", "Mary Ann" }, { "Last Name", "Jones" }, { "Suffix", "Jr" },
                { "Street", "9 Oak Ave" }, { "City", "Dover" }, { "State", "DE" }, { "Zip", "19901" } } },
        { "no digits", "Ann\nAcme\nBoston\nUSA",
            { { "First Name", "Ann" }, { "Company", "Acme" }, { "City", "Boston" }, { "Country", "USA" } } },
        { "street and code on one line", "Bob Stone\n12 High St Springfield IL 62704",
            { { "First Name", "Bob" }, { "Last Name", "Stone" }, { "Street", "12 High St" },
                { "City", "Springfield" }, { "State", "IL" }, { "Zip", "62704" } } },
    };
    for (const Case& c : cases)
        expectFields(AddressRecognizer::parseServiceText(QString::fromUtf8(c.text)), c.expected, c.name);
}

TEST(AddressRecognizer, DropsTelephoneAndMailLines)
{
    // The number line has 3 + 3 + 4 + 2 = 12 digits, while "Tel: 12" has just two and still has to
    // go. A contact line that stayed and reached a field such as Company would fail the comparison
    // below.
    const Dictionary result = AddressRecognizer::parseServiceText(
        QStringLiteral("John Smith\n(555) 123-4567 / 89\njohn@example.com\nTel: 12\n123 Main St\nSpringfield IL 62704"));
    expectFields(result,
        { { "First Name", "John" }, { "Last Name", "Smith" }, { "Street", "123 Main St" }, { "City", "Springfield" },
            { "State", "IL" }, { "Zip", "62704" } },
        "contact lines");
    // Nine digits are no telephone number: the line stays.
    const Dictionary short_ = AddressRecognizer::parseServiceText(QStringLiteral("Ann Lee\n123 456 789"));
    EXPECT_EQ(short_.value(QStringLiteral("Street")), QStringLiteral("123 456 789"));
    // Empty text: every key, all empty.
    expectFields(AddressRecognizer::parseServiceText(QString()), {}, "empty");
}

TEST(AddressRecognizer, TheAddressKeyOfAStreetLine)
{
    struct Case {
        const char* street;
        const char* key;
    };
    // The first two parts are the arguments 5 and ABC. The third is four wide: the last three
    // digits of the house number and a 0, so 12345 gives 3450. The fourth is five wide and takes
    // the number at the line's end, or blanks. PO BOX and RR lines leave the third part blank and
    // put a letter before the number, right-aligned in four places. Without a leading number, or
    // with 0, the key ends after ABC.
    const Case cases[] = {
        { "123 Main St", "5,ABC,1230,     " },
        { "PO BOX 123", "5,ABC,    ,B 123" },
        { "RR 7", "5,ABC,    ,R   7" },
        { "12345 Long Road 98765", "5,ABC,3450,98765" },
        { "Main St", "5,ABC" },
        { "0 Zero St", "5,ABC" },
        { "Single", "5,ABC" },
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_STREQ(AddressRecognizer::recognizeAddressInfo(buffer, sizeof buffer, 5, "ABC", c.street), c.key)
            << c.street;
    }
    // Longer text keeps its last characters and shorter text is padded on the left, so the result
    // has the asked width either way.
    EXPECT_EQ(AddressRecognizer::rightShift(QStringLiteral("12345"), 3), QStringLiteral("345"));
    EXPECT_EQ(AddressRecognizer::rightShift(QStringLiteral("7"), 4), QStringLiteral("   7"));
}

TEST(AddressRecognizer, TheKeyNeverRunsPastTheBuffer)
{
    // "5,Zoë…": the ë takes two bytes, cut whole or not at all.
    char buffer[8];
    // The fill makes a write past the given size visible.
    std::memset(buffer, 'x', sizeof buffer);
    // The size counts the terminating zero. "5,Zoë" takes 6 bytes and the zero a seventh, so size
    // 6 loses the whole ë, size 7 just fits, and size 1 has room for the zero alone.
    EXPECT_STREQ(AddressRecognizer::recognizeAddressInfo(buffer, 6, 5, "Zoë", "1 A B"), "5,Zo");
    EXPECT_EQ(buffer[6], 'x');
    EXPECT_STREQ(AddressRecognizer::recognizeAddressInfo(buffer, 7, 5, "Zoë", "1 A B"), "5,Zoë");
    EXPECT_STREQ(AddressRecognizer::recognizeAddressInfo(buffer, 1, 5, "Zoë", "1 A B"), "");
    EXPECT_EQ(AddressRecognizer::recognizeAddressInfo(nullptr, 8, 5, "x", "y"), nullptr);
    // The call with size 1 left a zero here; the q makes it show if size 0 still writes a
    // terminator.
    buffer[0] = 'q';
    AddressRecognizer::recognizeAddressInfo(buffer, 0, 5, "x", "y");
    EXPECT_EQ(buffer[0], 'q');
}
