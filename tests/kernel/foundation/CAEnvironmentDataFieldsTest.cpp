/*
 * Checks how numeric text tags translate to and from two-character specifiers, labels and keys,
 * and how a tag is added to an attributed text as a visible label. Tags from 27 on stand for
 * custom fields, whose names come from a provider installed in the environment; the other names
 * are built in. The provider is shared static state, so a small scope object installs it and takes
 * it away again.
 */
#include "kernel/foundation/CAEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Installs custom field names for one test.
class CustomFields {
public:
    // The lambda holds its own copy of the names, so the caller's list may go away while the
    // provider is installed.
    explicit CustomFields(const QStringList& names)
    {
        CAEnvironment::setCustomFieldsProvider([names] { return names; });
    }
    // Runs even when an assertion ends the test early. It installs an empty provider and not the
    // previous one, so two of these must not be nested.
    ~CustomFields() { CAEnvironment::setCustomFieldsProvider({}); }
};

} // namespace

TEST(CAEnvironmentDataFields, SpecifiersReadWithoutCase)
{
    // Two digits are a zero-based custom column added to 27: "05" gives 27 + 5 = 32 and "99" gives
    // 126, the highest tag. A single digit is no specifier and gives 0, as unknown letters do.
    const std::pair<const char*, int> cases[] = {
        {"pr", 9}, {"PR", 9}, {"ps", 8}, {"Fn", 1}, {"td", 25}, {"GP", 23}, {"gp", 23}, {"no", 22},
        {"05", 32}, {"00", 27}, {"01", 28}, {"99", 126}, {"xx", 0}, {"0", 0}, {"", 0},
        // A sign is no custom column: "-5" must not read as the tag 22.
        {"-5", 0}, {"-1", 0},
    };
    for (const auto& [specifier, tag] : cases)
        EXPECT_EQ(CAEnvironment::textTagAttributeFromFormatSpecifier(specifier), tag) << specifier;
}

TEST(CAEnvironmentDataFields, SpecifiersAreWrittenWithTheHashSign)
{
    // Writing is not the full inverse of reading: "gp" reads as 23, yet 23 is written as a bare
    // "#", like tags out of range.
    const std::pair<int, const char*> cases[] = {
        {9, "#PR"}, {1, "#FN"}, {25, "#TD"}, {27, "#00"}, {32, "#05"}, {126, "#99"},
        {23, "#"}, {11, "#"}, {20, "#"}, {26, "#"}, {0, "#"}, {127, "#"}, {-3, "#"},
    };
    for (const auto& [tag, specifier] : cases)
        EXPECT_EQ(CAEnvironment::formatSpecifierFromTextTagAttribute(tag), specifier) << tag;
    // Every writable specifier reads back as its tag.
    for (int tag = 1; tag <= 126; ++tag) {
        const QString written = CAEnvironment::formatSpecifierFromTextTagAttribute(tag);
        // A bare "#" has size 1 and is skipped; a full specifier has three characters, and mid(1)
        // drops the sign that the reader does not expect.
        if (written.size() == 3) {
            EXPECT_EQ(CAEnvironment::textTagAttributeFromFormatSpecifier(written.mid(1)), tag) << tag;
        }
    }
}

TEST(CAEnvironmentDataFields, LabelsAndKeys)
{
    // Four names take the tags 27 to 30, so 31 is the first one without a name.
    CustomFields fields({"Street", "City", "Zip", "Phone"});
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(1), "Filename");
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(12), "Title");
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(23), "");
    // QString compares null and empty as equal, so the line above cannot tell them apart; callers
    // get an empty string that is not null.
    EXPECT_FALSE(CAEnvironment::labelForTextTagAttribute(23).isNull());
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(11), "");
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(27), "Street");
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(31), "") << "beyond the list";

    // Labels and keys are separate names: tag 12 is labelled "Title" but has the key "Name", which
    // is why "Title" read as a key gives 0 below.
    EXPECT_EQ(CAEnvironment::keyForTextTagAttribute(12), "Name");
    EXPECT_EQ(CAEnvironment::keyForTextTagAttribute(18), "Total Time");
    EXPECT_EQ(CAEnvironment::keyForTextTagAttribute(30), "Phone");
    EXPECT_EQ(CAEnvironment::keyForTextTagAttribute(23), "");

    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("Total Time"), 18);
    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("PlayList Name"), 19);
    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("Zip"), 29);
    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("Title"), 0);
    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("name"), 0) << "keys compare exactly";
}

