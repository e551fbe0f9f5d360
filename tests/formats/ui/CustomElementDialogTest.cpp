// The custom element dialog over the shared custom element list, driven by
// clicks and typing under the offscreen platform: names of new elements,
// defaults, kind and unit switches, linked limits, removal, OK and Cancel,
// the preview and the table's icons in pixels.
#include "FormatsTestResources.h"
#include "formats/CCDCustomElementList.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDSizePresets.h"
#include "formats/FormatsEnvironment.h"
#include "formats/ui/CCDCustomElementController.h"
#include "formats/ui/CCDCustomElementEditor.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "platform/NotificationCenter.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Points in one millimetre. The fields show millimetres while elements hold points, so the tests
// multiply by this before comparing: 120 mm is 120 * 72 / 25.4 = 340.1575 points.
constexpr double MM = kPointsPerMillimetre;

// A clean start: no user settings, an empty list, the dialog reloaded.
class CustomElementDialog : public ::testing::Test {
protected:
    // The controller, the list and the presets are shared between tests, so leftovers must go in
    // this order. The settings and presets are cleared first, because btnCancel() at the end makes
    // the dialog read the list again and must find nothing stored.
    void SetUp() override
    {
        CleanUserSettings::clean();
        CCDSizePresets::releaseSizePresets();
        list()->remove();
        c = CCDCustomElementController::sharedCustomElementController();
        c->btnCancel();
    }
    // The dialog lets go of its edits before the list is emptied. The settings are wiped last, so
    // that nothing done in the steps before can reach the next test.
    void TearDown() override
    {
        c->btnCancel();
        list()->remove();
        CCDSizePresets::releaseSizePresets();
        CleanUserSettings::clean();
    }
    static CCDCustomElementList* list() { return CCDCustomElementList::getShared(); }
    // Returns a shared pointer, so a test can keep one element and watch it change through clicks
    // and kind switches.
    std::shared_ptr<CCDCustomElement> element(int i) const { return list()->elementAtIndex(i); }

    // Types a value into a field and presses Return, as a user does.
    static void type(QDoubleSpinBox* field, double value)
    {
        // The keystrokes go to the line edit inside the spin box, where the box checks the text as
        // it is typed.
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        field->setFocus();
        // The old text is selected so that the first digit replaces it. Without this, "80" would
        // be typed into the text already there.
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(value));
        // Return ends the edit. Text that is still incomplete or below the minimum is then settled
        // by the spin box, which is how a value can be refused.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Runs the dialog window-modal on a shown window with the steps.
    int run(const std::function<void()>& steps)
    {
        QMainWindow window;
        window.resize(700, 520);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Queued before runOnWindow(), because that call does not return until the dialog is
        // closed. The steps run from the event loop inside it, and the captured references stay
        // valid since this frame is still waiting there.
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(c->window()->windowModality(), Qt::WindowModal);
            EXPECT_EQ(c->window()->parentWidget(), &window);
            steps();
            // Steps that leave the dialog open, for instance after a failed assertion in them,
            // would otherwise keep runOnWindow() waiting for ever.
            if (c->window()->isVisible())
                c->btnCancel();
        });
        // The code tells how the dialog ended: the tests below get 2 after OK and 0 after Cancel.
        const int code = c->runOnWindow(&window);
        // A QWidget deletes its children, and the window is a local that dies at the end of this
        // function. The shared dialog must have been detached by now or it would be deleted too.
        EXPECT_EQ(c->window()->parentWidget(), nullptr) << "the window may go, the dialog stays";
        return code;
    }

    // The shared controller, not owned by the fixture. SetUp() fetches it, so it is null before
    // that.
    CCDCustomElementController* c = nullptr;
};

// The element names in list order, so one comparison checks count, order and text together.
QStringList names()
{
    QStringList n;
    for (const auto& e : CCDCustomElementList::getShared()->array())
        n << e->name();
    return n;
}

} // namespace

