/*
 * Writes rich text into an archive, sends the archive through an XML property list and checks what
 * comes back, then checks which changes reach a copy and an assigned text. richText() builds the
 * sample and reread() makes the trip through the property list. The results are held against a
 * sample that went through no archive.
 */
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/text/CDDText.h"

#include <gtest/gtest.h>

namespace {

// A list of two items, a tagged field, kerning, a baseline offset and a
// tab stop with the list's option.
AttributedString richText()
{
    auto list = std::make_shared<CCTextList>(ltNumbers);
    ParagraphStyle style;
    style.alignment = ParagraphStyle::CenterAlignment;
    style.lineSpacing = 3;
    style.tabStops = {{ParagraphStyle::TextTab::LeftTab, 14, {{"FTTextListTab", true}}},
        {ParagraphStyle::TextTab::LeftTab, 28, {{"FTTextListTab", true}}}};
    AttributeSet base;
    base.font = QFont(QStringLiteral("DejaVu Sans"), 13);
    base.foregroundColor = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1.0f);
    base.paragraphStyle = style;
    AttributeSet marker = base;
    marker.textList = list;
    AttributeSet field = base;
    field.textTag = CCTextTagAttribute(12);
    field.kern = 1.5;
    field.baselineOffset = 2.0;
    // The marker takes positions 0 to 3, "Song " 4 to 8, "Title" 9 to 13 and the line end 14, so
    // the second marker starts at 15.
    AttributedString s(list->bulletMarkerForLineNumber(0), marker);
    s.append(QStringLiteral("Song "), base);
    s.append(QStringLiteral("Title"), field);
    s.append(QStringLiteral("\n"), base);
    s.append(list->bulletMarkerForLineNumber(1), marker);
    s.append(QStringLiteral("Second"), base);
    return s;
}

CDDArchive reread(CDDArchive& stored)
{
    CDDArchive reader(false, ptOrdinary);
    // The content goes out as XML and is parsed again, so a value that this form can't carry is
    // lost here and shows up in the tests.
    reader.Attach(archiveFromPropertyList(xmlPropertyListFromArchive(*stored.Dettach())));
    return reader;
}

} // namespace

TEST(TextArchive, RoundTripKeepsEveryAttributeAndSharedLists)
{
    CDDText text;
    text.setAttributedString(richText());
    CDDArchive a(true, ptOrdinary);
    a.SetData("Address Line", text);
    a.SetData("Text Storage", text);
    const CDDArchive reader = reread(a);

    CDDText read;
    ASSERT_TRUE(reader.GetData("Address Line", read));
    const AttributedString& got = read.getContents();
    ASSERT_EQ(got.string(), richText().string());
    for (qsizetype i = 0; i < got.length(); ++i) {
        AttributeSet want = richText().attributesAt(i);
        AttributeSet have = got.attributesAt(i);
        // richText() makes a new list object on each call, so the two lists can't be the same one.
        // Their presence is compared first, then both are removed so that the other attributes can
        // be compared as a whole.
        EXPECT_EQ(bool(want.textList), bool(have.textList)) << i;
        want.textList.reset();
        have.textList.reset();
        EXPECT_EQ(have, want) << i;
    }
    const qsizetype second = got.string().indexOf(QStringLiteral("\t2."));
    // indexOf gives -1 when nothing is found, and that must not be used as a position below.
    ASSERT_GT(second, 0);
    EXPECT_EQ(got.attributesAt(0).textList, got.attributesAt(second).textList) << "one list for both items";
    EXPECT_EQ(got.attributesAt(0).textList->listType(), ltNumbers);

    // "Text Storage" is RTFD, which carries none of the program's attributes.
    CDDText rtfd;
    ASSERT_TRUE(reader.GetData("Text Storage", rtfd));
    EXPECT_EQ(rtfd.getString(), richText().string());
    for (const AttributedString::Run& run : rtfd.getContents().runs()) {
        EXPECT_FALSE(run.attributes.textTag.has_value());
        EXPECT_FALSE(run.attributes.textList);
    }
    // The laid-out text of the copy measures like the original.
    EXPECT_DOUBLE_EQ(read.getContSizeX(), text.getContSizeX());
    EXPECT_DOUBLE_EQ(read.getContSizeY(), text.getContSizeY());
}

TEST(TextArchive, CopiesAndSharing)
{
    const AttributedString rich = richText();
    CDDText original;
    original.setAttributedString(rich);
    CDDText deep;
    deep.copy(&original);
    CDDText shared;
    shared = original;
    // The colour changes only after both copies were made, so a difference between the texts shows
    // which of them still uses the original's storage.
    original.setTextColor(CDDColor(1, 0, 0, 1));
    EXPECT_EQ(deep.getContents(), rich) << "a copy is its own";
    EXPECT_EQ(shared.getContents(), original.getContents()) << "assignment shares the storage";
    EXPECT_EQ(shared.getDefText().string(), "M");
    EXPECT_NE(shared.getDefText(), original.getDefText()) << "but not the store";
}
