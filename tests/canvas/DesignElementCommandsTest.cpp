// The canvas's design-element commands over a real document: switching
// (with and without a step, background editing left), removing with the
// question and the undo back to the old place, duplicating, reshaping to
// another format, and the element's sizes, margins, wrapping and fold
// lines with their undo.
#include "DocViewTestSupport.h"

#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/FoldLine.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Prompter.h"
#include "platform/UndoScope.h"

#include <deque>

namespace {

// Answers each alert from the list and records it.
class AnsweringPrompter : public Prompter {
public:
    // The shared prompter is replaced for the lifetime of this object, so questions from the
    // canvas arrive here instead of opening a dialog.
    AnsweringPrompter() { Prompter::setShared(this); }
    ~AnsweringPrompter() override { Prompter::setShared(nullptr); }
    int alert(const QString& title, const QString& message, const QStringList& buttons) override
    {
        // Title, message and buttons are joined into one string, as in "title|message|Yes/No", so
        // a single comparison covers the whole question.
        asked << title + QLatin1Char('|') + message + QLatin1Char('|') + buttons.join(QLatin1Char('/'));
        // An answer is the index of a button. With the list used up the result is -1, which
        // matches neither button.
        const int answer = answers.empty() ? -1 : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    QString savePath(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openPaths(const QString&, const QString&) override { return {}; }
    std::deque<int> answers;
    QStringList asked;
};

class DesignElementCommandsTest : public DocViewTest {
protected:
    void SetUp() override { bind(); }

    // Runs the commands as one step of the document.
    void step(const std::function<void()>& commands)
    {
        // The scope closes when this function returns, so everything the commands register becomes
        // one undo step, and a single undo takes it all back.
        UndoScope scope(&undo());
        commands();
    }
    // Three elements (the first current), nothing to undo.
    void threeElements()
    {
        // The fixture starts with one element, so two more make three. The index is then set
        // explicitly, and the history cleared last so that this preparation cannot count as an
        // edit.
        document->addDesignElement(new CFTCDDocument());
        document->addDesignElement(new CFTCDDocument());
        document->setDesignElementIndex(0);
        undo().removeAllActions();
    }
    // The page strip's choice of a page.
    void choose(int page)
    {
        // The sender carries the page under both keys. It lives on the stack, which is enough
        // because the step finishes before this function returns.
        Sender strip;
        strip.with("tag", page).with("selectedPage", page);
        step([&] { command("changeDesignElement:", &strip); });
    }
};

} // namespace

TEST_F(DesignElementCommandsTest, SwitchingRecordsAStepOnlyAfterAnEditAndLeavesTheBackground)
{
    threeElements();
    QList<QVariant> announced;
    const auto token = NotificationCenter::defaultCenter().observe(
        QStringLiteral("Active Page Changed"), QVariant(), [&](const Notification& n) { announced << n.object; });
    // The history is empty, so the switch is made and announced without leaving anything to undo.
    choose(1);
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    EXPECT_FALSE(undo().canUndo()) << "nothing done yet: no step";
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].value<CCDDocument*>(), document.get());

    // The strip's current page again: no switch.
    choose(1);
    EXPECT_EQ(announced.size(), 1);

    step([&] { canvas->changeDocumentWidth(150); });
    // Background editing is turned on after the width edit, so the next switch has both a history
    // to add to and a mode to leave.
    canvas->setEditBackgroundMode(true);
    choose(2);
    EXPECT_EQ(document->currentDesignElementIndex(), 2);
    EXPECT_FALSE(canvas->editBackgroundMode());
    EXPECT_EQ(undo().undoActionName(), "CHANGE_DESIGN_ELEMENT");
    undo().undo();
    // The undo takes back only the switch from 1 to 2; the earlier width change is a separate step
    // below it.
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    // The observer refers to a local list, so it must be removed before the test returns.
    NotificationCenter::defaultCenter().remove(token);
}