TEST_F(CustomElementDialog, NewElementsAreNamedAfterTheHighestNumber)
{
    // With an empty list, preparing the dialog adds a first element by itself. The other tests
    // rely on this to have element 0.
    c->prepareToRun("");
    EXPECT_EQ(names(), QStringList({ "Untitled Element" }));
    // Renamed in the table: any name, taken or not, is accepted.
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    // Column 1 of the table holds the name. Setting the item's text runs the same change handling
    // as an edit in the cell.
    c->tableView()->item(1, 1)->setText("Untitled Element 3");
    EXPECT_EQ(element(1)->name(), "Untitled Element 3");
    // No row is selected, so the next element goes to the end and gets index 2.
    c->selectRow(-1);
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    // The number is the highest one in use plus one. Gaps are not filled: with "Untitled Element"
    // and "Untitled Element 3" the next is 4, not 1 or 2.
    EXPECT_EQ(element(2)->name(), "Untitled Element 4");

    // The other order gives the same.
    c->btnCancel();
    // Put straight into the list, past the dialog. The highest number now comes first, so looking
    // at the last name alone would give a wrong result.
    list()->insertElement(CCDCustomElement::elementWithName("Untitled Element 3"), 0);
    list()->insertElement(CCDCustomElement::elementWithName("Untitled Element"), 1);
    c->selectRow(-1);
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    EXPECT_EQ(names(), QStringList({ "Untitled Element 3", "Untitled Element", "Untitled Element 4" }));
    EXPECT_EQ(c->selectedDesignIndex(), 2);
    c->tableView()->item(2, 1)->setText("Untitled Element");
    EXPECT_EQ(element(2)->name(), "Untitled Element") << "a repeated name is accepted";
}

TEST_F(CustomElementDialog, ANewElementIsADiscThatBecomesASquareCard)
{
    c->prepareToRun("");
    ASSERT_EQ(list()->count(), 1);
    // Held through both kind switches: it is the same object that changes from disc to card and
    // back, not a replacement.
    const auto disc = element(0);
    EXPECT_FALSE(disc->isRectangular());
    EXPECT_EQ(c->tabView()->currentIndex(), 1);
    EXPECT_TRUE(c->circularButton()->isChecked());
    EXPECT_DOUBLE_EQ(c->fieldOuterDiameterCirc()->value(), 120);
    EXPECT_DOUBLE_EQ(c->fieldInnerDiameter()->value(), 37);
    EXPECT_NEAR(disc->outerDiameter(), 340.1575, 1e-4);
    EXPECT_NEAR(disc->innerDiameter(), 104.8819, 1e-4);
    // On a disc the hole and the inner diameter are one value, while a card starts with no hole,
    // as checked further down.
    EXPECT_EQ(disc->holeDiameter(), disc->innerDiameter());
    EXPECT_EQ(disc->units(), 0);

    QTest::mouseClick(c->rectangularButton(), Qt::LeftButton);
    EXPECT_TRUE(disc->isRectangular());
    EXPECT_EQ(c->tabView()->currentIndex(), 0);
    // The card starts with its own default of 121 mm a side and does not take over the disc's 120.
    EXPECT_DOUBLE_EQ(c->fieldWidth()->value(), 121);
    EXPECT_DOUBLE_EQ(c->fieldHeight()->value(), 121);
    EXPECT_NEAR(disc->width(), 121 * MM, 1e-4);
    EXPECT_NEAR(disc->height(), 121 * MM, 1e-4);
    EXPECT_EQ(disc->holeDiameter(), 0);
    EXPECT_EQ(disc->cornerRadius(), 0);
    // While the element is rectangular its outer diameter reads as 0. The circle's size is still
    // kept, since it returns after the switch back.
    EXPECT_EQ(disc->outerDiameter(), 0);

    // And back: the circle keeps what it had.
    QTest::mouseClick(c->circularButton(), Qt::LeftButton);
    EXPECT_FALSE(disc->isRectangular());
    EXPECT_NEAR(disc->outerDiameter(), 340.1575, 1e-4);
}

