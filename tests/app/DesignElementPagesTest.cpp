// Design elements from the document window as a user reaches them: the add
// pull-down and the Design Elements menu (add, change, duplicate, a disc),
// the page strip and the remove button, the layout choice on the paper
// panel and the Custom tab, the free-area check of a DiscT@2 label on a
// simulated Labelflash drive, and the gallery buttons' names and
// generated picture.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/ShellWindowTest.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDDocumentSubView.h"
#include "canvas/CCDPropertiesController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/FormatsEnvironment.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"
#include "platform/CommandRouter.h"
#include "platform/NotificationCenter.h"
#include "print/CCDLabelFlashIODriver.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CLlsp.h"
#include "support/SimulatedDrive.h"
#include "support/TestSupport.h"
#include "widgets/CCDPageToolbarCell.h"
#include "widgets/CCDPagesRadioMode.h"
#include "widgets/CCDTabButton.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Exercises the adding, changing, duplicating and removing of design elements through the window's
// menus, strip, buttons and paper panel, and checks the document's element count, kinds and undo
// names. Commands are told apart by the "tag" property of the item that sends them: a positive tag
// is an element kind, a negative one a special action. Steps for the paper panel are queued before
// the command that opens it, because that command blocks. Alerts are answered and recorded by the
// scripted prompter. Shared state, such as custom formats, recent papers and the burn flag, is
// reset by the fixture.
class DesignElementPagesTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        // Removing the file before the load gives an empty custom list, so that row 0 of the
        // Custom tab is the layout a test adds.
        QFile::remove(formatsUserSettingsPath());
        CCDPaperFormats::loadCustomFormats();
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
        // A fatal failure inside the helper would leave only the helper; the macro makes SetUp
        // stop too, before the window is used.
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
        canvas = dynamic_cast<CCDDocView*>(window->canvasArea().canvas());
        ASSERT_TRUE(canvas);
    }
    void TearDown() override
    {
        rejectShownDialogs();
        // The flag lives in a shared controller. A test that stops halfway could leave it set, and
        // later label checks would then report a busy device.
        CCDLabelFlashPrinting::sharedLableFlashController().setProgressLaunching(false);
        shell.reset();
        CAEnvironment::setPaperFormatLookup(nullptr);
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        CCDPaperRecentList::shared().load();
        ShellWindowTest::TearDown();
        QFile::remove(formatsUserSettingsPath());
        CCDPaperFormats::loadCustomFormats();
    }

    // The item of a menu (or of its submenus) with the tag.
    static QAction* item(QMenu* menu, int tag)
    {
        // Searches depth first. An entry that opens a submenu is searched but not itself returned,
        // even if it has the tag. A missing property reads as 0, so tag 0 could match an untagged
        // item. Returns null when nothing matches.
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inside = item(action->menu(), tag))
                    return inside;
            } else if (!action->isSeparator() && action->property("tag").toInt() == tag) {
                return action;
            }
        }
        return nullptr;
    }
    QMenu* menuBarSubmenu(const char* name) const
    {
        // Searches the window's descendants by object name and gives null when there is no such
        // menu, so callers assert on it.
        return window->findChild<QMenu*>(QString::fromLatin1(name));
    }
    // Chooses the kind in the add pull-down.
    void addFromPullDown(int tag)
    {
        // The menu is searched anew on each call, because its actions are replaced when the list
        // of custom elements changes.
        QAction* chosen = item(window->pagesPopup()->menu(), tag);
        ASSERT_TRUE(chosen) << tag;
        chosen->trigger();
    }
    // Sends a page command with a sender of the tag, as a menu item does.
    void pageCommand(const char* id, int tag)
    {
        // The sender lives on the stack, so it is valid only until performCommand() returns.
        QObject sender;
        sender.setProperty("tag", tag);
        window->performCommand(QString::fromLatin1(id), &sender);
    }
    // The index must be that of an existing element, as the result is used without a null check.
    int kindOf(int index) const { return int(document->designByIndex(index)->getDocumentType()); }
    // While the paper panel runs: the steps, then its end.
    void onPaperPanel(std::function<void(CCDPaperSelectionController*)> steps)
    {
        // The steps are copied into the timer's function, since this parameter is gone by the time
        // the timer fires. Locals that the steps capture by reference must live until then, which
        // holds while the test waits in the panel's run.
        QTimer::singleShot(0, [steps] {
            CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
            steps(panel);
            // Steps that do not press a closing button would leave the run going and the test
            // hanging, so a panel still open is cancelled.
            if (panel->window()->isVisible())
                panel->btnCancel();
        });
    }

    CCDDocView* canvas = nullptr;
    // Answers are indexes into the alert's buttons: 0 for "Yes|No" means Yes. Titles, messages and
    // buttons add up over a test until they are cleared.
    ScriptedPrompter prompter;
};

