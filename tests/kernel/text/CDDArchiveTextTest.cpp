/*
 * Checks how a text is written to an archive and read back, and how the formatting that a text
 * keeps beside its characters behaves. The key decides the form: "Text Storage" is written as RTFD
 * and other keys as a keyed archive, while an empty text leaves only its formatting under the key
 * with "::DefValue" added. Reading tries the key's own value and can fall back to that formatting
 * or to "Text Storage", with "Label" barred from the latter. Most round trips go through reread(),
 * which passes the archive through XML before a second archive reads it. A failed read must return
 * false and leave the target text as it was.
 */
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/text/CDDText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Sets font, colour and paragraph style together, because the tests compare whole attribute sets
// and not single values.
AttributeSet styled(int size, Qt::GlobalColor color)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), size);
    a.foregroundColor = QColor(color);
    a.paragraphStyle = ParagraphStyle();
    return a;
}

// "Side " is 0 to 4 in red at 14 points and "A" is offset 5 in blue at 20. Size and colour both
// differ, so a lost or merged run shows up.
AttributedString twoRuns()
{
    AttributedString s(QStringLiteral("Side "), styled(14, Qt::red));
    s.append(QStringLiteral("A"), styled(20, Qt::blue));
    return s;
}

// The archive after a trip through its XML property list.
CDDArchive reread(CDDArchive& stored)
{
    // The contents are taken out of the stored archive with Dettach(), so callers fetch what they
    // still need from it beforehand and use the returned reader afterwards.
    CDDArchive reader(false, ptOrdinary);
    reader.Attach(archiveFromPropertyList(xmlPropertyListFromArchive(*stored.Dettach())));
    return reader;
}

QStringList keys(const CDDArchive& archive)
{
    QStringList out;
    for (const auto& entry : *archive.GetDictionary())
        out.append(entry.first);
    return out;
}

} // namespace

TEST(CDDArchiveText, TextStorageAsRTFDOtherKeysAsKeyedArchive)
{
    CDDText text;
    text.setAttributedString(twoRuns());
    CDDArchive a(true, ptOrdinary);
    EXPECT_TRUE(a.SetData("Text Storage", text));
    EXPECT_TRUE(a.SetData("Address Line", text));
    EXPECT_TRUE(a.GetValue("Text Storage").toData().startsWith("rtfd"));
    EXPECT_TRUE(a.GetValue("Address Line").toData().startsWith("bplist00"));

    const CDDArchive reader = reread(a);
    for (const char* key : {"Text Storage", "Address Line"}) {
        CDDText read;
        ASSERT_TRUE(reader.GetData(key, read)) << key;
        // Equality covers the runs and their attributes, so both storage forms must keep the
        // border at offset 5.
        EXPECT_EQ(read.getContents(), twoRuns()) << key;
        // The store takes the first run's attributes.
        EXPECT_EQ(read.getDefText().attributesAt(0), twoRuns().attributesAt(0)) << key;
        // The formatting store is a text of one character, "M", whose attributes are the
        // formatting. It does not take over the characters that were read.
        EXPECT_EQ(read.getDefText().string(), "M");
    }
}

TEST(CDDArchiveText, EmptyTextKeepsItsFormatting)
{
    CDDText empty;
    const QFont font(QStringLiteral("DejaVu Sans"), 17);
    empty.SetFont(&font);
    empty.setTextColor(CDDColor(0, 0.5f, 0, 1));
    CDDArchive a(true, ptOrdinary);
    a.SetData("Text Storage 2", empty);
    // No entry is written under the plain key itself, so the reader has only the formatting to go
    // by.
    EXPECT_EQ(keys(a), QStringList {"Text Storage 2::DefValue"});

    const CDDArchive reader = reread(a);
    CDDText read;
    ASSERT_TRUE(reader.GetData("Text Storage 2", read));
    EXPECT_TRUE(read.isEmpty());
    // Stops the test before the font is dereferenced, since a text without a font returns null
    // here.
    ASSERT_NE(read.GetFont(nullptr), nullptr);
    EXPECT_EQ(read.GetFont(nullptr)->pointSizeF(), 17.0);
    EXPECT_EQ(*read.getTextColor(), CDDColor(0, 0.5f, 0, 1));
}