TEST_F(CustomElementDialog, HoleAndRadiusFollowTheShorterSide)
{
    c->prepareToRun("");
    QTest::mouseClick(c->rectangularButton(), Qt::LeftButton);
    const auto card = element(0);
    // On the 121 mm square the limit is half the shorter side, 60.5 mm, so 20 is accepted.
    type(c->fieldHoleDiameterRect(), 20);
    EXPECT_NEAR(card->holeDiameter(), 20 * MM, 1e-4);
    type(c->fieldWidth(), 50);
    // The shorter side is now 50, which allows up to 25, so the 20 mm hole stays as it is.
    EXPECT_NEAR(card->holeDiameter(), 20 * MM, 1e-4);
    type(c->fieldHeight(), 30);
    EXPECT_NEAR(card->height(), 30 * MM, 1e-4);
    // Half of the shorter side, 30 / 2 = 15, now limits both the hole and the corner radius. The
    // 20 mm hole no longer fits and is pulled down to 15 in the field and in the element.
    EXPECT_DOUBLE_EQ(c->fieldHoleDiameterRect()->maximum(), 15);
    EXPECT_DOUBLE_EQ(c->fieldCornerRadius()->maximum(), 15);
    EXPECT_DOUBLE_EQ(c->fieldHoleDiameterRect()->value(), 15);
    EXPECT_NEAR(card->holeDiameter(), 15 * MM, 1e-4);
    EXPECT_NEAR(card->innerDiameter(), 15 * MM, 1e-4);
    // A value beyond a limit cannot be typed: "40" stops at "4".
    type(c->fieldCornerRadius(), 40);
    EXPECT_DOUBLE_EQ(c->fieldCornerRadius()->value(), 4);
    // The width's minimum is 10 mm, and "5" could still be the start of a longer number, so it can
    // be typed. Return finds it incomplete and brings back 50.
    type(c->fieldWidth(), 5);
    EXPECT_DOUBLE_EQ(c->fieldWidth()->value(), 50) << "below the width minimum: not taken";
    EXPECT_NEAR(card->width(), 50 * MM, 1e-4);
    // Steppers stop at the limit.
    type(c->fieldCornerRadius(), 15);
    QTest::keyClick(c->fieldCornerRadius(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(c->fieldCornerRadius()->value(), 15);
    // One step is 1 mm, so going down from the limit gives 14, and the element follows the stepper
    // without Return.
    QTest::keyClick(c->fieldCornerRadius(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(c->fieldCornerRadius()->value(), 14);
    EXPECT_NEAR(card->cornerRadius(), 14 * MM, 1e-4);
}

TEST_F(CustomElementDialog, InchesChangeTheDisplayNotThePoints)
{
    c->prepareToRun("");
    const auto disc = element(0);
    // Kept for an exact comparison. The inch field shows 4.72 for 4.7244, so writing the rounded
    // display back into the element would change the points.
    const double outer = disc->outerDiameter();
    c->units()->setFocus();
    QTest::keyClick(c->units(), Qt::Key_Down);
    EXPECT_EQ(c->units()->currentIndex(), 1);
    EXPECT_EQ(disc->units(), 1);
    EXPECT_NEAR(c->fieldOuterDiameterCirc()->value(), 4.72, 0.005);
    EXPECT_EQ(disc->outerDiameter(), outer) << "the points stay";
    // The limits are converted and rounded to the field's two decimals: 10 mm is 0.3937 in, shown
    // as 0.39.
    EXPECT_DOUBLE_EQ(c->fieldWidth()->minimum(), 0.39);
    EXPECT_DOUBLE_EQ(c->fieldOuterDiameterCirc()->minimum(), 0.39);
    EXPECT_DOUBLE_EQ(c->fieldInnerDiameter()->minimum(), 0.20);
    type(c->fieldOuterDiameterCirc(), 4);
    // Typed inches are stored as points, 4 * 72 = 288, and back in millimetres the same size shows
    // as 4 * 25.4 = 101.6.
    EXPECT_NEAR(disc->outerDiameter(), 288, 1e-6);
    QTest::keyClick(c->units(), Qt::Key_Up);
    EXPECT_EQ(disc->units(), 0);
    EXPECT_NEAR(c->fieldOuterDiameterCirc()->value(), 101.6, 0.001);
    EXPECT_DOUBLE_EQ(c->fieldWidth()->minimum(), 10);
}

TEST_F(CustomElementDialog, RemovingSelectsTheRowBeforeAndTheLastDisablesTheControls)
{
    c->prepareToRun("");
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    ASSERT_EQ(list()->count(), 3);
    c->selectRow(2);
    QTest::mouseClick(c->removeButton(), Qt::LeftButton);
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(c->selectedDesignIndex(), 1);
    c->selectRow(0);
    QTest::mouseClick(c->removeButton(), Qt::LeftButton);
    // Row 0 has no row before it, so the selection stays at 0 and moves to the element that took
    // its place.
    EXPECT_EQ(c->selectedDesignIndex(), 0);
    EXPECT_TRUE(c->fieldOuterDiameterCirc()->isEnabled());
    QTest::mouseClick(c->removeButton(), Qt::LeftButton);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(c->selectedDesignIndex(), -1);
    // The controls have different classes, and the list of base pointers lets one loop check them
    // all. The class name in the message tells which one failed.
    for (QWidget* control : std::initializer_list<QWidget*> { c->fieldWidth(), c->fieldOuterDiameterCirc(),
             c->fieldInnerDiameter(), c->removeButton(), c->units(), c->rectangularButton(), c->circularButton() })
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    // With no element to show, the dialog falls back to the rectangular kind, although a new
    // element starts as a disc.
    EXPECT_TRUE(c->rectangularButton()->isChecked());
    EXPECT_TRUE(c->preview()->isEmpty());
}

TEST_F(CustomElementDialog, OkStoresRebuildsAndTellsTheOthers)
{
    int posted = 0;
    // Starts as a valid string, so the check for an invalid object passes only if the observer
    // really received a notification without one.
    QVariant object = QStringLiteral("unset");
    // The notification is matched by its text, so the name must be spelled exactly as it is
    // posted.
    const auto token = NotificationCenter::defaultCenter().observe(
        "Custom Desing List Changed", {}, [&](const Notification& n) {
            ++posted;
            object = n.object;
        });
    c->prepareToRun("");
    const int code = run([&] {
        QTest::mouseClick(c->rectangularButton(), Qt::LeftButton);
        type(c->fieldWidth(), 85);
        type(c->fieldHeight(), 55);
        QTest::mouseClick(c->okButton(), Qt::LeftButton);
    });
    // The observer holds references to locals of this test and must be gone before they are.
    NotificationCenter::defaultCenter().remove(token);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(object.isValid()) << "no object";
    const QVariantList stored = formatsPreference("CustomDesignElementList").toList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).toMap().value("Name").toString(), "Untitled Element");
    // OK also rebuilds the formats made from the list, so the new card is available at once, with
    // the element's name as its id.
    const auto& formats = CCDDesignElementFormat::customDesignElementFormats();
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats.at(0)->getDesignType(), dtCustomElement);
    EXPECT_EQ(formats.at(0)->getID(), "Untitled Element");
    EXPECT_NEAR(formats.at(0)->getWidth(), 85 * MM, 1e-4);
}

TEST_F(CustomElementDialog, CancelReadsTheListAgain)
{
    c->prepareToRun("");
    // Stores the list with its one element outside a run. Cancel below then has something to read
    // back, and the added second element is dropped.
    c->btnOk();
    const int code = run([&] {
        QTest::mouseClick(c->addButton(), Qt::LeftButton);
        type(c->fieldOuterDiameterCirc(), 80);
        QTest::mouseClick(c->cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(names(), QStringList({ "Untitled Element" }));
    EXPECT_EQ(c->tableView()->rowCount(), 1);

    // Once the user presets were read, the list reads nothing: Cancel
    // empties it.
    CCDSizePresets::userSizePresets();
    c->prepareToRun("");
    EXPECT_EQ(run([&] { QTest::mouseClick(c->cancelButton(), Qt::LeftButton); }), 0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(c->tableView()->rowCount(), 0);
}

TEST_F(CustomElementDialog, ElementsMadeAfterThePresetsLiveOnAsPresets)
{
    // Asking for the presets before an element exists is the point of this test: from then on the
    // list reads nothing, and elements survive as presets instead.
    ASSERT_TRUE(CCDSizePresets::userSizePresets().isEmpty());
    c->prepareToRun("");
    EXPECT_EQ(run([&] {
        type(c->fieldOuterDiameterCirc(), 80);
        QTest::mouseClick(c->okButton(), Qt::LeftButton);
    }),
        2);
    // The second run changes the inner diameter alone. The presets must then hold both 80 and 22,
    // which shows that they were updated in place.
    c->prepareToRun("Untitled Element");
    EXPECT_EQ(run([&] {
        type(c->fieldInnerDiameter(), 22);
        QTest::mouseClick(c->okButton(), Qt::LeftButton);
    }),
        2);
    // A restart: the list reads nothing, the presets keep the element.
    CCDSizePresets::releaseSizePresets();
    // Loading after the release stands in for a program start. The empty list proves that what
    // follows comes from the presets.
    list()->load();
    EXPECT_EQ(list()->count(), 0);
    const CCDSizePresets::List& users = CCDSizePresets::userSizePresets();
    // One preset of the disc kind and one of the custom-element kind, each
    // replaced, not repeated.
    ASSERT_EQ(users.size(), 2) << "replaced, not repeated";
    EXPECT_EQ(users.at(0)->getName(), "Untitled Element");
    EXPECT_EQ(users.at(0)->getDesignType(), dtMireltorDisc);
    EXPECT_NEAR(users.at(0)->getOuterDiameter(), 80 * MM, 1e-3);
    EXPECT_NEAR(users.at(0)->getInnerDiameter(), 22 * MM, 1e-3);
    EXPECT_EQ(users.at(1)->getName(), "Untitled Element");
    EXPECT_EQ(users.at(1)->getDesignType(), dtCustomElement);
    // The custom element is offered again after the restart.
    CCDDesignElementFormat::loadCustomDesignElementFormats();
    // The formats are rebuilt while the list is empty, so this entry can come only from the preset
    // of the custom-element kind.
    const auto& custom = CCDDesignElementFormat::customDesignElementFormats();
    ASSERT_EQ(custom.size(), 1);
    EXPECT_EQ(custom.at(0)->getID(), "Untitled Element");
    EXPECT_NEAR(custom.at(0)->getOuterDiameter(), 80 * MM, 1e-3);
}

TEST_F(CustomElementDialog, PreviewAndIconsShowTheOutline)
{
    c->prepareToRun("");
    c->preview()->resize(200, 200);
    QImage shown = c->preview()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    const QPoint centre(shown.width() / 2, shown.height() / 2);
    // A disc of 120 with a hole of 37 fills three quarters of the view.
    EXPECT_LT(qRed(shown.pixel(centre)), 100) << "the hole shows the ground";
    // The disc is 150 pixels wide in the 200 pixel view, so its radius is 75 and the hole's is 75
    // * 37 / 120, about 23. A point 60 above the centre lies between them.
    EXPECT_EQ(qRed(shown.pixel(centre.x(), centre.y() - 60)), 255) << "the ring";
    EXPECT_LT(qRed(shown.pixel(centre.x(), 5)), 100) << "beyond the outline";
    EXPECT_LT(qRed(shown.pixel(8, 8)), 100);

    const QImage icon = CCDCustomElementEditor::elementIcon(*element(0), 20, Qt::gray);
    ASSERT_EQ(icon.size(), QSize(20, 20));
    // In the 20 pixel icon the outer radius is about 10 and the hole's about 3. This pixel is 8
    // from the centre and so on the ring.
    EXPECT_EQ(qAlpha(icon.pixel(10, 2)), 255) << "the ring";
    EXPECT_EQ(qRed(icon.pixel(10, 2)), qRed(QColor(Qt::gray).rgb()));
    EXPECT_EQ(qAlpha(icon.pixel(10, 10)), 0) << "the hole";
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "outside the circle";
    EXPECT_FALSE(c->tableView()->item(0, 0)->icon().isNull());

    // A wide card: its icon is as wide as the icon, centred in height.
    QTest::mouseClick(c->rectangularButton(), Qt::LeftButton);
    type(c->fieldHeight(), 60);
    const QImage card = CCDCustomElementEditor::elementIcon(*element(0), 20, Qt::gray);
    // The 121 by 60 card scales to 20 by about 10 pixels and fills roughly rows 5 to 15. Row 10 is
    // covered almost to the side, and row 2 stays transparent.
    EXPECT_EQ(qAlpha(card.pixel(1, 10)), 255);
    EXPECT_EQ(qAlpha(card.pixel(10, 2)), 0);
    shown = c->preview()->grab().toImage();
    EXPECT_EQ(qRed(shown.pixel(centre)), 255);
    // In the preview the card is 150 pixels wide and about 74 high, from row 63 to 137, so row 30
    // shows the ground.
    EXPECT_LT(qRed(shown.pixel(centre.x(), 30)), 100);

    // A null element empties the preview, which must still draw without one.
    c->preview()->replaceCustomElementParameters(nullptr);
    const QImage empty = c->preview()->grab().toImage();
    EXPECT_NEAR(qRed(empty.pixel(centre)), 128, 2) << "plain grey when empty";
}
