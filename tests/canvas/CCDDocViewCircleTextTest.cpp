// The canvas's circle-text commands: the sheet's string change and the
// direction, each undoable, and a circle text as a data holder.
#include "ContentTestSupport.h"

#include "canvas/SenderValues.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTACircleText.h"
#include "canvas/ReplaceTextSource.h"

namespace {

// Puts real circle texts into the design and changes them through the canvas, then checks that
// undo returns text, direction and delimiter. Each test calls bind first, then adds its circle
// text. The commands find their objects through the selection, while the string change is given
// its circle directly.
CFTACircleText* circleText(CFTCDDocument* element)
{
    auto* circle = new CFTACircleText(20, 20, 80, 80, element->getDefComponentText());
    element->AddObject(circle, 0, false, false, 0, nullptr);
    return circle;
}

// Returns the formatting along with the characters, so the tests can compare fonts and not only
// strings.
AttributedString textOf(const CFTComponent* c)
{
    return c->GetTextData().value<AttributedString>();
}

// A sender that is also the text source: the command receives it as a QObject and gets the records
// from its other base. The two create methods return nothing useful, as this refill takes its text
// from textStorage.
class OneRecord : public QObject, public ReplaceTextSource {
public:
    AttributedString textStorage() const override { return AttributedString(QStringLiteral("Record")); }
    QString formatString() const override { return QStringLiteral("#SN"); }
    QString delimiterString() const override { return QStringLiteral(", "); }
    AttributedString createTextWithFontSize(double) const override { return {}; }
    CFTComponent* createComponentWithText(const AttributedString&, QSizeF) const override { return nullptr; }
};

} // namespace

TEST_F(ContentTest, UndoOfTheSheetsChangeGivesTheCircleTextItsFormattedTextBack)
{
    bind();
    CFTACircleText* circle = circleText(element());
    AttributeSet small, large;
    small.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    large.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    AttributedString mixed(QStringLiteral("abcDEF"), small);
    // Position 3, length 3: DEF becomes 20 points while abc stays at 9.
    mixed.setAttributes(large, AttributedString::Range { 3, 3 });
    circle->SetObjectData(&mixed);
    canvas->setAtributedStringForCircleText(AttributedString(QStringLiteral("typed"), small), circle);
    EXPECT_EQ(textOf(circle).string(), QStringLiteral("typed"));
    undo().undo();
    const AttributedString back = textOf(circle);
    EXPECT_EQ(back.string(), QStringLiteral("abcDEF"));
    // Position 4 is E and position 1 is b, one from each run. Had undo kept only the string, both
    // would have the same size.
    EXPECT_EQ(back.attributesAt(4).font->pointSizeF(), 20);
    EXPECT_EQ(back.attributesAt(1).font->pointSizeF(), 9);
}

TEST_F(ContentTest, TheDirectionChangesOnlyWhenItDiffersAndOnlyOnCircleTexts)
{
    bind();
    CFTACircleText* circle = circleText(element());
    CFTFilledBasicShape* shape = box(10, 10, 10, 10);
    view().select(circle);
    view().select(shape);
    // Read, not assumed, so the test holds for either starting direction.
    const bool start = circle->GetRightTextDirection();
    Sender check;
    check.with("checked", start);
    // The value equals the present direction, so no step may be recorded.
    command("setRightCircleTextDirectionAction:", &check);
    EXPECT_FALSE(undo().canUndo());
    check.with("checked", !start);
    // The plain box is selected too, and the command has to pass over it.
    command("setRightCircleTextDirectionAction:", &check);
    EXPECT_EQ(circle->GetRightTextDirection(), !start);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("SET_CIRCLE_TEXT_DIRECTION"));
    undo().undo();
    EXPECT_EQ(circle->GetRightTextDirection(), start);
}

TEST_F(ContentTest, ACircleTextWithAFormatIsRefilledWithTheRecordsInItsOwnFormatting)
{
    bind();
    CFTACircleText* circle = circleText(element());
    circle->SetFormatString(CDDString(QStringLiteral("#SN")));
    // Differs from the source's delimiter, so the refill visibly replaces it and undo has
    // something to bring back.
    circle->SetDelimeterString(CDDString(QStringLiteral("\n")));
    view().select(circle);
    OneRecord records;
    command("replaceText:", &records);
    // With a single record no delimiter appears in the text.
    EXPECT_EQ(textOf(circle).string(), QStringLiteral("Record"));
    EXPECT_EQ(circle->GetDelimiterString().getData(), QStringLiteral(", "));
    undo().undo();
    EXPECT_EQ(circle->GetDelimiterString().getData(), QStringLiteral("\n"));
}