// A filled box on the current element's foreground.
void box(CCDDocument* document, double x, double y)
{
    CFTCDDocument* element = document->ftDocument();
    // The shape is not deleted here: AddObject() below hands it to the element.
    auto* shape = new CFTFilledBasicShape(x, y, 20, 20, element->getDefComponentBox());
    shape->SetFilled(true);
    element->AddObject(shape, 0, false, false, 0, nullptr);
}

// A table of contents of one track whose lead-out starts at the address.
QByteArray tableOfContents(uint32_t leadOut, int lastTrack = 1)
{
    // A header of 4 bytes and two descriptors of 8 bytes, 20 in all. The length field leaves out
    // its own two bytes, so it holds 18.
    QByteArray toc(4 + 16, '\0');
    toc[1] = char(toc.size() - 2);
    toc[2] = 1;
    // A number above 1 announces more tracks than the descriptors that follow; the "no radius"
    // case uses that.
    toc[3] = char(lastTrack);
    for (int i = 0; i < 4; ++i)
        toc[16 + i] = char(leadOut >> (24 - 8 * i));
    return toc;
}

// The lead-out address whose free area ends at the radius (mm).
uint32_t leadOutForRadius(double radius, int profile)
{
    // Inverts freeAreaRadius() by trying addresses in steps of 50, up to 48,000 of them. The
    // tolerance is so small that the radius must be hit almost exactly. A result of 0 means that
    // none was found, so callers must check for it.
    for (uint32_t address = 0; address < 2400000; address += 50)
        if (std::abs(CCDLabelFlashIODriver::freeAreaRadius(address, profile) - radius) < 1e-9)
            return address;
    return 0;
}

} // namespace

