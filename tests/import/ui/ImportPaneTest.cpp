// The Import pane in a real document window's side panel: its source
// pop-up (items, headers through the window's commands, missing icons),
// the stored choice, the canned music sheet shown over the window on first
// use and its records kept afterwards, "rearrangeDataHolders:" refilling a
// data holder of the design, Cancel and a source without a sheet putting
// the pop-up back, the kept format, the artwork read behind the runner,
// and the records view's click and drag into the window's canvas.
#include "CannedMusicSheet.h"

#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "canvas/CCDDocView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCatalogTabView.h"
#include "document/AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "import/CCDLaunchScriptController.h"
#include "import/ImportKeys.h"
#include "import/ui/CCDCatalogMediaController.h"
#include "import/ui/CCDCatalogMediaView.h"
#include "import/ui/CCDDragTextImageView.h"
#include "import/ui/CCDImportDataView.h"
#include "import/ui/CCDImportMusicView.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "import/ui/ImportSheetDelegate.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "platform/CommandRouter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::waitUntil;

namespace {

// Runs the application shell with one untitled document and drives its Import pane through pop-up
// choices, commands and mouse clicks. A canned sheet with a fixed number of tracks takes the place
// of the music library. Its records go from the sheet to the pane, from there to the music view's
// text and covers, and by refill, click or drop into the document's components. Sheets load and
// covers are read behind a shared runner, so a test waits for the runner to be idle before it ends
// a sheet or looks at what was read. The stored pop-up row shows which choices were kept.
QString plain(const CFTComponent* c)
{
    // Text data may be an AttributedString or something QVariant turns into a string itself. Both
    // are reduced to bare text so that the tests can search it.
    const QVariant data = c->GetTextData();
    return data.canConvert<AttributedString>() ? data.value<AttributedString>().string() : data.toString();
}

class ImportPaneTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Registered before the shell exists, so the pane finds it at the first choice. The sheet
        // is handed over to the caller, and made keeps a guarded pointer to it; the length of made
        // tells how often a sheet was built.
        CCDImportSheetFactory::setMaker(ImportSourceTag::iTunes, [this] {
            auto sheet = std::make_unique<CannedMusicSheet>(9);
            made.append(sheet.get());
            return std::unique_ptr<CCDImportDialogController>(std::move(sheet));
        });
        shell = std::make_unique<CCDApplicationShell>();
        // Does nothing, so a quit asked for by the shell does not end the test program.
        shell->quitApplication = [] {};
        CCDDocument* document = CCDMainController::sharedController().makeUntitledDocument();
        window = shell->windowForDocument(document);
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The command brings up the music tab of the Import pane; the lines below rely on the pane
        // being there and visible.
        perform("musicButton:");
        auto* controller = dynamic_cast<CCDCatalogMediaController*>(window->catalogTabView()->importMediaController());
        ASSERT_TRUE(controller);
        pane = controller->mediaView();
        ASSERT_TRUE(pane);
        ASSERT_TRUE(pane->isVisible());
    }
    void TearDown() override
    {
        // The shell is destroyed while the sheet makers and the base fixture's set-up still stand.
        shell.reset();
        // The makers are shared by the whole program, and the one from SetUp captures this
        // fixture. Left in place it could be called after the fixture is gone.
        CCDImportSheetFactory::removeAllMakers();
        AppTest::TearDown();
    }

    // Validates the action before looking at it, so that its enabled state fits the present
    // window; triggering a disabled QAction does nothing. A failed assertion leaves this helper
    // but not the test that called it.
    static void perform(const char* id)
    {
        QAction* action = CommandRouter::shared().action(QString::fromLatin1(id));
        CommandRouter::shared().validateAction(action);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    static CCDLaunchScriptController& runner() { return CCDLaunchScriptController::sharedLaunchScriptController(); }
    // False means that the wait ran out with the runner still busy.
    bool settled() const { return waitUntil([] { return !runner().isProgressLaunching(); }); }

    // Chooses the music library and ends its sheet with Import.
    CannedMusicSheet* importLibrary()
    {
        pane->chooseSourceItem(CCDCatalogMediaView::iTunesItem);
        auto* sheet = qobject_cast<CannedMusicSheet*>(pane->sheetForSource(ImportSourceTag::iTunes));
        EXPECT_TRUE(sheet);
        // An ASSERT cannot be used in a function that returns a value, so a missing sheet is
        // reported by the EXPECT above and the null is passed on for the caller to assert.
        if (!sheet)
            return nullptr;
        EXPECT_TRUE(sheet->isVisible());
        // Import is clicked once the tracks are in and the runner is idle, so that the sheet does
        // not end halfway through its loading.
        EXPECT_TRUE(waitUntil([&] { return sheet->isImported() && !runner().isProgressLaunching(); }));
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        EXPECT_TRUE(settled());
        return sheet;
    }
    CCDDocView* canvas() const { return dynamic_cast<CCDDocView*>(window->canvasArea().canvas()); }
    CFTCDDocument* element() const { return canvas()->ftDocument(); }
    // Returns a reference to the document's own list, which changes as objects are added. To
    // compare later, keep the size and not the reference.
    const CFTCDDocument::ComponentList& front() const { return element()->GetComponents(0, false, false, 0); }
    QString recordsText() const { return pane->importMusicView()->importObjectView()->textStorage().string(); }

    std::unique_ptr<CCDApplicationShell> shell;
    CCDMainWindowController* window = nullptr;
    CCDCatalogMediaView* pane = nullptr;
    QList<QPointer<CannedMusicSheet>> made;
};

} // namespace

