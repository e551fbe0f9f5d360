/*
 * Checks the two text fields whose content changes from label to label: a counter that computes
 * numbers and a file field that takes lines or columns from a text file. Both are driven alike:
 * settings first, then Reset to go back before the first label, then Next once for each label,
 * with the text read after each step. SetValue instead jumps to the label of a given number,
 * counted from 1, and Clear empties the text. The archive tests store a field, load it through the
 * common component loader and run it again, to see that the settings came along.
 */
#include "ArchiveRoundTrip.h"
#include "support/TestSupport.h"
#include "SimpleTextTestObjects.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTCounterField.h"
#include "kernel/model/CFTFileField.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace SimpleTextTestObjects;

namespace {

QString shown(const CFTComponent& field)
{
    // The cast is needed to call GetText on a const reference; the helper itself only reads the
    // string.
    return const_cast<CFTComponent&>(field).GetText()->getString();
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    return TestSupport::writeFile(dir.path(), name, content);
}

// The canvas's setters of a counter's settings: the start number and the
// increment renew the label, the digit count and the zeros do not.
void setStartNumber(CFTCounterField& field, int n)
{
    field.setStartNumber(n);
    field.ChangeLabel();
}

void setIncrement(CFTCounterField& field, int n)
{
    field.setIncrement(n);
    field.ChangeLabel();
}

} // namespace

TEST(CounterField, ARunShowsTheValuesOfItsLabels)
{
    struct Case {
        int start, increment, digits;
        bool zeros;
        std::vector<QString> shown;
    };
    // Label n shows start + (n - 1) * increment. The digit count is a minimum width and cuts
    // nothing off, so 1000 keeps its four digits in a field of three. A minus sign takes up one of
    // the places: with two digits -1 gets no zero.
    const Case cases[] = {
        { 1, 1, 1, false, { "1", "2", "3" } },
        { 1, 1, 3, true, { "001", "002", "003" } },
        { 998, 1, 3, true, { "998", "999", "1000" } },
        { 10, 5, 1, false, { "10", "15", "20" } },
        { 3, -2, 2, true, { "03", "01", "-1" } },
    };
    for (const Case& c : cases) {
        CFTCounterField field(20, 20, nullptr);
        field.Init(c.start, c.increment, c.zeros, c.digits);
        field.Reset();
        for (const QString& expected : c.shown) {
            field.Next();
            EXPECT_EQ(shown(field), expected) << c.start << " by " << c.increment;
        }
    }
}

TEST(CounterField, SetValueShowsTheNthLabelWithoutAdvancing)
{
    CFTCounterField field(20, 20, nullptr);
    field.Init(10, 5, false, 1);
    // The fourth label is 10 + 3 * 5 = 25. Asking for it twice gives the same text, so SetValue
    // depends on its argument and not on the calls before it.
    field.SetValue(4);
    EXPECT_EQ(shown(field), QStringLiteral("25"));
    field.SetValue(4);
    EXPECT_EQ(shown(field), QStringLiteral("25"));
    field.SetValue(1);
    EXPECT_EQ(shown(field), QStringLiteral("10"));
}

TEST(CounterField, ClearGivesBackTheFrameOfTheLastReset)
{
    const auto defaults = newDefaults();
    CFTCounterField field(20, 30, defaults.get());
    // With right alignment a growing text can move the origin as well as the width, so both are
    // compared after Clear.
    field.SetAlignment(taRight);
    field.Init(1, 1, false, 1);
    const double x = field.GetOriginX();
    const double w = field.GetSizeX();
    // Five digits need more room than the single one measured before, which makes the frame grow
    // so that Clear has something to give back.
    field.Init(99990, 1, false, 1);
    field.Next();
    field.Next();
    EXPECT_GT(field.GetSizeX(), w);
    field.Clear();
    EXPECT_TRUE(field.GetText()->isEmpty());
    EXPECT_FLOAT_EQ(float(field.GetOriginX()), float(x));
    EXPECT_FLOAT_EQ(float(field.GetSizeX()), float(w));
    // A reset at another place makes that the frame to come back to.
    field.SetOrigin(50, 60);
    field.Reset();
    field.Next();
    // Moving the field after the reset must not change the remembered place, so Clear returns to
    // (50, 60) and not to (0, 0).
    field.SetOrigin(0, 0);
    field.Clear();
    EXPECT_DOUBLE_EQ(field.GetOriginX(), 50);
    EXPECT_DOUBLE_EQ(field.GetOriginY(), 60);
}

TEST(CounterField, TheStartAndIncrementRenewTheLabelTheDigitsDoNot)
{
    CFTCounterField field(0, 0, nullptr);
    field.ChangeLabel();
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("Counter 1 by 1"));
    setStartNumber(field, 7);
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("Counter 7 by 1"));
    setIncrement(field, 3);
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("Counter 7 by 3"));
    // These setters are called without ChangeLabel, and the label names only the start and the
    // increment, so it stays as it was.
    field.setDigitsCount(4);
    field.setLeadingZeros(true);
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("Counter 7 by 3"));
    EXPECT_EQ(field.GetTextCategory(), tcCounter);
    EXPECT_FALSE(field.HasShadow());
    // A counter's text is computed, so a request to edit it in place leaves the field out of
    // editing.
    field.startEditText(nullptr, nullptr);
    EXPECT_FALSE(field.isEditing());
}

