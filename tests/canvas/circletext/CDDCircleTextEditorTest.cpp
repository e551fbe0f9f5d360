// The circle text's editor sheet used as a user would: opened by starting
// to edit, typed into, followed while the canvas's commands post their
// notifications, closed with its button or with Escape.
#include "CircleTextCommandDriver.h"
#include "canvas/CDDCircleTextEditor.h"
#include "canvas/CDDCircleTextView.h"
#include "kernel/text/RichTextRuns.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Plays keys, clicks and canvas commands against a circle text's editor sheet and compares the
// view's text with the component's. A typed key goes from the view through the driver canvas's
// string command, which records an undo step and sets the component. A layout command goes the
// other way: it sets the component, then posts a notification naming the window, and the open view
// updates itself. Tests of the sheet must open it through the fixture, which fills in the view and
// button pointers. The application is a QApplication because widgets cannot run on a plain
// QGuiApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// The attributes carry a font but no paragraph style, so an alignment seen later in the view was
// not put there by this text.
AttributedString styled(const QString& string)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    return AttributedString(string, a);
}

ParagraphStyle::Alignment alignmentOf(const AttributedString& text)
{
    // Looks at the first character only. Text without a paragraph style counts as having the
    // default style's alignment.
    const AttributeSet& a = text.attributesAt(0);
    return a.paragraphStyle ? a.paragraphStyle->alignment : ParagraphStyle().alignment;
}

// Expectations pass a bare 0, 1 or 2 while the commands send 0x40, 0x41 or 0x42, so the extra bit
// must make no difference to the alignment the view shows.
ParagraphStyle::Alignment kernel(int alignment)
{
    return RichTextRuns::getNSTextAlignment(textAlignment(alignment));
}

class CircleTextEditorTest : public ::testing::Test {
protected:
    CircleTextEditorTest()
        : circle(20, 20, 280, 280, nullptr)
    {
        // The factory is shared by the whole process, so it is set before a test can start editing
        // and cleared again in the destructor.
        CircleTextSheet::setFactory([] { return std::make_unique<CDDCircleTextEditor>(); });
        circle.SetAttributedString(styled(QStringLiteral("Hello")));
        circle.SetAlignment(textAlignment(0x40 | 1));
        auto* layout = new QVBoxLayout(&window);
        // The canvas keeps a bare pointer to circle. The layout makes it a child of window, which
        // deletes it, so the fixture must not.
        canvas = new CircleTextCommandDriver(&circle);
        layout->addWidget(canvas);
        window.show();
    }
    ~CircleTextEditorTest() override { CircleTextSheet::setFactory(nullptr); }

    // Starts editing as the canvas does and finds the sheet it opened.
    QDialog* startEditing()
    {
        // Nothing is returned by the call, so the sheet is looked up by object name among the
        // window's children. If it is not found, view and close stay null, which is why callers
        // assert before using them.
        circle.startEditText(nullptr, static_cast<CCTextEditingHost*>(canvas));
        auto* sheet = window.findChild<QDialog*>(QStringLiteral("CircleTextEditor"));
        if (sheet) {
            view = sheet->findChild<CDDCircleTextView*>();
            close = sheet->findChild<QPushButton*>(QStringLiteral("btnClose"));
        }
        return sheet;
    }

    // Reads the component and not the view, so a match proves that the typed text has reached the
    // design.
    QString componentText() const { return circle.GetTextData().value<AttributedString>().string(); }

    QWidget window;
    CFTACircleText circle;
    CircleTextCommandDriver* canvas = nullptr;
    CDDCircleTextView* view = nullptr;
    QPushButton* close = nullptr;
};

} // namespace