TEST_F(ImportPaneTest, TheSourcePopUpListsTheSourcesUnderTheirHeaders)
{
    // Expected rows in pop-up order. Negative tags mark the three headers; the sources below a
    // header share one tag: 0 for music, 1 for pictures, 2 for text data.
    const struct {
        const char* title;
        int tag;
        int indent;
    } items[] = { { "Music", -1, 0 }, { "iTunes", 0, 1 }, { "Music Files", 0, 1 }, { "Audio CD", 0, 1 },
        { "Parvix Deluxe", 0, 1 }, { "Pictures and Video", -2, 0 }, { "iPhoto", 1, 1 }, { "Aperture", 1, 1 },
        { "Photo Folder", 1, 1 }, { "iDVD", 1, 1 }, { "Text Data", -3, 0 }, { "Folder", 2, 1 }, { "Text File", 2, 1 },
        { "Disco", 2, 1 } };
    QComboBox* popUp = pane->importSourcePopup();
    // Must stop the test on a mismatch, because the loop runs to the combo's count and would read
    // past the end of items.
    ASSERT_EQ(popUp->count(), CCDCatalogMediaView::sourceItemCount);
    for (int i = 0; i < popUp->count(); ++i) {
        EXPECT_EQ(popUp->itemText(i), items[i].title) << i;
        EXPECT_EQ(pane->tagOfSourceItem(i), items[i].tag) << i;
        EXPECT_EQ(pane->indentOfSourceItem(i), items[i].indent) << i;
        // Every source has its icon; the headers none.
        EXPECT_EQ(popUp->itemIcon(i).isNull(), items[i].tag < 0) << i;
    }
    // A fresh pane: the music library on the music tab, stored.
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::iTunesItem);
    EXPECT_EQ(pane->identifierOfSelectedMediaView(), "music");
    EXPECT_EQ(UserDefaults::integerForKey(CCDCatalogMediaView::selectedItemKey), 1);
    EXPECT_FALSE(pane->importDataFormatsPopUp()->isEnabled());

    // A header sends its command: the window shows that tab with its
    // first source.
    pane->chooseSourceItem(CCDCatalogMediaView::textDataHeaderItem);
    EXPECT_EQ(window->catalogTabView()->mediaSubViewWithIdentifier(), "data");
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::folderItem);
    pane->chooseSourceItem(CCDCatalogMediaView::photoHeaderItem);
    EXPECT_EQ(pane->identifierOfSelectedMediaView(), "photo");
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::iPhotoItem);
    // The chosen row is stored twice: once for the pane as a whole and once for its tab. Here the
    // pane is at 6, "iPhoto", while the files tab still remembers 11, "Folder", from the header
    // chosen before.
    EXPECT_EQ(UserDefaults::integerForKey(CCDCatalogMediaView::selectedItemKey), 6);
    EXPECT_EQ(UserDefaults::integerForKey(CCDCatalogMediaView::finderSelectedItemKey), 11);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTMediaViewItemId")), "photo");
    // Back on music: its last source.
    perform("musicButton:");
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::iTunesItem);

    // Without the icon files the pop-up logs each one and shows none.
    QTemporaryDir empty;
    // With an empty folder as the resource root, the icon lookups fail. The override is lifted
    // right after the refill, so that later lookups find the real files again.
    BundleResources::setRootOverride(empty.path());
    TestSupport::LogCapture log;
    pane->fillSourcePopup();
    BundleResources::setRootOverride(QString());
    EXPECT_TRUE(log.contains(QStringLiteral("iTunes.tif not found")));
    EXPECT_TRUE(log.contains(QStringLiteral("disco.tif not found")));
    EXPECT_TRUE(popUp->itemIcon(CCDCatalogMediaView::iTunesItem).isNull());
}