TEST(CDDArchiveText, FallbacksAndTheLabel)
{
    CDDText stored;
    stored.setAttributedString(twoRuns());
    CDDText emptyLabel;
    const QFont labelFont(QStringLiteral("DejaVu Sans"), 7);
    emptyLabel.SetFont(&labelFont);
    CDDArchive a(true, ptOrdinary);
    a.SetData("Text Storage", stored);
    a.SetData("Label", emptyLabel);
    // Fetched before reread() detaches the archive's contents, and used further down as a ready
    // piece of RTFD data.
    const ArchiveValue rtfdText = a.GetValue("Text Storage");
    const CDDArchive reader = reread(a);

    // An absent key reads "Text Storage" …
    CDDText other;
    ASSERT_TRUE(reader.GetData("Caption", other));
    EXPECT_EQ(other.getContents(), twoRuns());
    // … but "Label" never does; it still reads "Label::DefValue".
    CDDText label;
    ASSERT_TRUE(reader.GetData("Label", label));
    EXPECT_TRUE(label.isEmpty());
    EXPECT_EQ(label.GetFont(nullptr)->pointSizeF(), 7.0);
    // This archive has neither "Label" nor "Label::DefValue". The read fails although "Text
    // Storage" is there, and the target does not even gain a font.
    CDDArchive onlyTextStorage(true, ptOrdinary);
    onlyTextStorage.SetData("Text Storage", stored);
    CDDText untouched;
    EXPECT_FALSE(onlyTextStorage.GetData("Label", untouched));
    EXPECT_TRUE(untouched.isEmpty());
    EXPECT_EQ(untouched.GetFont(nullptr), nullptr);

    // A stored "Label" is read as RTFD, else as keyed-archive data.
    CDDArchive rtfd(true, ptOrdinary);
    rtfd.SetValue("Label", rtfdText);
    CDDArchive keyed(true, ptOrdinary);
    // Storing under "Address Line" is the way to get keyed-archive bytes, which are then copied to
    // "Label".
    keyed.SetData("Address Line", stored);
    keyed.SetValue("Label", keyed.GetValue("Address Line"));
    for (const CDDArchive* archive : {&rtfd, &keyed}) {
        CDDText read;
        ASSERT_TRUE(archive->GetData("Label", read));
        EXPECT_EQ(read.getContents(), twoRuns());
    }
    // Other keys take only keyed-archive data.
    CDDText wrong;
    // Must exist before the failing read, so that the message is captured.
    TestSupport::LogCapture log;
    rtfd.SetValue("Address Line", rtfdText);
    EXPECT_FALSE(rtfd.GetData("Address Line", wrong));
    EXPECT_TRUE(wrong.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Archive value \"Address Line\" is no text")));
}

TEST(CDDArchiveText, UnreadableTextLeavesTheTextUnchanged)
{
    CDDText text;
    text.setString(QStringLiteral("kept"));
    // Three ways to be unreadable: data that only begins like RTFD, a string where data is
    // expected, and a keyed archive cut off after its eight-byte header.
    for (const ArchiveValue& value : {ArchiveValue::data("rtfd garbage"), ArchiveValue::string("plain"),
             ArchiveValue::data(QByteArray("bplist00", 8))}) {
        CDDArchive a(true, ptOrdinary);
        a.SetValue("Text Storage", value);
        a.SetValue("Other::DefValue", value);
        TestSupport::LogCapture log;
        EXPECT_FALSE(a.GetData("Text Storage", text));
        EXPECT_FALSE(a.GetData("Missing", text)); // falls back to the same value
        // Without a "Text Storage" value, reading "Other" has just the bad "::DefValue" entry to
        // turn to, so this reaches the formatting path on its own.
        CDDArchive onlyDef(true, ptOrdinary);
        onlyDef.SetValue("Other::DefValue", value);
        EXPECT_FALSE(onlyDef.GetData("Other", text));
        // The same text object goes through all three values, so "kept" has to survive nine failed
        // reads.
        EXPECT_EQ(text.getString(), "kept");
        EXPECT_FALSE(log.lines().isEmpty());
    }
}

TEST(CDDArchiveText, TextContentAndFormattingStore)
{
    CDDText text;
    EXPECT_EQ(text.getDefText().string(), "M");
    const AttributeSet red = styled(12, Qt::red);
    // The text is still empty, so the attributes have nowhere to go but the store.
    text.SetFontAttr(red, false);
    EXPECT_EQ(text.getDefText().attributesAt(0), red);
    // New characters take the store's formatting.
    text.setString(QStringLiteral("Hello"));
    EXPECT_EQ(text.getContents(), AttributedString(QStringLiteral("Hello"), red));

    text.setAttributedString(twoRuns());
    bool mixed = false;
    // With mixed runs the first one answers: 14 points and red, while the flag reports that the
    // sizes differ.
    EXPECT_EQ(text.GetFont(&mixed)->pointSizeF(), 14.0);
    EXPECT_TRUE(mixed);
    EXPECT_EQ(*text.getTextColor(), CDDColor(QColor(Qt::red)));

    // Applying attributes, keeping each run's colour.
    AttributeSet green = styled(30, Qt::green);
    // With true, the font changes on both runs but "A" stays blue, so two runs remain. The store
    // takes green in full, including the colour that the runs refused.
    text.SetFontAttr(green, true);
    EXPECT_EQ(text.getContents().runs().size(), 2u);
    EXPECT_EQ(text.getContents().attributesAt(5).foregroundColor, QColor(Qt::blue));
    EXPECT_EQ(text.getContents().attributesAt(5).font->pointSizeF(), 30.0);
    EXPECT_EQ(text.getDefText().attributesAt(0), green);
    // With false the colours are replaced too, which leaves both runs alike and the content equal
    // to a single green one.
    text.SetFontAttr(green, false);
    EXPECT_EQ(text.getContents(), AttributedString(QStringLiteral("Side A"), green));

    // An empty content keeps the store as it was.
    text.setAttributedString(AttributedString());
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.getDefText().attributesAt(0), green);
}