TEST_F(DesignElementPagesTest, ThePullDownAndTheMenuBarAddChangeAndDuplicate)
{
    // The pull-down: the kinds, then duplicate and from a layout.
    QMenu* pullDown = window->pagesPopup()->menu();
    ASSERT_TRUE(pullDown);
    EXPECT_EQ(pullDown->actions().last()->property("tag").toInt(), -2);
    EXPECT_TRUE(item(pullDown, -3));
    EXPECT_TRUE(item(pullDown, 39));
    // A document keeps at least one element, so with just one there is nothing to remove.
    EXPECT_FALSE(window->pageRemove()->isEnabled());

    // A cover from the pull-down: appended, current, in the strip.
    addFromPullDown(4);
    // The new document already has one element, so the first addition makes two and the new one
    // has index 1.
    ASSERT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    EXPECT_EQ(kindOf(1), 4);
    EXPECT_EQ(document->undoManager().undoActionName(), "INSERT_DESIGN_ELEMENT");
    EXPECT_EQ(window->pagesMatrix()->visibleCells().size(), 2);
    EXPECT_TRUE(window->pagesMatrix()->visibleCells().value(1)->isChecked());
    EXPECT_TRUE(window->pageRemove()->isEnabled());

    // The menu bar's Add submenu (351) reaches the same action.
    QMenu* add = menuBarSubmenu("addPageMenu");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->property("tag").toInt(), 351);
    QAction* tray = item(add, 5);
    ASSERT_TRUE(tray);
    tray->trigger();
    ASSERT_EQ(document->designElementsCount(), 3);
    EXPECT_EQ(kindOf(2), 5);

    // Duplicate (-3) and a disc (-4).
    box(document, 10, 10);
    // The tray was given a box just before, so that the copy can be told from a fresh, empty tray.
    addFromPullDown(-3);
    ASSERT_EQ(document->designElementsCount(), 4);
    EXPECT_EQ(kindOf(3), 5);
    // The duplicate is now the current element; its foreground holds the one copied box.
    EXPECT_EQ(document->ftDocument()->GetComponentsPtr(0, false, false, 0)->size(), 1u);
    EXPECT_EQ(document->undoManager().undoActionName(), "INSERT_DESIGN_ELEMENT");
    pageCommand("addPage:", -4);
    ASSERT_EQ(document->designElementsCount(), 5);
    EXPECT_EQ(kindOf(4), 3);

    // Change (352): a disc to a disc stays; a disc to a cover changes.
    QMenu* change = menuBarSubmenu("changePageMenu");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->property("tag").toInt(), 352);
    // Both the number and the name of the undo steps are kept: the name alone could not show a
    // second step of the same name.
    const int steps = int(document->undoManager().undoActionCount());
    const QString lastStep = document->undoManager().undoActionName();
    // The current element is already a disc, so this must leave the kind as it is and record no
    // undo step.
    item(change, 3)->trigger();
    EXPECT_EQ(kindOf(4), 3);
    EXPECT_EQ(document->undoManager().undoActionName(), lastStep);
    EXPECT_EQ(int(document->undoManager().undoActionCount()), steps);
    item(change, 4)->trigger();
    EXPECT_EQ(kindOf(4), 4);
    EXPECT_EQ(document->undoManager().undoActionName(), "CHANGE_DESIGN_ELEMENT");
    // The same kind again goes back to its standard format.
    canvas->changeDocumentWidth(333);
    // The width was just set to 333. Choosing cover on a cover must not be ignored, as it was for
    // the disc, but must bring back the standard width.
    item(change, 4)->trigger();
    EXPECT_NEAR(document->ftDocument()->getDocumentSizeX(), CCDDesignElementFormat::designElementFormat(4)->getWidth(),
        1e-9);

    // A rebuilt list of custom elements rebuilds the pull-down.
    const QList<QAction*> before = pullDown->actions();
    // The name is matched as text, so it has to be spelled exactly as the listeners have it.
    NotificationCenter::defaultCenter().post(QStringLiteral("Custom Desing List Changed"));
    EXPECT_EQ(pullDown->actions().size(), before.size());
    // The same number of entries but another first action shows that the menu was rebuilt. The old
    // pointers are only compared, since the actions behind them may be gone.
    EXPECT_NE(pullDown->actions().first(), before.first());
}