TEST_F(ImportPaneTest, TheFirstChoiceShowsTheSheetOverTheWindowThenItsRecordsAreKept)
{
    CannedMusicSheet* sheet = importLibrary();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), pane);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->loads(), 1);
    // The records in the music tab, the formats on offer, the covers read
    // behind the runner.
    EXPECT_EQ(pane->getData().size(), 9);
    EXPECT_TRUE(recordsText().contains(CannedMusicSheet::track(1).value("Name").toString()));
    EXPECT_TRUE(pane->importDataFormatsPopUp()->isEnabled());
    EXPECT_TRUE(pane->importMusicView()->isSwitchEnabled());
    // The covers come after the records, so the first ones are waited for before the counts are
    // compared.
    ASSERT_TRUE(waitUntil([&] { return pane->importMusicView()->pictCatalog()->imagesCount() > 0; }));
    EXPECT_EQ(pane->importMusicView()->importedImages()->size(), pane->importMusicView()->pictCatalog()->imagesCount());

    // Chosen again: the kept records, no sheet, no new reading.
    const QString shown = recordsText();
    pane->chooseSourceItem(CCDCatalogMediaView::iTunesItem);
    EXPECT_FALSE(sheet->isVisible());
    // Still one sheet built: the pane kept the first one and did not ask the maker again.
    EXPECT_EQ(made.size(), 1);
    EXPECT_EQ(recordsText(), shown);
    // Import shows it again.
    QTest::mouseClick(pane->btnImport(), Qt::LeftButton);
    EXPECT_TRUE(sheet->isVisible());
    sheet->btnOK();
    ASSERT_TRUE(settled());
    EXPECT_EQ(made.size(), 1);
}

TEST_F(ImportPaneTest, AFreshImportRefillsTheDesignsDataHoldersWhenAskedAndOnlyThen)
{
    auto* holder = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(holder, 10, 10, 80, 40);
    holder->SetString(CDDString(QStringLiteral("old")));
    // The format and the delimiter are what the import needs to fill this text: with "#SN" and a
    // line break it gets the track names, one below the other.
    holder->SetFormatString(CDDString(QStringLiteral("#SN")));
    holder->SetDelimeterString(CDDString(QStringLiteral("\n")));
    // The object goes into the document before the import, since only the document's own objects
    // can be reached by the refill. The test goes on using its pointer afterwards.
    element()->AddObject(holder, 0, false, false, 0, nullptr);

    // Switched on before the import, because the refill happens as part of it.
    UserDefaults::setObject(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders), true);
    ASSERT_TRUE(importLibrary());
    const QString first = CannedMusicSheet::track(1).value("Name").toString();
    EXPECT_TRUE(plain(holder).contains(first)) << plain(holder).toStdString();

    // Records shown again from the kept sheet leave the design alone.
    holder->SetString(CDDString(QStringLiteral("mine")));
    pane->chooseSourceItem(CCDCatalogMediaView::iTunesItem);
    EXPECT_EQ(plain(holder), "mine");
}