TEST(CAEnvironmentDataFields, ACustomFieldMayTakeAKeyTheTableLacks)
{
    CustomFields fields({"Artist", "Title"});
    // "Title" is the second custom field, hence 27 + 1. "Artist" would be 27 by the same count,
    // but the built-in key wins with 13.
    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("Title"), 28);
    EXPECT_EQ(CAEnvironment::textTagAttributeFromKey("Artist"), 13) << "the table comes first";
}

TEST(CAEnvironmentDataFields, LabelsReadByDataKind)
{
    CustomFields fields({"Catalog No"});
    struct Case {
        const char* label;
        int kind;
        int tag;
    };
    // The same label can mean a different tag for each kind: "Size" is 8 for kind 2, 3 for kind 3
    // and nothing for kind 1. Custom labels are found as well, and case matters.
    const Case cases[] = {
        {"Filename", 1, 1}, {"Folder", 2, 4}, {"Total Time", 3, 25}, {"Number", 1, 22},
        {"Size", 1, 0}, {"Size", 2, 8}, {"Size", 3, 3},
        {"Title", 1, 12}, {"Title", 2, 6}, {"Title", 3, 0},
        {"Album", 1, 14}, {"Album", 2, 10}, {"Album", 3, 0},
        {"Catalog No", 2, 27}, {"filename", 1, 0}, {"Unknown", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAEnvironment::textTagAttributeWithLabel(c.label, c.kind), c.tag) << c.label << " " << c.kind;
}

TEST(CAEnvironmentDataFields, AppendingATagAddsItsBlueLabel)
{
    // With nothing in front, the result equals the extended label alone.
    const AttributedString label = CAEnvironment::appendTextTag(13, AttributedString());
    EXPECT_EQ(label, CAEnvironment::extendedLabelForTextTagAttribute(13));
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_EQ(label.string(), "Artist");
    EXPECT_EQ(label.attributesAt(0).foregroundColor, QColor::fromRgbF(0, 0, 1));
    // Index 5 is the last character of "Artist", so the tag has to cover the whole label and not
    // just its start.
    ASSERT_TRUE(label.attributesAt(5).textTag.has_value());
    EXPECT_EQ(label.attributesAt(5).textTag->tag(), 13);
    EXPECT_EQ(AttributeSet::textTagAttributeName, "FTTextTag");

    const AttributedString format(QStringLiteral("Track: "));
    // The plain text has seven characters: 6 is its last index, 7 the first of the label and 11
    // its last.
    const AttributedString combined = CAEnvironment::appendTextTag(12, format);
    EXPECT_EQ(combined.string(), "Track: Title");
    EXPECT_FALSE(combined.attributesAt(0).textTag.has_value());
    EXPECT_FALSE(combined.attributesAt(6).foregroundColor.has_value());
    EXPECT_EQ(combined.attributesAt(7).textTag->tag(), 12);
    EXPECT_EQ(combined.attributesAt(11).foregroundColor, QColor::fromRgbF(0, 0, 1));
    EXPECT_EQ(format.string(), "Track: ") << "the format itself is left alone";

    // The same field twice side by side: one run showing that field.
    const AttributedString twice = CAEnvironment::appendTextTag(12, combined);
    // Both labels have equal attributes, so the string joins them into one run of 5 + 5 characters
    // at 7. The run count therefore does not tell how often a field was appended.
    ASSERT_EQ(twice.runs().size(), 2u);
    EXPECT_EQ(twice.runs().at(1).attributes.textTag->tag(), 12);
    EXPECT_EQ(twice.runs().at(1).range, (AttributedString::Range {7, 10}));
    EXPECT_EQ(twice.string(), "Track: TitleTitle");
}