TEST_F(DesignElementPagesTest, TheStripSwitchesAndTheRemoveButtonAsksFirst)
{
    // With the element the window starts with, this makes three, and the last one added is
    // current.
    addFromPullDown(4);
    addFromPullDown(5);
    // The layer tab: its right tab edits the background.
    CCDTabButton* tab = window->tabButton();
    // The tab has two halves; 5 pixels to the right of the middle falls on the background half.
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2 + 5, tab->height() / 2));
    ASSERT_TRUE(window->canvasArea().editBackgroundMode());
    EXPECT_TRUE(tab->editBackground());
    // Switching from the strip leaves background editing.
    window->pagesMatrix()->visibleCells().value(0)->click();
    EXPECT_EQ(document->currentDesignElementIndex(), 0);
    EXPECT_FALSE(window->canvasArea().editBackgroundMode());
    EXPECT_FALSE(window->tabButton()->editBackground());

    // The first of three, with a design: asked, then removed.
    box(document, 10, 10);
    // Taken before the removal, so that the check below can tell that the neighbour moved into the
    // place of the removed element.
    CFTCDDocument* second = document->designByIndex(1);
    // Index 0 picks "Yes" in the question that the click brings up.
    prompter.alertAnswers = { 0 };
    window->pageRemove()->click();
    ASSERT_EQ(prompter.alertTitles.size(), 1);
    EXPECT_EQ(prompter.alertButtons.value(0), "Yes|No");
    EXPECT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(document->ftDocument(), second);
    EXPECT_EQ(document->undoManager().undoActionName(), "DELETE_DESIGN_ELEMENT");
    EXPECT_EQ(window->pagesMatrix()->visibleCells().size(), 2);
    // The menu bar's remove item is there too.
    QAction* remove = CommandRouter::shared().action(QStringLiteral("deleteDesignElement:"));
    CommandRouter::shared().validateAction(remove);
    EXPECT_TRUE(remove->isEnabled());
    window->pageRemove()->click();
    EXPECT_EQ(document->designElementsCount(), 1) << "an empty element goes without a question";
    // Still the one alert from the first removal: the element removed now had no objects.
    EXPECT_EQ(prompter.alertTitles.size(), 1);
    // The action's state is renewed by validation, so it is validated again after the count has
    // dropped to one.
    CommandRouter::shared().validateAction(remove);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(window->pageRemove()->isEnabled());
}

TEST_F(DesignElementPagesTest, TheLayoutChoiceEndsInAChangeAnAddOrNothing)
{
    // The panel may open with a layout already selected, which is kept; otherwise the first
    // predefined row is taken, if there is one. Label 0 is then chosen in either case.
    auto chooseFirstLabel = [](CCDPaperSelectionController* panel) {
        if (!panel->getSelectedFormat() && panel->predefinedTableView()->rowCount() > 0)
            panel->predefinedTableView()->selectRow(0);
        panel->selectLabelAtIndex(0);
    };
    // Add from a layout: a new element of the label, with its paper.
    std::shared_ptr<CCDLabelFormat> label;
    QString paper;
    bool addShown = false;
    onPaperPanel([&](CCDPaperSelectionController* panel) {
        chooseFirstLabel(panel);
        label = panel->getSelectedLabel();
        paper = panel->getSelectedFormat() ? panel->getSelectedFormat()->idString() : QString();
        // Read while the panel is up, because a widget of a closed window no longer counts as
        // visible.
        addShown = panel->addButton()->isVisible() && !panel->replaceButton()->isVisible();
        panel->btnAdd();
    });
    addFromPullDown(-2);
    ASSERT_TRUE(label);
    EXPECT_TRUE(addShown);
    ASSERT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(kindOf(1), label->labelType());
    EXPECT_EQ(document->ftDocument()->getPaperFormatName().getData(), paper);
    EXPECT_EQ(document->undoManager().undoActionName(), "INSERT_DESIGN_ELEMENT");

    // From the change menu: Replace reshapes the current element…
    window->pagesMatrix()->visibleCells().value(0)->click();
    // Element 0 was made current just before, so Replace must reshape that one and leave the count
    // at two.
    onPaperPanel([&](CCDPaperSelectionController* panel) {
        chooseFirstLabel(panel);
        label = panel->getSelectedLabel();
        panel->btnReplace();
    });
    pageCommand("changePage:", -2);
    EXPECT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(kindOf(0), label->labelType());
    EXPECT_EQ(document->undoManager().undoActionName(), "CHANGE_DESIGN_ELEMENT");

    // …its Add adds one, and Cancel does nothing.
    onPaperPanel([&](CCDPaperSelectionController* panel) {
        chooseFirstLabel(panel);
        panel->btnAdd();
    });
    pageCommand("changePage:", -2);
    // Opened by the change command, yet ended with Add: the button decides, so the count goes from
    // two to three.
    EXPECT_EQ(document->designElementsCount(), 3);
    onPaperPanel([&](CCDPaperSelectionController* panel) { panel->btnCancel(); });
    addFromPullDown(-2);
    EXPECT_EQ(document->designElementsCount(), 3);

    // The inspector's "Change Layout..." asks the same panel to replace.
    auto* pane = dynamic_cast<CCDDocumentSubView*>(CCDPropertiesController::sharedPropertiesController().subView(0));
    ASSERT_TRUE(pane);
    // Ties the pane to this window's canvas, so that its button acts on the element shown there.
    pane->updateWithView(canvas);
    bool replaceShown = false;
    onPaperPanel([&](CCDPaperSelectionController* panel) {
        // Asked from the inspector, the panel offers Replace alone, the reverse of the add
        // pull-down.
        replaceShown = panel->replaceButton()->isVisible() && !panel->addButton()->isVisible();
        chooseFirstLabel(panel);
        panel->btnReplace();
    });
    pane->changeLayoutButton()->click();
    EXPECT_TRUE(replaceShown);
    EXPECT_EQ(document->designElementsCount(), 3);
    EXPECT_EQ(document->undoManager().undoActionName(), "CHANGE_DESIGN_ELEMENT");
}