TEST_F(ImportPaneTest, CancelAndASourceWithoutASheetPutThePopUpBack)
{
    ScriptedPrompter prompter;
    // One answer for each of the two alerts below; cancelling the sheet at the end raises none.
    prompter.alertAnswers = { 0, 0 };
    // Puts the pop-up on "Folder", row 11, the place it has to return to after each failed choice.
    perform("filesButton:");
    QComboBox* popUp = pane->importSourcePopup();
    ASSERT_EQ(popUp->currentIndex(), CCDCatalogMediaView::folderItem);

    // The audio CD has no sheet here.
    pane->chooseSourceItem(CCDCatalogMediaView::audioCDItem);
    ASSERT_EQ(prompter.alertTitles.size(), 1);
    EXPECT_EQ(prompter.alertTitles.first(), "This import source is not available.");
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::folderItem);
    // Nor does the photo folder, which opens a panel of its own.
    pane->chooseSourceItem(CCDCatalogMediaView::photoFolderItem);
    EXPECT_EQ(prompter.alertTitles.size(), 2);
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::folderItem);

    // The library's sheet cancelled: the pop-up returns, no records.
    pane->chooseSourceItem(CCDCatalogMediaView::iTunesItem);
    auto* sheet = qobject_cast<CannedMusicSheet*>(pane->sheetForSource(ImportSourceTag::iTunes));
    ASSERT_TRUE(sheet);
    // The sheet has its tracks by the time it is cancelled, so the check for an invalid list shows
    // that loading alone hands nothing to the pane.
    ASSERT_TRUE(waitUntil([&] { return sheet->isImported() && !runner().isProgressLaunching(); }));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(popUp->currentIndex(), CCDCatalogMediaView::folderItem);
    EXPECT_FALSE(pane->importedList().isValid());
    // Still row 11: none of the three attempts was stored as the chosen source.
    EXPECT_EQ(UserDefaults::integerForKey(CCDCatalogMediaView::selectedItemKey), 11);
}

TEST_F(ImportPaneTest, AnotherSourcesFirstSheetCancelledLeavesTheTabsRecords)
{
    // A second source with 3 tracks against the library's 9, so the number of records tells which
    // sheet they came from.
    CCDImportSheetFactory::setMaker(ImportSourceTag::mp3Files, [] {
        auto sheet = std::make_unique<CannedMusicSheet>(3);
        sheet->setSourceTag(ImportSourceTag::mp3Files);
        return std::unique_ptr<CCDImportDialogController>(std::move(sheet));
    });
    ASSERT_TRUE(importLibrary());
    const QString shown = recordsText();
    ASSERT_FALSE(shown.isEmpty());
    pane->chooseSourceItem(CCDCatalogMediaView::musicFilesItem);
    auto* files = qobject_cast<CannedMusicSheet*>(pane->sheetForSource(ImportSourceTag::mp3Files));
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->isVisible());
    ASSERT_TRUE(waitUntil([&] { return files->isImported() && !runner().isProgressLaunching(); }));
    // Escape has to end the sheet in the same way as its Cancel button.
    QTest::keyClick(files, Qt::Key_Escape);
    EXPECT_FALSE(files->isVisible());
    EXPECT_EQ(pane->importSourcePopup()->currentIndex(), CCDCatalogMediaView::iTunesItem);
    EXPECT_EQ(recordsText(), shown);
    EXPECT_EQ(pane->getData().size(), 9);
    // Never ended with Import, it shows again; Import replaces the
    // records, and the music tab's source becomes the files.
    pane->chooseSourceItem(CCDCatalogMediaView::musicFilesItem);
    ASSERT_TRUE(files->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !runner().isProgressLaunching(); }));
    QTest::mouseClick(files->importButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(pane->getData().size(), 3);
    EXPECT_EQ(pane->importMusicView()->currentImportSource(), 1);
    // Row 2 is "Music Files", counted with the "Music" header as row 0, so it differs from the
    // view's own source number 1 above.
    EXPECT_EQ(UserDefaults::integerForKey(CCDCatalogMediaView::musicSelectedItemKey), 2);
}

TEST_F(ImportPaneTest, TheChosenFormatStaysWhenTheNewListOffersItAtTheSamePlace)
{
    ASSERT_TRUE(importLibrary());
    QComboBox* formats = pane->importDataFormatsPopUp();
    ASSERT_GT(formats->count(), 3);
    // Setting the index moves the combo but does not emit activated, and emitting does not move
    // the combo. Both are needed to act like a user's choice.
    formats->setCurrentIndex(2);
    formats->activated(2);
    const QString format = pane->formatState().dataFormatString();
    const QString text = recordsText();
    // A fresh import of the same list keeps it.
    QTest::mouseClick(pane->btnImport(), Qt::LeftButton);
    auto* sheet = qobject_cast<CannedMusicSheet*>(pane->sheetForSource(ImportSourceTag::iTunes));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible() && !runner().isProgressLaunching(); }));
    QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(formats->currentIndex(), 2);
    EXPECT_EQ(pane->formatState().dataFormatString(), format);
    EXPECT_EQ(recordsText(), text);
    // The first format is never kept: its delimiter falls back to "\n".
    formats->setCurrentIndex(0);
    formats->activated(0);
    // Applied directly, without a new import, to see what the rule makes of row 0.
    pane->applyKeptFormatRule();
    EXPECT_EQ(formats->currentIndex(), 0);
    EXPECT_EQ(pane->formatState().delimiter(), "\n");
}