TEST_F(CircleTextEditorTest, TypedKeysReachTheTextAtOnceAndCloseTakesTheViewsText)
{
    QDialog* sheet = startEditing();
    ASSERT_NE(sheet, nullptr) << "starting to edit opens the sheet on the canvas's window";
    ASSERT_NE(view, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(circle.isEditing());
    EXPECT_EQ(view->text().string(), QStringLiteral("Hello"));
    EXPECT_EQ(view->text().attributesAt(0).font, styled(QStringLiteral("x")).attributesAt(0).font)
        << "the attributes pass unchanged";
    EXPECT_EQ(alignmentOf(view->text()), kernel(1)) << "centred like the component";

    // Each key goes to the design at once, one undo step each.
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(componentText(), QStringLiteral("Helloa"));
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(componentText(), QStringLiteral("Helloab"));
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(componentText(), QStringLiteral("Helloa"));
    QTest::keyClick(view, Qt::Key_C);
    // Four keys make four string commands with one redraw each; opening the sheet adds none.
    EXPECT_EQ(canvas->redraws(), 4);
    UndoManager& undo = canvas->undoManager();
    ASSERT_TRUE(undo.canUndo());
    // The text is now "Helloac". The first undo takes back the C, the second the Backspace, which
    // brings the b back, and the redo removes it again.
    undo.undo();
    EXPECT_EQ(componentText(), QStringLiteral("Helloa"));
    undo.undo();
    EXPECT_EQ(componentText(), QStringLiteral("Helloab"));
    undo.redo();
    EXPECT_EQ(componentText(), QStringLiteral("Helloa"));

    // The canvas's commands while the sheet is open.
    canvas->setAlignment(0x40, &circle);
    EXPECT_EQ(alignmentOf(view->text()), kernel(0));
    canvas->setAlignment(0x41, &circle);
    EXPECT_EQ(alignmentOf(view->text()), kernel(1)) << "\"CircleTextCenterAlignment\" centres the view's text";
    canvas->setAlignment(0x42, &circle);
    EXPECT_EQ(alignmentOf(view->text()), kernel(2));
    // Setting the component directly posts nothing. The new string can show up in the view only
    // once the spacing command's notification makes it reload.
    circle.SetAttributedString(styled(QStringLiteral("Reloaded")));
    canvas->setSpacingLine(3.0f, &circle);
    EXPECT_EQ(view->text().string(), QStringLiteral("Reloaded")) << "line spacing reloads the view";
    circle.SetAttributedString(styled(QStringLiteral("Again")));
    canvas->setSpacingCharacter(1.0f, &circle);
    EXPECT_EQ(view->text().string(), QStringLiteral("Again")) << "character spacing reloads it too";
    // A post for another window is not heard.
    NotificationCenter::defaultCenter().post(
        QStringLiteral("CircleTextLeftAlignment"), QVariant::fromValue<QObject*>(view));
    EXPECT_EQ(alignmentOf(view->text()), kernel(2));

    QTest::keyClick(view, Qt::Key_D);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    // The button ends the sheet with its own code 2, distinct from the 0 that Escape gives.
    EXPECT_EQ(sheet->result(), 2);
    EXPECT_EQ(componentText(), QStringLiteral("Againd"));
    EXPECT_FALSE(circle.isEditing());

    // Once ended, nothing is observed any more.
    circle.SetAttributedString(styled(QStringLiteral("Later")));
    // Left alignment and a different string would both show if the closed view still listened; it
    // keeps right alignment and "Againd".
    canvas->setAlignment(0x40, &circle);
    canvas->setSpacingLine(5.0f, &circle);
    EXPECT_EQ(alignmentOf(view->text()), kernel(2));
    EXPECT_EQ(view->text().string(), QStringLiteral("Againd"));
}

TEST_F(CircleTextEditorTest, EscapeKeepsTheTypedKeysAndTheEditingFlag)
{
    QDialog* sheet = startEditing();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(view, QStringLiteral("xy"));
    EXPECT_EQ(componentText(), QStringLiteral("Helloxy"));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), 0);
    EXPECT_EQ(componentText(), QStringLiteral("Helloxy"));
    EXPECT_TRUE(circle.isEditing()) << "the canvas ends editing";
    // Escape left the editing flag set, so the test does the canvas's part here before it starts a
    // second edit.
    circle.endEditText();

    // The text keeps its sheet: a second edit opens the same one again.
    EXPECT_EQ(startEditing(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(view->text().string(), QStringLiteral("Helloxy"));
    QTest::mouseClick(close, Qt::LeftButton);
}

TEST_F(CircleTextEditorTest, DirectionAndRefillCommands)
{
    UndoManager& undo = canvas->undoManager();
    canvas->setRightCircleTextDirection(true, &circle);
    // The text already runs clockwise, so the command returns before it opens an undo step.
    EXPECT_FALSE(undo.canUndo()) << "an unchanged direction records nothing";
    canvas->setRightCircleTextDirection(false, &circle);
    EXPECT_TRUE(circle.isInverted());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("SET_CIRCLE_TEXT_DIRECTION"));
    undo.undo();
    EXPECT_TRUE(circle.GetRightTextDirection());

    // The command returns early if either string is empty, so both are given. It takes over the
    // circle's attributes and records no undo.
    canvas->replaceText(AttributedString(QStringLiteral("Track 1")), CDDString(QStringLiteral("%TN")),
        CDDString(QStringLiteral("\n")), &circle);
    EXPECT_EQ(componentText(), QStringLiteral("Track 1"));
    EXPECT_EQ(circle.GetFormatString().getData(), QStringLiteral("%TN"));
    EXPECT_EQ(circle.GetDelimiterString().getData(), QStringLiteral("\n"));
}