TEST_F(DesignElementPagesTest, TheCustomPaperCommandAddsTheChosenLabelOfAUsersLayout)
{
    // A layout with a single cover of 200 × 100 points at (50, 60); the width is an easy number to
    // recognise in the new element.
    auto layout = std::make_shared<CCDPaperFormat>();
    layout->setId(QStringLiteral("My Labels"));
    layout->setManufacturer(QStringLiteral("Custom"));
    layout->setPaperSize(pstLetter);
    auto cover = std::make_shared<CCDLabelFormat>();
    cover->setLabelType(4);
    cover->setX(50);
    cover->setY(60);
    cover->setWidth(200);
    cover->setHeight(100);
    layout->addLabel(cover);
    // The layout must be in the shared list before the command opens the panel, as the Custom tab
    // lists it from there.
    ASSERT_TRUE(CCDPaperFormats::addCustomPaperFormat(layout));

    QAction* command = CommandRouter::shared().action(QStringLiteral("customPaperDialog:"));
    CommandRouter::shared().validateAction(command);
    ASSERT_TRUE(command->isEnabled());
    // Starts at a value that is no tab, so the check fails if the queued steps did not run.
    int tab = -1;
    onPaperPanel([&](CCDPaperSelectionController* panel) {
        tab = panel->selectedTabIdentifier();
        panel->customPage()->tableView()->selectRow(0);
        panel->selectLabelAtIndex(0);
        panel->btnAdd();
    });
    command->trigger();
    EXPECT_EQ(tab, int(CCDPaperSelectionController::TabCustom));
    ASSERT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(kindOf(1), 4);
    // The element takes the width of the label, 200, and not the standard width of a cover.
    EXPECT_NEAR(document->ftDocument()->getDocumentSizeX(), 200.0, 1e-6);
    EXPECT_EQ(document->ftDocument()->getPaperFormatName().getData(), "My Labels");

    // Cancelled: nothing.
    onPaperPanel([](CCDPaperSelectionController* panel) { panel->btnCancel(); });
    // The same action opens the panel again; a cancelled run must leave the count at two.
    command->trigger();
    EXPECT_EQ(document->designElementsCount(), 2);
}

