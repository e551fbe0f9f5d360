/*
 * Checks the search field: its layout, progress bar, menu, stop button, editing and placeholder.
 * The value of the field ties these together: above zero a search is running, which makes room for
 * the stop button, draws progress and keeps the focus from starting an edit. The Field helper
 * gives each test a shown window with a second field to hold the focus, and records the actions
 * sent and the stops.
 */
#include "catalog/ui/CCSearchField.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A field 200 wide in a shown window, with its actions counted.
struct Field {
    Field()
    {
        window.resize(260, 60);
        other = new QLineEdit(&window);
        other->setGeometry(10, 30, 100, 20);
        field = new CCSearchField(&window);
        // 200 × 21 is also the frame the tests hand to the cell, so the zones and rectangles agree
        // with the real field.
        field->setGeometry(10, 5, 200, 21);
        QObject::connect(field, &CCSearchField::actionSent, [this](CCSearchField*, const QString& a) { actions << a; });
        field->setStopAction([this] { ++stops; });
        window.show();
        QApplication::setActiveWindow(&window);
        // The focus starts elsewhere. The placeholder needs this: it is drawn only while some
        // other view has the focus.
        other->setFocus();
    }
    void press(double x) { QTest::mousePress(field, Qt::LeftButton, {}, QPoint(int(x), 10)); }
    void release(double x) { QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(int(x), 10)); }
    void drag(double x)
    {
        // A move has no button of its own, so the held left button is passed in the list of
        // buttons; without it this would be a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), field->mapToGlobal(QPointF(x, 10)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(field, &move);
    }
    QWidget window;
    QLineEdit* other = nullptr;
    CCSearchField* field = nullptr;
    QStringList actions;
    int stops = 0;
};

} // namespace

TEST(SearchField, TheTextRectangleLeavesRoomForTheMenuAndTheStopButton)
{
    Field f;
    CCSearchFieldCell* cell = f.field->searchCell();
    const QRectF frame(0, 0, 200, 21);
    // 24 are kept on the left for the menu and 7 on the right: 200 - 24 - 7 = 169.
    EXPECT_EQ(cell->textRectForFrame(frame), QRectF(24, 3, 169, 21));
    f.field->setMaxValue(100);
    f.field->setDoubleValue(23);
    // With a value set the right side takes 19 instead of 7: 200 - 24 - 19 = 157. The margins of
    // the line edit must follow, or typed text would run under the button.
    EXPECT_EQ(cell->textRectForFrame(frame), QRectF(24, 3, 157, 21));
    EXPECT_EQ(f.field->textMargins().right(), 19);
}

TEST(SearchField, ProgressFillsItsShareOfTheWidth)
{
    Field f;
    CCSearchFieldCell* cell = f.field->searchCell();
    const QRectF frame(0, 0, 200, 21);
    // No maximum is set here, so 50 counts against the default of 100 and fills 100 of the 200
    // points: 24 for the left cap and 76 for the middle.
    f.field->setDoubleValue(50);
    CCSearchFieldCell::ProgressPieces p = cell->progressPieces(frame);
    EXPECT_EQ(p.left, QRectF(0, 0, 24, 21));
    EXPECT_EQ(p.middle, QRectF(24, 0, 76, 21));
    EXPECT_TRUE(p.right.isEmpty());
    f.field->setDoubleValue(100);
    p = cell->progressPieces(frame);
    // At the full width both caps are drawn: 24 + 152 + 24 = 200.
    EXPECT_EQ(p.middle, QRectF(24, 0, 152, 21));
    EXPECT_EQ(p.right, QRectF(176, 0, 24, 21));
    EXPECT_TRUE(p.stopVariant);
    // 10 percent is 20 points, less than the left cap, so the cap itself is cut to 20 and no
    // middle is left.
    f.field->setDoubleValue(10);
    p = cell->progressPieces(frame);
    EXPECT_EQ(p.left, QRectF(0, 0, 20, 21));
    EXPECT_TRUE(p.middle.isEmpty());
    f.field->setDoubleValue(0);
    EXPECT_TRUE(cell->progressPieces(frame).left.isEmpty());
}

TEST(SearchField, ChoosingInternetSetsThePlaceholderTheCheckAndSendsOnce)
{
    Field f;
    CCSearchFieldCell* cell = f.field->searchCell();
    EXPECT_EQ(f.field->emptyString(), QStringLiteral("Collection"));
    EXPECT_TRUE(cell->menuItem(0)->isChecked());
    cell->menuItem(1)->trigger();
    EXPECT_EQ(f.field->emptyString(), QStringLiteral("Internet"));
    EXPECT_FALSE(cell->menuItem(0)->isChecked());
    EXPECT_TRUE(cell->menuItem(1)->isChecked());
    EXPECT_EQ(f.actions, QStringList { QStringLiteral("searchInternet:") });
    // Choosing the item that is already checked sends nothing.
    cell->menuItem(1)->trigger();
    EXPECT_EQ(f.actions.size(), 1);
    cell->menuItem(0)->trigger();
    EXPECT_EQ(f.actions.last(), QStringLiteral("searchText:"));
    // Return sends the field's action.
    f.field->setFocus();
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.actions.size(), 3);
}