TEST_F(DesignElementCommandsTest, RemovingAsksForAnElementWithContentAndUndoPutsItBack)
{
    AnsweringPrompter prompter;
    // One element: nothing to remove.
    step([&] { command("deleteDesignElement:"); });
    // No question is asked in this case either: the count of one after the later "No" would
    // otherwise be two.
    EXPECT_EQ(document->designElementsCount(), 1);

    threeElements();
    // The pointers are kept to check that undo returns the same element to its old place, not
    // merely an element.
    CFTCDDocument* first = document->designByIndex(0);
    CFTCDDocument* second = document->designByIndex(1);
    // The box gives the first element content, and this is what makes the command ask before
    // removing it.
    box(10, 10, 20, 20);
    QList<QVariant> counted;
    const auto token = NotificationCenter::defaultCenter().observe(
        QStringLiteral("Page Count Changed"), QVariant(), [&](const Notification& n) { counted << n.object; });
    // "No" keeps it.
    prompter.answers = { 1 };
    step([&] { command("deleteDesignElement:"); });
    EXPECT_EQ(document->designElementsCount(), 3);
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].toStdString(),
        (Localization::text("DoYouWant") + "|" + Localization::text("YouMayCancel") + "|Yes/No").toStdString());
    // "Yes": the former second becomes current.
    prompter.answers = { 0 };
    step([&] { command("deleteDesignElement:"); });
    EXPECT_EQ(document->designElementsCount(), 2);
    // The index stays at the front, so the element that moved up into the gap becomes current.
    EXPECT_EQ(document->ftDocument(), second);
    EXPECT_EQ(undo().undoActionName(), "DELETE_DESIGN_ELEMENT");
    ASSERT_FALSE(counted.isEmpty());
    EXPECT_EQ(counted.last().value<CCDDocument*>(), document.get());
    // Undo puts it back in front, not after the last.
    undo().undo();
    EXPECT_EQ(document->designElementsCount(), 3);
    EXPECT_EQ(document->designByIndex(0), first);
    EXPECT_EQ(document->designByIndex(1), second);

    // An empty current element goes without a question.
    document->setDesignElementIndex(2);
    step([&] { command("deleteDesignElement:"); });
    EXPECT_EQ(document->designElementsCount(), 2);
    // Still two questions, the "No" and the "Yes" from before: the third element was empty and
    // went without asking.
    EXPECT_EQ(prompter.asked.size(), 2);
    NotificationCenter::defaultCenter().remove(token);
}

TEST_F(DesignElementCommandsTest, DuplicatingAddsACopyAtTheEndAndMakesItCurrent)
{
    box(10, 10, 20, 20);
    box(40, 40, 20, 20);
    step([&] { canvas->duplicateDesignElement(nullptr); });
    ASSERT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    CFTCDDocument* copy = document->designByIndex(1);
    EXPECT_NE(copy, document->designByIndex(0));
    // The copy must hold both boxes in its own component list, since it is a separate element from
    // the first.
    EXPECT_EQ(copy->GetComponentsPtr(0, false, false, 0)->size(), 2u);
    EXPECT_DOUBLE_EQ(copy->getDocumentSizeX(), 120.0);
    undo().undo();
    EXPECT_EQ(document->designElementsCount(), 1);
}

TEST_F(DesignElementCommandsTest, SizesMoveTheDesignByHalfTheChangeAndUndoRestoresBoth)
{
    // The design keeps its place relative to the centre. Widening from 120 to 140 shifts x by 20 /
    // 2, from 10 to 20; lowering the height from 120 to 100 shifts y by -20 / 2, from 10 to 0.
    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    step([&] { canvas->changeDocumentWidth(140); });
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeX(), 140.0);
    EXPECT_NEAR(shape->GetOriginX(), 20.0, 1e-9);
    step([&] { canvas->changeDocumentHeight(100); });
    EXPECT_NEAR(shape->GetOriginY(), 0.0, 1e-9);
    // Width and height were changed in two steps, so two undos are needed, and each must restore
    // both the size and the shift of the box.
    undo().undo();
    undo().undo();
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeX(), 120.0);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeY(), 120.0);
    EXPECT_NEAR(shape->GetOriginX(), 10.0, 1e-9);
    EXPECT_NEAR(shape->GetOriginY(), 10.0, 1e-9);

    // Three changes share one step here, so the single undo below has to bring back all of them.
    step([&] {
        canvas->changeDocumentCornerRadius(12);
        canvas->changeDocumentOuterDiameter(110);
        canvas->changeDocumentInnerDiameter(40);
    });
    EXPECT_DOUBLE_EQ(document->getCornerRadius(), 12.0);
    EXPECT_DOUBLE_EQ(document->getOuterDiameter(), 110.0);
    EXPECT_DOUBLE_EQ(document->getInnerDiameter(), 40.0);
    undo().undo();
    EXPECT_DOUBLE_EQ(document->getOuterDiameter(), 120.0);
    EXPECT_DOUBLE_EQ(document->getInnerDiameter(), 37.0);
}