TEST_F(DesignElementPagesTest, ADiscT2LabelNeedsARecordedDiscWithRoomInTheDrive)
{
    // The texts are compared whole, so a change of wording, spacing or line breaks in the program
    // has to be made here too.
    const QString notReady = QStringLiteral(
        "The Labelflash device is not ready. Please check the following:\n\n- The device is switched on; \n\n- The "
        "device is not used by another task; \n\n- The data side of the disc is facing down.");
    const QString wrongDisc = QStringLiteral(
        "The Labelflash device was unable to burn the DiscT@2 label. Possible reasons:\n\n- Unsupported disc type "
        "(DVD+R/DVD-R required); \n\n- The disc inserted upside down. \n\n Make sure the disc is of correct type and "
        "the data (recordable) side is facing down.");
    const QString blank = QStringLiteral(
        "The Labelflash device was unable to burn the DiscT@2 label. Possible reasons:\n\n- The disc is blank; \n\n- "
        "The record session was not finalized. \n\n Record the disc prior to labeling, ensuring the session is "
        "finalized.");
    const QString full = QStringLiteral(
        "The Labelflash device was unable to burn the DiscT@2 label. Possible reason:\n\n- Disc is full, no blank "
        "drawing area. \n\n Make sure the disc is not recorded to its maximum capacity to allow space for drawing the "
        "label.");
    using Reply = SimulatedDrive::Reply;
    using Received = SimulatedDrive::Received;
    // One row of the table below: whether a drive exists, whether a burn is running, what the disc
    // reports, and the message expected. An empty answer function leaves the replies to the
    // simulated drive.
    struct Case {
        const char* name;
        bool drive;
        bool burning;
        int profile;
        QByteArray toc;
        std::function<std::optional<Reply>(const Received&)> answer;
        QString message;
    };
    // Makes a hook that fails one SCSI command, known by the first byte of its command block, with
    // sense key 2 and code 0x3A, "medium not present". Other commands give nullopt and so are left
    // to the simulated drive.
    const auto refuse = [](char opcode) {
        return [opcode](const Received& c) -> std::optional<Reply> {
            if (!c.cdb.isEmpty() && c.cdb.at(0) == opcode)
                return Reply::check(2, 0x3A, 0);
            return std::nullopt;
        };
    };
    // The rows follow the order of the checks, from a missing drive to a full disc. Refusing 0x43,
    // the read of the table of contents, gives the same message as a table that yields no radius.
    const Case cases[] = {
        { "no drive", false, false, 0x1B, tableOfContents(0), nullptr, notReady },
        { "a burn running", true, true, 0x1B, tableOfContents(0), nullptr, notReady },
        { "not ready", true, false, 0x1B, tableOfContents(0), refuse(0x00), notReady },
        { "a CD", true, false, 0x09, tableOfContents(0), nullptr, wrongDisc },
        { "no table of contents", true, false, 0x11, tableOfContents(0), refuse(0x43), blank },
        { "no radius", true, false, 0x11, tableOfContents(0, 5), nullptr, blank },
        { "full", true, false, 0x11, tableOfContents(2240000), nullptr, full },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no drive or received command carries over from the one
        // before.
        SimulatedDrives drives;
        SimulatedDrive* drive = nullptr;
        if (c.drive) {
            drive = &drives.add(QStringLiteral("sr0"));
            drive->profile = c.profile;
            drive->toc = c.toc;
            drive->answer = c.answer;
        }
        // Set just around the command and cleared right after it, so that the next case does not
        // start with a burn running.
        CCDLabelFlashPrinting::sharedLableFlashController().setProgressLaunching(c.burning);
        // The prompter keeps adding to its lists, while the checks below expect exactly one alert
        // for the case.
        prompter.alertTitles.clear();
        prompter.alertMessages.clear();
        prompter.alertButtons.clear();
        addFromPullDown(29);
        CCDLabelFlashPrinting::sharedLableFlashController().setProgressLaunching(false);
        EXPECT_EQ(prompter.alertMessages, QStringList({ c.message }));
        EXPECT_EQ(prompter.alertTitles, QStringList({ QString() }));
        EXPECT_EQ(prompter.alertButtons, QStringList({ "OK" }));
        EXPECT_EQ(document->designElementsCount(), 1);
        // The burning case has a drive, so the pointer is set here; in the case without a drive it
        // stays null and is not used.
        if (c.burning)
            EXPECT_TRUE(drive->received().empty()) << "a running burn keeps its drive to itself";
    }

    // Radius 40 mm: a DiscT@2 label with an 80-mm hole, after the
    // Labelflash drive's volume was unmounted.
    SimulatedDrives drives;
    SimulatedDrive& drive = drives.add(QStringLiteral("sr0"));
    drive.profile = 0x11;
    const uint32_t address = leadOutForRadius(40.0, 0x11);
    // Guards against a search without a result: address 0 would make the rest test something else.
    ASSERT_NE(address, 0u);
    drive.toc = tableOfContents(address);
    QFile mounts(TestSupport::fixture(QStringLiteral("labelflash/mountinfo")));
    ASSERT_TRUE(mounts.open(QIODevice::ReadOnly));
    // The simulated mount table from the fixture shows a volume on the drive, which has to be
    // unmounted before drawing.
    drives.mountInfo = mounts.readAll();
    prompter.alertMessages.clear();
    addFromPullDown(29);
    // The alerts are joined into the failure text, so that a refusal shows its reason.
    EXPECT_TRUE(prompter.alertMessages.isEmpty()) << prompter.alertMessages.join('\n').toStdString();
    ASSERT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(kindOf(1), 29);
    // The free area ends at a radius of 40 mm, so the hole is 80 mm across: 80 × 72 / 25.4, about
    // 226.77 points.
    EXPECT_NEAR(document->ftDocument()->getInnerDiameter(), 80 * 72 / 25.4, 0.01);
    // Commands are recorded in drives.runs, so the unmount can be checked without touching a real
    // device.
    EXPECT_TRUE(drives.runs.contains(QStringLiteral("udisksctl unmount -b /dev/sr0"))) << drives.runs.join('\n').toStdString();
}