TEST(SearchField, TheMenuZoneAndTheStopZone)
{
    Field f;
    // The menu zone reaches up to and including x = 24. The menu opens on the press without
    // blocking it.
    f.press(24);
    EXPECT_TRUE(f.field->searchCell()->menu()->isVisible());
    // Closed by hand, so that the check after the next press can see only a newly opened menu.
    f.field->searchCell()->menu()->hide();
    f.release(24);
    f.press(25);
    EXPECT_FALSE(f.field->searchCell()->menu()->isVisible());
    f.release(25);
    // The stop zone is the last 17 points: 200 - 17 = 183 is its first pixel.
    f.press(182);
    EXPECT_FALSE(f.field->searchCell()->clearButtonPressed());
    f.release(182);
    f.press(183);
    EXPECT_TRUE(f.field->searchCell()->clearButtonPressed());
    f.release(183);
    EXPECT_FALSE(f.field->searchCell()->clearButtonPressed());
    // Idle, the stop button sends nothing.
    EXPECT_EQ(f.stops, 0);
}

TEST(SearchField, ReleasingOnTheStopButtonStopsOnceAndDraggingOutDoesNot)
{
    Field f;
    f.field->setDoubleValue(37);
    f.press(190);
    f.drag(100);
    // Leaving the button lets it up, so the release outside neither stops the search nor changes
    // the value.
    EXPECT_FALSE(f.field->searchCell()->clearButtonPressed());
    f.release(100);
    EXPECT_EQ(f.stops, 0);
    EXPECT_EQ(f.field->doubleValue(), 37);

    f.press(190);
    f.drag(100);
    // Coming back presses it again, because the press began on the button.
    f.drag(195);
    EXPECT_TRUE(f.field->searchCell()->clearButtonPressed());
    f.release(195);
    EXPECT_EQ(f.stops, 1);
    // The stop action here only counts, so the field itself sets the value back to 0 and then
    // starts editing.
    EXPECT_EQ(f.field->doubleValue(), 0);
    EXPECT_FALSE(f.field->searchCell()->clearButtonPressed());
    EXPECT_TRUE(f.field->isEditing());
}

TEST(SearchField, WhileSearchingTheFocusStartsNoEditing)
{
    Field f;
    f.field->setDoubleValue(37);
    f.field->setFocus();
    EXPECT_TRUE(f.field->hasFocus());
    EXPECT_FALSE(f.field->isEditing());
    QTest::keyClicks(f.field, QStringLiteral("abc"));
    // The field has the focus, yet typed keys are dropped while the search runs.
    EXPECT_EQ(f.field->text(), QString());
    // Progress is not drawn while focused, again after the focus left.
    EXPECT_FALSE(f.field->searchCell()->drawsProgress());
    f.other->setFocus();
    EXPECT_TRUE(f.field->searchCell()->drawsProgress());
    // Idle, the focus edits.
    f.field->setDoubleValue(0);
    // The focus was on the other field, so it arrives anew, now with the value at 0.
    f.field->setFocus();
    EXPECT_TRUE(f.field->isEditing());
    QTest::keyClicks(f.field, QStringLiteral("abc"));
    EXPECT_EQ(f.field->text(), QStringLiteral("abc"));
    EXPECT_EQ(f.field->searchCell()->textLength(), 3u);
}

TEST(SearchField, ThePlaceholderOnlyOverAnEmptyFieldNotBeingEdited)
{
    Field f;
    CCSearchFieldCell* cell = f.field->searchCell();
    EXPECT_TRUE(cell->drawsPlaceholder());
    f.field->setFocus();
    EXPECT_FALSE(cell->drawsPlaceholder()) << "being edited in the key window";
    QTest::keyClicks(f.field, QStringLiteral("x"));
    f.other->setFocus();
    EXPECT_FALSE(cell->drawsPlaceholder()) << "the field holds text";
    f.field->clear();
    EXPECT_TRUE(cell->drawsPlaceholder());
    // Now nothing has the focus, and the placeholder stays away although the field is empty.
    f.other->clearFocus();
    EXPECT_FALSE(cell->drawsPlaceholder()) << "no view has the focus";
}