TEST_F(ImportPaneTest, AClickOnTheRecordsInsertsThemIntoTheDesignAndADragDropsThem)
{
    ASSERT_TRUE(importLibrary());
    CCDDragTextImageView* records = pane->importMusicView()->importObjectView();
    // A click adds one object and the drop another, so the list is expected to grow to before + 1
    // and then to before + 2.
    const size_t before = front().size();
    const QString first = CannedMusicSheet::track(1).value("Name").toString();
    // A click: a new text of the records in the design.
    QTest::mouseClick(records, Qt::LeftButton, {}, QPoint(40, 20));
    ASSERT_EQ(front().size(), before + 1);
    // The new text may stand at either end of the component list, so both ends are looked at.
    EXPECT_TRUE(plain(front().back()).contains(first) || plain(front().front()).contains(first));

    // A drag into the canvas: the drag's data dropped there.
    canvas()->setFocus();
    // The drag's data is built from a press point, and the enter and drop events are sent by hand,
    // because QDrag::exec would not return until the drag had ended. The events only borrow the
    // data, so it has to live until both have been handled.
    std::unique_ptr<QMimeData> data = records->dragPayload(records->dragGeometry(QPointF(40, 20)));
    ASSERT_TRUE(data);
    QWidget* target = canvas();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    ASSERT_EQ(front().size(), before + 2);
    bool found = false;
    for (CFTComponent* c : front())
        found = found || plain(c).contains(CannedMusicSheet::track(2).value("Name").toString());
    EXPECT_TRUE(found);
}

TEST_F(ImportPaneTest, ASheetFinishedInTheAssistantIsTakenOverByTheWindowsPane)
{
    // Starts on the files tab, so that taking over the sheet has to switch the pane to music.
    perform("filesButton:");
    // The assistant runs a sheet of its own and keeps it.
    struct Ended : ImportSheetDelegate {
        // Only notes the code. The sheet's end is reported here and not to the pane, so the pane
        // knows nothing of it until initImportSources is called.
        void directoryImportSheetDidEnd(QWidget*, int code, CCDImportDialogController*) override { codes.append(code); }
        QList<int> codes;
    } assistant;
    // Declared after its delegate, so it is destroyed first. Its 5 tracks differ from the 9 of the
    // fixture's own sheets.
    CannedMusicSheet sheet(5);
    sheet.beginSheetModalForWindow(window, &assistant);
    ASSERT_TRUE(waitUntil([&] { return sheet.isImported() && !runner().isProgressLaunching(); }));
    QTest::mouseClick(sheet.importButton(), Qt::LeftButton);
    ASSERT_EQ(assistant.codes, QList<int> { CCDImportDialogController::importCode });

    window->initImportSources(&sheet);
    EXPECT_EQ(window->catalogTabView()->selectedIdentifier(), "import");
    EXPECT_EQ(pane->identifierOfSelectedMediaView(), "music");
    EXPECT_EQ(pane->importSourcePopup()->currentIndex(), CCDCatalogMediaView::iTunesItem);
    EXPECT_EQ(pane->getData().size(), 5);
    EXPECT_TRUE(recordsText().contains(CannedMusicSheet::track(1).value("Name").toString()));
    // Lets the reading started by the takeover finish before another sheet is offered.
    ASSERT_TRUE(settled());
    // A sheet of another kind is left alone.
    CannedMusicSheet files(2);
    // Told apart by its source tag. Had its 2 tracks been taken over, the count below would no
    // longer be 5.
    files.setSourceTag(ImportSourceTag::mp3Files);
    window->initImportSources(&files);
    EXPECT_EQ(pane->getData().size(), 5);
}