TEST_F(DesignElementCommandsTest, AnotherFormatMovesThePageKeepsThePaperAndUndoRestoresTheElement)
{
    const std::shared_ptr<CCDDesignElementFormat> cover = CCDDesignElementFormat::designElementFormat(4);
    ASSERT_TRUE(cover);
    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    document->setPresetName(QStringLiteral("Mine"));
    // The paper size is read before the change, so the checks compare with the old value and not
    // with a fixed number.
    const NSSize paper = document->printInfo().paperSize();
    step([&] { canvas->changeDesignElementFormat(cover.get(), QString()); });
    EXPECT_EQ(int(element()->getDocumentType()), 4);
    EXPECT_NEAR(element()->getDocumentSizeX(), cover->getWidth(), 1e-9);
    // The shift is again half the change in size, measured from the old 120. A width of 130, for
    // example, would move the box from 10 to 15.
    EXPECT_NEAR(shape->GetOriginX(), 10 + (cover->getWidth() - 120) / 2, 1e-6);
    EXPECT_NEAR(shape->GetOriginY(), 10 + (cover->getHeight() - 120) / 2, 1e-6);
    // The preset name no longer applies to the new format and is cleared; undo must bring "Mine"
    // back along with the element.
    EXPECT_EQ(document->presetName(), "");
    EXPECT_EQ(document->printInfo().paperSize().width, paper.width) << "no paper id: the print paper stays";
    EXPECT_EQ(document->printInfo().paperSize().height, paper.height);

    undo().undo();
    EXPECT_EQ(int(element()->getDocumentType()), 3);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeX(), 120.0);
    EXPECT_DOUBLE_EQ(element()->getInnerDiameter(), 37.0);
    EXPECT_NEAR(shape->GetOriginX(), 10.0, 1e-6);
    EXPECT_EQ(document->presetName(), "Mine");
}

TEST_F(DesignElementCommandsTest, MarginsShowTheMarginsAndTheirUndoLeavesThemShown)
{
    CFTCDDocumentController* project = canvas->ftDocumentController();
    ASSERT_TRUE(project);
    // The margins are hidden first, so seeing them shown afterwards proves that the change itself
    // turned them on.
    project->setShowMargins(false);
    const double before = document->margineOuterDiameter();
    step([&] { canvas->changeOuterDiameterMargine(before + 4); });
    EXPECT_TRUE(project->getShowMargins());
    EXPECT_EQ(undo().undoActionName(), "CHANGE_OUTER_DIAMETER_MARGINE");
    undo().undo();
    EXPECT_DOUBLE_EQ(document->margineOuterDiameter(), before);
    // Showing the margins is not part of the undo step: the diameter returns to its old value
    // while the margins stay visible.
    EXPECT_TRUE(project->getShowMargins());

    project->setShowMargins(false);
    step([&] { canvas->changeInnerDiameterMargine(6); });
    EXPECT_TRUE(project->getShowMargins());
    EXPECT_EQ(undo().undoActionName(), "CHANGE_INNER_DIAMETER_MARGINE");

    // The current value is read and inverted, so the command makes a real change whatever the
    // default is.
    const bool wrap = element()->isWrap();
    step([&] { canvas->setMarginCauseTextWrap(!wrap); });
    EXPECT_EQ(element()->isWrap(), !wrap);
    EXPECT_EQ(undo().undoActionName(), "SET_TEXT_WRAP");
}

TEST_F(DesignElementCommandsTest, FoldLinesTravelAsDictionariesWithMissingKeysZero)
{
    // The second dictionary has only a size, so its type, size type and position must all be read
    // as 0.
    const QVariantList lines { QVariantMap { { "Size", 6.35 }, { "Size Type", 0 }, { "Type", 1 }, { "Position", -1 } },
        QVariantMap { { "Size", 3.5 } } };
    step([&] { canvas->changeDocumentFoldLines(lines); });
    const std::vector<_foldLine> set = element()->getFoldLines();
    ASSERT_EQ(set.size(), 2u);
    // The fields stand in the order size, type, size type, position, which differs from the order
    // of the keys above.
    EXPECT_EQ(set[0], (_foldLine { 6.35, 1, 0, -1 }));
    EXPECT_EQ(set[1], (_foldLine { 3.5, 0, 0, 0 }));
    const QVariantList back = CCDDocView::foldLineDictionaries(set);
    ASSERT_EQ(back.size(), 2);
    const QVariantMap second = back[1].toMap();
    // The way back writes all four keys, even those missing from the input. QVariantMap sorts its
    // keys, hence the alphabetical order.
    EXPECT_EQ(second.keys(), QStringList({ "Position", "Size", "Size Type", "Type" }));
    EXPECT_DOUBLE_EQ(second.value("Size").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(second.value("Position").toDouble(), 0.0);

    // An empty list takes every fold line away; undo brings them back.
    step([&] { canvas->changeDocumentFoldLines({}); });
    EXPECT_TRUE(element()->getFoldLines().empty());
    // Only the emptying is undone, so the two lines set by the earlier step return.
    undo().undo();
    EXPECT_EQ(element()->getFoldLines().size(), 2u);
}