TEST(CounterField, CopyingLeavesTheSettingsBehind)
{
    CFTCounterField source(0, 0, nullptr);
    // Each setting differs from its default of 1, 1, 1 and no zeros, so a value that was copied by
    // mistake would show. The fill is set to prove that Copy did run.
    source.Init(40, 4, true, 5);
    source.SetFilled(true);
    CFTCounterField copy(0, 0, nullptr);
    copy.Copy(&source);
    EXPECT_TRUE(copy.IsFilled());
    EXPECT_EQ(copy.getStartNumber(), 1);
    EXPECT_EQ(copy.getIncrement(), 1);
    EXPECT_EQ(copy.getDigitsCount(), 1);
    EXPECT_FALSE(copy.hasLeadingZeros());
}

TEST(CounterField, ArchiveKeepsTheSettingsButNotTheCurrentValue)
{
    const auto defaults = newDefaults();
    CFTCounterField field(5, 6, defaults.get());
    field.Init(12, 3, true, 4);
    // Advancing before storing gives the field a running position, which the loaded copy must not
    // take over.
    field.Next();
    CDDArchive archive = storedComponent(field);
    EXPECT_EQ(archive.GetValue("Class ID").toString(), QStringLiteral("Counter Field"));
    // The loader returns a new object that the caller owns, hence the unique_ptr; copy is only a
    // typed view of it.
    std::unique_ptr<CFTComponent> loaded(
        CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, defaults.get()));
    auto* copy = dynamic_cast<CFTCounterField*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getStartNumber(), 12);
    EXPECT_EQ(copy->getIncrement(), 3);
    EXPECT_EQ(copy->getDigitsCount(), 4);
    EXPECT_TRUE(copy->hasLeadingZeros());
    EXPECT_EQ(copy->getCurrentValue(), 1);
    copy->Reset();
    // After a reset the first label is the start number 12 again, padded to four digits.
    copy->Next();
    EXPECT_EQ(shown(*copy), QStringLiteral("0012"));
}

TEST(FileField, FiveLabelsOverAThreeLineFileStartOverAtTheFirstLine)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "names.txt", "Ann\nBob\nCid\n");
    CFTFileField field(0, 0, nullptr);
    field.SetFile(CDDString(path));
    field.Reset();
    QStringList labels;
    for (int i = 0; i < 5; ++i) {
        field.Next();
        labels << shown(field);
    }
    EXPECT_EQ(labels, QStringList({ "Ann", "Bob", "Cid", "Ann", "Bob" }));
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("names.txt Each line"));

    field.Init(3, 1, false, 1);
    field.Reset();
    field.Next();
    EXPECT_EQ(shown(field), QStringLiteral("Cid"));
    field.SetValue(2);
    EXPECT_EQ(shown(field), QStringLiteral("Ann"));
    field.Clear();
    EXPECT_TRUE(field.GetText()->isEmpty());
}

TEST(FileField, AColumnModeShowsOneDelimitedField)
{
    QTemporaryDir dir;
    CFTFileField field(0, 0, nullptr);
    field.setDelimiter(CDDString(QStringLiteral(",")));
    field.Init(fcColumn, 2);
    // The empty piece between the two commas is not counted, so column 2 of "a,,b,c" is b. The
    // label shortens the long file name to its first six characters and three dots, while the nine
    // characters of names.txt above are shown in full.
    field.SetFile(CDDString(writeFile(dir, "records-with-columns.csv", "a,,b,c\nd,e\n")));
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("record... Col 2"));
    field.Reset();
    field.Next();
    EXPECT_EQ(shown(field), QStringLiteral("b"));
    field.Next();
    EXPECT_EQ(shown(field), QStringLiteral("e"));
}

TEST(FileField, AMissingFileOrAPipeKeepsTheLines)
{
    QTemporaryDir dir;
    CFTFileField field(0, 0, nullptr);
    field.SetFile(CDDString(writeFile(dir, "one.txt", "only\n")));
    // The failed change shows in the label only; the line read from one.txt stays, as the end of
    // the test proves.
    field.SetFile(CDDString(dir.filePath(QStringLiteral("gone.txt"))));
    EXPECT_EQ(field.getLabel().getString(), QStringLiteral("File doesn't exist"));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Opening a pipe for reading normally waits for a writer, and none exists here, so SetFile has
    // to turn it away without opening it that way or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    field.SetFile(CDDString(fifo));
    field.Reset();
    field.Next();
    EXPECT_EQ(shown(field), QStringLiteral("only"));
}

TEST(FileField, ArchiveReopensTheFileAndItsSettings)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "rows.txt", "x;y\nz;w\n");
    const auto defaults = newDefaults();
    CFTFileField field(0, 0, defaults.get());
    field.setDelimiter(CDDString(QStringLiteral(";")));
    field.Init(fcColumn, 2);
    field.SetFile(CDDString(path));
    CDDArchive archive = storedComponent(field);
    // The keys are spelled as they stand in stored documents; a changed spelling fails here.
    for (const char* key : { "File Name", "FiledsCount", "NumberField", "Delimeter", "Start Number" })
        EXPECT_FALSE(archive.GetValue(key).isNone()) << key;
    // Only the path is relied on to find the lines again, so the temporary folder must still exist
    // at this point.
    std::unique_ptr<CFTComponent> loaded(
        CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, defaults.get()));
    auto* copy = dynamic_cast<CFTFileField*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getClassID(), ciFileField);
    EXPECT_EQ(copy->GetTextCategory(), tcFileData);
    copy->Reset();
    copy->Next();
    // The second Next reaches the line "z;w", whose column 2 is w; this needs the delimiter, the
    // mode and the column number to have been restored.
    copy->Next();
    EXPECT_EQ(shown(*copy), QStringLiteral("w"));
}

TEST(FileField, TheFactoryMakesBothFields)
{
    for (int id : { ciCounterField, ciFileField }) {
        std::unique_ptr<CFTComponent> made(CFTComponentFactory::create(id, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClassID(), id);
        EXPECT_EQ(made->getType(), ctText);
    }
}