TEST_F(DesignElementPagesTest, GalleryItemsAreNumberedAfterTheLargestAndGenerateMakesAPattern)
{
    struct Case {
        QStringList files;
        const char* prefix;
        const char* name;
    };
    // The next number follows the largest one found for the prefix, whatever the file's extension.
    // "genx" has no number and "gen020" does not count for "background". Numbers are compared by
    // value, so 1000 beats 999 and gives 1001; smaller ones are padded to three digits.
    const Case cases[] = {
        { {}, "gen", "gen001" },
        { { "gen009.pdf", "gen010.tif", "genx.pdf" }, "gen", "gen011" },
        { { "background010.tldoc", "gen020.pdf" }, "background", "background011" },
        { { "gen999.pdf", "gen1000.pdf" }, "gen", "gen1001" },
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so that files from an earlier one do not raise the
        // number.
        const QString dir = path(QStringLiteral("gallery%1").arg(folder++));
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const QString& file : c.files) {
            QFile f(QDir(dir).filePath(file));
            // Opening for writing is enough to create the empty file; its name is what counts.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(CCDMainWindowController::newGalleryItemName(dir, QString::fromLatin1(c.prefix)), c.name);
    }

    // Without the filter plug-in a random pattern of 400 × 400 goes into the
    // design.
    const size_t before = document->ftDocument()->GetComponentsPtr(0, false, false, 0)->size();
    window->performCommand(QStringLiteral("generatorsBrowserViewGenerateButton:"), nullptr);
    const auto* components = document->ftDocument()->GetComponentsPtr(0, false, false, 0);
    // Compared with the count taken before the command, so the check does not rely on an empty
    // design.
    ASSERT_EQ(components->size(), before + 1);
    EXPECT_EQ(document->undoManager().undoActionName(), "INSERT_OBJECT");
    // A new object is appended, so the last component is the generated one; the cast gives null if
    // it is not a picture.
    auto* picture = dynamic_cast<CFTPicture*>(components->back());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->picture().image());
    EXPECT_EQ(picture->picture().image()->size(), QSizeF(400, 400));
}
