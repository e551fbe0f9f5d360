// The side panel offscreen: its tabs and the panes made on first
// selection, the panes' base view, the mode buttons, the design pane and its
// galleries over saved documents made by the document writer.
#include "SidePanelFixtures.h"
#include "canvas/CCDDocView.h"
#include "catalog/ui/CCatalogTabView.h"
#include "catalog/ui/CCDBackGroundsBrowserView.h"
#include "catalog/ui/CCDCatalogClipartController.h"
#include "catalog/ui/CCDCatalogDesignController.h"
#include "catalog/ui/CCDCatalogDesignView.h"
#include "catalog/ui/CCDCatalogRadioMode.h"
#include "catalog/ui/CCDCollagesBrowserView.h"
#include "catalog/ui/CCDDocumentCatalog.h"
#include "catalog/ui/CCDDocumentCell.h"
#include "catalog/ui/CCDGeneratorsBrowserView.h"
#include "catalog/ui/CCDMediaMode.h"
#include "catalog/ui/CCDMinSizeView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "widgets/CCScrollViewWithText.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/view/CFTCDView.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Returns a full QApplication rather than the QGuiApplication of the signature, because these
// tests create QWidgets and Qt allows none before a QApplication exists.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// The components run from 0 to 1, so kRed saved as a document's fill is expected back as
// QColor(Qt::red) when the stored preview is drawn.
const CDDColor kRed(1, 0, 0, 1);
const CDDColor kBlue(0, 0, 1, 1);

// The order matters: the tests compare the recorded posts with this list as a whole, and
// kValidations[1] has to stay the collages' name.
const QStringList kValidations { QStringLiteral("GeneratorsNeedsValidateData Notification"),
    QStringLiteral("CollagesNeedsValidateData Notification"),
    QStringLiteral("BackgroundsNeedsValidateData Notification") };

// Records the names posted of a list.
struct PostedNames {
    // Each observer is registered with an empty QVariant instead of a sender, so posts by the tab
    // view and by the design pane are both recorded. The callbacks hold this, so the object has to
    // stay where it was constructed.
    explicit PostedNames(const QStringList& names)
    {
        for (const QString& name : names)
            tokens.push_back(NotificationCenter::defaultCenter().observe(
                name, QVariant(), [this](const Notification& n) { posted << n.name; objects << n.object; }));
    }
    // Without the removal the shared center would keep callbacks that write into a destroyed
    // object, and the next test's posts would reach them.
    ~PostedNames()
    {
        for (auto token : tokens)
            NotificationCenter::defaultCenter().remove(token);
    }
    // Grows in step with objects: entry i of one belongs to entry i of the other. A test that
    // clears only this list can no longer pair the two by index.
    QStringList posted;
    QVariantList objects;
    std::vector<NotificationCenter::Token> tokens;
};

// GoogleTest builds a new fixture for each test, so each test gets its own temporary content
// library. The state that outlives a fixture, user folders and stored defaults, is reset in SetUp.
class SidePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Files written here by an earlier test would change the listings and counts expected
        // later, such as the four entries of the picture library.
        for (const QString& folder : { CAEnvironment::generatorsPath(), CAEnvironment::backgroundPath() })
            QDir(folder).removeRecursively();
        // Selecting a tab or a design view stores its identifier under these keys. Removing them
        // lets each test start from the defaults, for example "backgrounds" in the design pane.
        for (const char* key : { "FTImportMediaItemId", "FTDesignViewItemId" })
            UserDefaults::removeObject(QString::fromLatin1(key));
    }
    // As a member it is constructed before SetUp runs, so the shared library path already points
    // at the temporary folder when the first path is asked for. Its destructor removes the setting
    // again.
    GalleryFolders folders;
};

} // namespace

// Follows one panel through its tabs: nothing exists before a selection, the first selection makes
// the pane, and a later one reuses it but posts the validations again.
TEST_F(SidePanelTest, APaneIsMadeAtItsFirstSelectionAndTheDesignTabValidatesTheGalleriesEachTime)
{
    // The factory is static and would survive from another test, so it is cleared for the check of
    // the empty import tab below.
    CCatalogTabView::setImportPaneFactory(nullptr);
    CCatalogTabView panel;
    EXPECT_EQ(panel.count(), 3);
    EXPECT_FALSE(panel.designController());
    EXPECT_FALSE(panel.clipartController());
    // Never loaded: nothing to forward to, no identifiers.
    panel.selectDesignSubViewWithIdentifier(QStringLiteral("collages"));
    EXPECT_EQ(panel.designSubViewWithIdentifier(), QString());
    EXPECT_EQ(panel.clipartSubViewWithIdentifier(), QString());
    EXPECT_EQ(panel.pictBrowser(), nullptr);

    // Recording starts only here, so whatever the construction of the panel may post is left out
    // of the counts.
    PostedNames names(kValidations);
    panel.selectTabViewWithIdentifier(QStringLiteral("design"));
    CCDCatalogDesignController* design = panel.designController();
    ASSERT_TRUE(design);
    EXPECT_TRUE(panel.pageWithIdentifier(QStringLiteral("design"))->isAncestorOf(design->view()));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTImportMediaItemId")), "design");
    // The pane's own selection of the stored view ("backgrounds") posts
    // its one notification, then the tab its three, in order, from itself.
    ASSERT_EQ(names.posted.size(), 4);
    // Entry 0 is the pane's own post, made while it was being created. The rest must equal the
    // whole list, order included.
    EXPECT_EQ(names.posted.mid(1), kValidations);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(names.objects[i].value<QObject*>(), &panel);
    EXPECT_EQ(panel.designSubViewWithIdentifier(), "backgrounds");

    // Index 2 is the clipart tab, 1 the design tab and 0 the import tab, so selection by index and
    // by identifier can be mixed.
    panel.selectTabViewItemAtIndex(2);
    ASSERT_TRUE(panel.clipartController());
    EXPECT_TRUE(panel.pictBrowser());
    EXPECT_EQ(panel.selectedIdentifier(), "clipart");
    // Only the names are cleared. The check after the next selection compares names alone and does
    // not use the senders.
    names.posted.clear();
    panel.selectTabViewItemAtIndex(1);
    // The same pointer shows that the pane was kept. As it is not created again, its own post is
    // absent and exactly three names arrive instead of four.
    EXPECT_EQ(panel.designController(), design);
    EXPECT_EQ(names.posted, kValidations);

    // No import pane registered: logged once, the tab stays empty.
    TestSupport::LogCapture log;
    panel.selectTabViewWithIdentifier(QStringLiteral("import"));
    panel.selectTabViewItemAtIndex(0);
    // The tab was selected twice, once by identifier and once by index, yet the message may appear
    // only once.
    EXPECT_EQ(log.lines().filter(QStringLiteral("ImportMedia.nib not found")).size(), 1);
    EXPECT_EQ(panel.importMediaController(), nullptr);
    EXPECT_EQ(panel.selectedIdentifier(), "import");
    // An unknown identifier is refused with false.
    EXPECT_FALSE(panel.selectTabViewWithIdentifier(QStringLiteral("music")));

    // The stored tab reads back as "clipart" unless it is one of the three.
    UserDefaults::setObject(QStringLiteral("FTImportMediaItemId"), QStringLiteral("music"));
    // Reads the key that the tab view writes on selection; "music" is none of its tabs, so the
    // fallback applies.
    EXPECT_EQ(CAEnvironment::catalogDesignItemId(), "clipart");
}

TEST_F(SidePanelTest, TheImportPaneComesFromTheRegisteredFactory)
{
    // A minimal pane that remembers the last identifier it was given. The widget is a member, not
    // a heap object, so no parent may still own it when that parent is destroyed.
    struct Pane : CatalogImportPane {
        QWidget* view() override { return &widget; }
        void selectMediaViewWithItemId(const QString& id) override { shown = id; }
        QString mediaViewWithItemId() const override { return shown; }
        QWidget widget;
        QString shown;
    };
    // Counts the factory's calls. The factory captures it by reference and therefore has to be
    // unset before this function returns.
    int made = 0;
    CCatalogTabView::setImportPaneFactory([&] {
        ++made;
        return std::make_unique<Pane>();
    });
    {
        CCatalogTabView panel;
        // Two selections in a row must lead to a single call of the factory.
        panel.selectTabViewItemAtIndex(0);
        panel.selectTabViewItemAtIndex(0);
        EXPECT_EQ(made, 1);
        panel.selectMediaSubViewWithIdentifier(QStringLiteral("photo"));
        // The identifier goes through the panel to the pane and is read back the same way, which
        // checks both forwarding methods.
        EXPECT_EQ(panel.mediaSubViewWithIdentifier(), "photo");
        // The tab holds the pane's view.
        EXPECT_TRUE(panel.pageWithIdentifier(QStringLiteral("import"))->isAncestorOf(
            panel.importMediaController()->view()));
        // A QWidget deletes its children. Detached here, the pane's widget is destroyed once, as a
        // member of Pane; left in the page, it could be deleted by its parent as well.
        panel.importMediaController()->view()->setParent(nullptr);
    }
    CCatalogTabView::setImportPaneFactory(nullptr);
}

// Sets a frame size on a view with two child boxes and checks the recorded size, the real size and
// where the boxes land.
TEST_F(SidePanelTest, ThePanesKeepAMinimumSizeAndCentreTheirBoxes)
{
    // w and h are the size asked for, own is the size the view takes, and box is the geometry of
    // the pop-ups' box at the top.
    struct Case {
        int w, h;
        QSize own;
        QRect box;
    };
    // The box is centred, so its x is half of the width left over: (300 - 250) / 2 = 25 and (200 -
    // 180) / 2 = 10. In the last case the view stops at 80 x 50 and the box is wider than the
    // view, which gives (80 - 120) / 2 = -20.
    const Case cases[] = {
        { 300, 400, { 300, 400 }, { 25, 0, 250, 200 } },
        { 200, 100, { 200, 100 }, { 10, 0, 180, 90 } },
        { 60, 40, { 80, 50 }, { -20, 0, 120, 50 } },
    };
    for (const Case& c : cases) {
        CCDMinSizeView view;
        auto* popups = new QWidget(&view);
        auto* controls = new QWidget(&view);
        view.setPopupsBox(popups);
        view.setConrolsBox(controls);
        // The added 0.7 shows that fractions are cut off and not rounded: 300.7 is recorded as
        // 300.
        view.setFrameSize(c.w + 0.7, c.h + 0.7);
        // The recorded size is the one asked for, even below the minimum: the last case records 60
        // x 40 while the view itself is 80 x 50.
        EXPECT_EQ(view.recordedWidth(), c.w);
        EXPECT_EQ(view.recordedHeight(), c.h);
        EXPECT_EQ(view.size(), c.own) << c.w;
        EXPECT_EQ(popups->geometry(), c.box) << c.w;
        // The controls keep their place at the bottom edge.
        EXPECT_EQ(controls->geometry(), c.box.translated(0, c.own.height() - c.box.height())) << c.w;
    }

    // The separator: a line of grey 142 along the top edge.
    CCDMinSizeView view;
    view.setFrameSize(100, 60);
    view.setDrawSeparator(true);
    const QImage image = view.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(50, 0)), QColor(142, 142, 142));
    // Five pixels down the grey must be gone, so a view filled with the separator's colour would
    // fail.
    EXPECT_NE(QColor(image.pixel(50, 5)), QColor(142, 142, 142));
}

// Clicks go through the real mouse handling of both button rows, and the recorder shows which
// command left and from which sender.
TEST_F(SidePanelTest, ModeButtonsSendTheirCommandsAndTheFiveButtonRowOnlyItsLast)
{
    // The recorder also takes commands that no click here should send, so one of these sent by
    // mistake would raise the count.
    CommandRecorder receiver({ "importCollection:", "designCollection:", "clipartCollection:", "importMusic:" });
    CCDMediaMode modes;
    EXPECT_EQ(modes.size(), QSize(99, 32));
    // The clipart cell really carries the tag -1, so -1 must not be read as "nothing selected";
    // noTag stands for that.
    const int tags[] = { 0, 1, -1 };
    const char* tips[] = { "Import", "Gallery", "Clipart" };
    const char* images[] = { "import_audio", "import_movie", "clipart" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(modes.cell(i).tag(), tags[i]);
        EXPECT_EQ(modes.toolTipOfColumn(i), tips[i]);
        EXPECT_EQ(modes.cell(i).imageName(), images[i]);
        // Three cells of 33 fill the width of 99 without a gap: they start at 0, 33 and 66.
        EXPECT_EQ(modes.cellFrame(i), QRect(33 * i, 0, 33, 32));
        EXPECT_FALSE(CCDModeCellMatrix::modeImage(images[i]).isNull());
    }
    modes.show();
    // x = 40 lies in the second cell, which covers 33 to 65.
    QTest::mouseClick(&modes, Qt::LeftButton, {}, QPoint(40, 16));
    ASSERT_EQ(receiver.sent.size(), 1u);
    EXPECT_EQ(receiver.sent[0].first, "designCollection:");
    EXPECT_EQ(receiver.sent[0].second, &modes);
    // The clicked tag is kept apart from the selected one: after the click it is 1 although no
    // cell is switched on.
    EXPECT_EQ(modes.clickedTag(), 1);
    // The owner decides which cell is on.
    EXPECT_EQ(modes.selectedTag(), CCDModeCellMatrix::noTag);
    EXPECT_TRUE(modes.selectCellWithTag(-1));
    EXPECT_EQ(modes.selectedTag(), -1);
    modes.deselectAllCells();
    EXPECT_EQ(modes.selectedTag(), CCDModeCellMatrix::noTag);
    // A press dragged off its cell sends nothing.
    QTest::mousePress(&modes, Qt::LeftButton, {}, QPoint(5, 16));
    // The press at x = 5 was in the first cell and the release at x = 80 is in the third, so the
    // count stays at one.
    QTest::mouseRelease(&modes, Qt::LeftButton, {}, QPoint(80, 16));
    EXPECT_EQ(receiver.sent.size(), 1u);

    CCDCatalogRadioMode radio;
    // Five buttons share the 160 pixels, 32 each. A click at x = 10 therefore hits column 0 and
    // one at x = 150 hits column 4.
    EXPECT_EQ(radio.size(), QSize(160, 32));
    EXPECT_EQ(radio.toolTipOfColumn(1), "Pictures and Video");
    EXPECT_EQ(radio.cell(4).action(), "designCollection:");
    radio.show();
    QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(10, 16));
    // Still the single command of the first row: the click on column 0 added nothing.
    EXPECT_EQ(receiver.sent.size(), 1u);
    QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(150, 16));
    ASSERT_EQ(receiver.sent.size(), 2u);
    EXPECT_EQ(receiver.sent[1].first, "designCollection:");
}

// Checks that the pane loads only the gallery it shows, and that a choice in the pop-up leaves as
// a command while selectDesignViewWithIdentifier does the switching.
TEST_F(SidePanelTest, TheDesignPaneChoosesItsGalleryAndLoadsEachOnce)
{
    CommandRecorder receiver({ "generatorsCollection:", "collagesCollection:", "backgroundsCollection:" });
    // Saved before the collages are first shown, so the one read at their selection finds exactly
    // one document.
    GalleryFolders::document(QDir(CAEnvironment::collagesPath()).filePath("Party.tldoc"), kRed);
    CCDCatalogDesignView pane;
    // The stored view, "backgrounds" by default.
    EXPECT_EQ(pane.identifierOfSelectedDesignView(), "backgrounds");
    EXPECT_TRUE(pane.backgroundsBrowserView()->isLoaded());
    // Loading waits for the selection: the collages stay unread although their document is already
    // on disk.
    EXPECT_FALSE(pane.collagesBrowserView()->isLoaded());
    QComboBox* popup = pane.importSourcePopup();
    ASSERT_EQ(popup->count(), 3);
    EXPECT_EQ(popup->itemText(0), "Pallomere");
    EXPECT_EQ(popup->itemText(1), "Collages");
    EXPECT_EQ(popup->itemText(2), "Backgrounds");
    EXPECT_EQ(popup->currentIndex(), 2);

    // The pop-up's items go to the document window.
    popup->activated(1);
    // Emitting activated runs the connected slots as a user's choice would, but the emission
    // itself does not move the combo box's index.
    ASSERT_EQ(receiver.sent.size(), 1u);
    EXPECT_EQ(receiver.sent[0].first, "collagesCollection:");

    // Created after the pane, so the post for the view selected at construction is not counted.
    PostedNames names(kValidations);
    pane.selectDesignViewWithIdentifier(QStringLiteral("collages"));
    EXPECT_EQ(pane.identifierOfSelectedDesignView(), "collages");
    EXPECT_EQ(popup->currentIndex(), 1);
    EXPECT_TRUE(pane.collagesBrowserView()->isLoaded());
    EXPECT_EQ(pane.collagesBrowserView()->pictCatalog()->imagesCount(), 1);
    // One post, for the gallery now shown, and from the pane itself; the three posts in a row come
    // from the tab view.
    EXPECT_EQ(names.posted, QStringList { kValidations[1] });
    EXPECT_EQ(names.objects[0].value<QObject*>(), &pane);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTDesignViewItemId")), "collages");

    // The controller's tags: 0 pictures, 1 collages, others none.
    CCDCatalogDesignController controller;
    // The stored view is "collages" by now, so "generators" further down can only be the result of
    // the tag.
    ASSERT_TRUE(controller.loadInterface());
    QObject sender;
    // The controller reads the tag as a dynamic property, so a plain QObject will do as sender.
    sender.setProperty("tag", 0);
    controller.changeDesignView(&sender);
    EXPECT_EQ(controller.designViewWithItemId(), "generators");
    EXPECT_TRUE(controller.view()->generatorsBrowserView()->isLoaded());
}

// Checks the name filter by itself, then the recursive listing built with it, then the browser
// that shows the result.
TEST_F(SidePanelTest, ThePictureLibraryListsPicturesByTypeAtAnyDepth)
{
    const QDir library(CAEnvironment::generatorsPath());
    // The files hold a single "x" and are not real pictures: listing goes by name, and nothing
    // here needs a picture to be decoded.
    GalleryFolders::file(library.filePath("Logo.PDF"));
    GalleryFolders::file(library.filePath("x.hpi"));
    GalleryFolders::file(library.filePath("notes.txt"));
    GalleryFolders::file(library.filePath("Deep/Inner/a.png"));
    GalleryFolders::file(library.filePath("Deep/b.EPS"));
    for (const QString& name : { "Logo.PDF", "x.hpi", "a.png", "b.EPS" })
        EXPECT_TRUE(CCDGeneratorsBrowserView::isLibraryPicture(name)) << name.toStdString();
    // "tiff" fails because it is a bare name without a suffix, and a document is no picture.
    // Upper-case picture suffixes such as PDF and EPS are accepted above.
    for (const QString& name : { "notes.txt", "tiff", "Old.TLDOC" })
        EXPECT_FALSE(CCDGeneratorsBrowserView::isLibraryPicture(name)) << name.toStdString();
    // The paths are relative to the library and sorted, the folder's contents ahead of the files
    // beside it; notes.txt is dropped.
    EXPECT_EQ(CCDGalleryBrowserView::filesBelow(library.path(), &CCDGeneratorsBrowserView::isLibraryPicture),
        QStringList({ "Deep/Inner/a.png", "Deep/b.EPS", "Logo.PDF", "x.hpi" }));

    CCDGeneratorsBrowserView browser;
    EXPECT_FALSE(browser.pictCatalog()->isLoadByReference());
    EXPECT_FALSE(browser.scrollView()->drawEmptyString());
    browser.loadPictures(true, false);
    // The item count covers the top-level entries whatever their type, folders included. It equals
    // the picture count of 4 only by chance: that one leaves out notes.txt and Deep but includes
    // the two pictures inside Deep.
    EXPECT_EQ(browser.itemCount(), 4); // Deep, Logo.PDF, notes.txt, x.hpi
    EXPECT_EQ(browser.pictCatalog()->imagesCount(), 4);
    // The third picture of the sorted list is Logo.PDF; its hint is the name without the suffix.
    EXPECT_EQ(browser.pictCatalog()->cellAtIndex(2)->imageHint(), "Logo");
}

// Two folders feed one catalog. The test checks their order, then which changes on disk lead to a
// new read.
TEST_F(SidePanelTest, BackgroundsListTheUsersFirstAndValidateOnlyOnANewEntryCount)
{
    const QDir user(CAEnvironment::backgroundPath());
    const QDir predefined(CAEnvironment::predefinedBackgroundsPath());
    // The predefined folder lies inside the temporary library, so it starts out empty for this
    // test.
    EXPECT_EQ(predefined.path(), QDir(folders.shared.path()).filePath("Tessaline/Backgrounds"));
    // Written in reverse order, so Alpha ahead of Zeta below must come from sorting.
    for (const char* name : { "Zeta.tldoc", "Alpha.tldoc" })
        GalleryFolders::document(user.filePath(name), kRed);
    // Old.TLDOC is there to be skipped: the document suffix, unlike the picture suffixes, is
    // matched by case.
    for (const char* name : { "Beach.tldoc", "Sub/Party.tldoc", "Old.TLDOC" })
        GalleryFolders::document(predefined.filePath(name), kBlue);

    CCDBackGroundsBrowserView browser;
    browser.resize(240, 400);
    EXPECT_FALSE(browser.isLoaded());
    browser.loadPictures(true, true);
    EXPECT_TRUE(browser.pictCatalog()->isBackground());
    // Two entries in the user's folder and three at the top of the predefined one: Beach.tldoc,
    // Sub and Old.TLDOC. The last counts as an entry although it is never shown.
    EXPECT_EQ(browser.itemCount(), 2 + 3);
    CCDDocumentCatalog* catalog = browser.pictCatalog();
    ASSERT_EQ(catalog->imagesCount(), 4);
    QStringList shown;
    // Turns the running index into row and column with the catalog's own column count, so the
    // check does not depend on how many columns fit in 240 pixels.
    for (int i = 0; i < 4; ++i)
        shown << catalog->cellAtRow(i / catalog->numberOfColumns(), i % catalog->numberOfColumns())->imageHint();
    // Each folder is sorted by itself and the user's comes first, so Zeta stands before Beach.
    // Party is shown without its folder Sub.
    EXPECT_EQ(shown, QStringList({ "Alpha", "Zeta", "Beach", "Party" }));
    EXPECT_EQ(catalog->cellAtRow(0, 0)->imageReference(), user.filePath("Alpha.tldoc"));
    EXPECT_FALSE(catalog->cellAtRow(0, 0)->drawFrame());

    // Validation: the same top-level count reads nothing; a new entry does.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Added inside Sub, so the top level still has 5 entries. The validation then sees no change
    // and the catalog keeps its four cells.
    GalleryFolders::document(predefined.filePath("Sub/Later.tldoc"), kBlue);
    center.post(QStringLiteral("BackgroundsNeedsValidateData Notification"));
    EXPECT_EQ(catalog->imagesCount(), 4);
    GalleryFolders::document(user.filePath("New.tldoc"), kRed);
    center.post(QStringLiteral("BackgroundsNeedsValidateData Notification"));
    // The new entry raises the top-level count from 5 to 6 and both folders are read again, which
    // also brings in Later: Alpha, New, Zeta, Beach, Later and Party.
    EXPECT_EQ(catalog->imagesCount(), 6);
    EXPECT_EQ(browser.itemCount(), 6);
    // A reload always reads.
    QDir(predefined.filePath("Sub")).removeRecursively();
    center.post(QStringLiteral("BackgroundsNeedsReloadData Notification"));
    // Without Sub the documents left are Alpha, New, Zeta and Beach.
    EXPECT_EQ(catalog->imagesCount(), 4);
}

// Hands the catalog a list directly, without a browser, to check how it lays out its cells, names
// them and draws them.
TEST_F(SidePanelTest, TheDocumentCatalogClosesUpOverMissingFilesAndShowsStoredPreviews)
{
    const QDir root(folders.shared.path());
    std::vector<CCDDocumentCatalog::Item> items;
    for (const char* name : { "A.tldoc", "B.tldoc", "C.tldoc", "D.tldoc", "Sub/Party.tldoc" }) {
        // C.tldoc is listed but never written: it is the missing file.
        if (QString::fromLatin1(name) != QLatin1String("C.tldoc"))
            GalleryFolders::document(root.filePath(name), kRed);
        items.push_back({ QString::fromLatin1(name), QString(), QString() });
    }
    // Only the first item gets a hint of its own; the others fall back to their relative path
    // without the suffix.
    items[0].hint = QStringLiteral("First");
    CCDDocumentCatalog catalog;
    catalog.changeBySearch(items, root.path());
    EXPECT_EQ(catalog.imagesCount(), 4);
    EXPECT_EQ(catalog.numberOfRows(), 2);
    EXPECT_EQ(catalog.numberOfColumns(), 2);
    EXPECT_EQ(catalog.cellAtRow(0, 0)->imageHint(), "First");
    // Cells fill row by row, so the third cell is (1, 0). It holds D because C takes no place.
    EXPECT_EQ(catalog.cellAtRow(1, 0)->imageReference(), root.filePath("D.tldoc"));
    EXPECT_EQ(catalog.cellAtRow(1, 1)->imageHint(), "Sub/Party");
    EXPECT_TRUE(catalog.cellAtRow(1, 1)->drawFrame());
    EXPECT_EQ(catalog.size(), QSize(154, 186));

    // The column rule of the picture catalogs: 185 wide is 3 columns when
    // shrinking, 2 when growing.
    catalog.fitMatrixWithSize(QSizeF(185, 300), QSizeF(300, 300), false);
    EXPECT_EQ(catalog.numberOfColumns(), 3);
    // The new width is the same 185 as before and only the old width differs, 100 instead of 300.
    // The direction of the change thus decides between the two counts.
    catalog.fitMatrixWithSize(QSizeF(185, 300), QSizeF(100, 300), false);
    EXPECT_EQ(catalog.numberOfColumns(), 2);

    // Drawn: the stored preview (red) under its path's name.
    catalog.resize(catalog.size());
    const QImage image = catalog.grab().toImage();
    const QRectF frame = catalog.cellFrameAtRow(0, 0);
    // The point is in the middle of the cell's width and 15 pixels below its top, inside the
    // preview and clear of the name underneath.
    EXPECT_EQ(QColor(image.pixel(int(frame.center().x()), int(frame.y() + 15))), QColor(Qt::red));
    EXPECT_TRUE(catalog.cellAtRow(0, 0)->isImageLoaded());
    // The image can also be had by the package's full path, and it is the one the cell holds.
    EXPECT_EQ(PictureImage::imageNamed(root.filePath("A.tldoc")), catalog.cellAtRow(0, 0)->image());

    // A cell whose package holds no preview stays to be looked up.
    CCDDocumentCell cell;
    // The file exists but its content cannot be read as a package, which is a different case from
    // the missing file above.
    cell.setImageReference(GalleryFolders::file(root.filePath("Broken.tldoc"), "not a package"));
    cell.lookUpPreview();
    EXPECT_FALSE(cell.isImageLoaded());
    // The cell still has its reference, so it does not count as empty even though the lookup
    // brought no image.
    EXPECT_FALSE(cell.isEmpty());
}

// Uses the second collage throughout, so that a catalog which always reported its first cell would
// fail.
TEST_F(SidePanelTest, AClickSendsTheCatalogsActionAndADragCarriesThePackagePath)
{
    CommandRecorder receiver({ "replaceCollageByAction:", "replaceBackgroundByAction:" });
    GalleryFolders::document(QDir(CAEnvironment::collagesPath()).filePath("One.tldoc"), kRed);
    GalleryFolders::document(QDir(CAEnvironment::collagesPath()).filePath("Two.tldoc"), kBlue);
    CCDCollagesBrowserView collages;
    collages.resize(200, 300);
    collages.loadPictures(true, false);
    collages.show();
    // Waits until the window is really shown, so that the catalog is laid out before a cell's
    // position is taken and clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&collages));
    CCDDocumentCatalog* catalog = collages.pictCatalog();
    const QPoint second = catalog->cellFrameAtRow(0, 1).center().toPoint();
    QTest::mouseClick(catalog, Qt::LeftButton, {}, second);
    ASSERT_EQ(receiver.sent.size(), 1u);
    EXPECT_EQ(receiver.sent[0].first, "replaceCollageByAction:");
    EXPECT_EQ(receiver.sent[0].second, catalog);
    const QString two = QDir(CAEnvironment::collagesPath()).filePath("Two.tldoc");
    // The command passes only its sender, so the receiver learns which document was clicked from
    // this property.
    EXPECT_EQ(catalog->property("imageName").toString(), two);
    // Between cells nothing is sent.
    QTest::mouseClick(catalog, Qt::LeftButton, {}, QPoint(78, 40));
    // x = 78 falls in the gap between the two columns, and the count stays at one.
    EXPECT_EQ(receiver.sent.size(), 1u);

    const std::unique_ptr<QMimeData> collage = catalog->dragPayload(*catalog->cellAtRow(0, 1));
    ASSERT_TRUE(collage);
    // Exactly one format is offered, so a drop target can tell a collage from a background by the
    // type alone.
    EXPECT_EQ(collage->formats(), QStringList { CCDDocView::collageMimeType });
    EXPECT_EQ(QString::fromUtf8(collage->data(CCDDocView::collageMimeType)), two);
    // The same cell now yields the other type: the catalog's setting decides, not the document.
    catalog->setIsBackground(true);
    const std::unique_ptr<QMimeData> background = catalog->dragPayload(*catalog->cellAtRow(0, 1));
    EXPECT_EQ(background->formats(), QStringList { CCDDocView::backgroundMimeType });
    CCDBackGroundsBrowserView backgrounds;
    EXPECT_EQ(backgrounds.pictCatalog()->action(), "replaceBackgroundByAction:");
}

// The buttons' state is handed over by updateWithCoreView, so each check follows a new call after
// the model or the selection has changed.
TEST_F(SidePanelTest, AddButtonsFollowTheKernelViewHandedToThem)
{
    CFTCDDocumentController project;
    auto* element = new CFTCDDocument();
    project.AddDocument(element);
    CFTCDView view(&project);
    CCDGeneratorsBrowserView pictures;
    CCDBackGroundsBrowserView backgrounds;
    pictures.updateWithCoreView(&view);
    backgrounds.updateWithCoreView(&view);
    // With an empty element there is nothing to add from, and both buttons are off.
    EXPECT_FALSE(pictures.addButtonControl()->isEnabled());
    EXPECT_FALSE(backgrounds.addButtonControl()->isEnabled());

    auto* shape = new CFTBoxField(0, 0, 20, 20, nullptr);
    auto* picture = new CFTPicture();
    element->AddObject(shape, 0, false, false, 0, nullptr);
    element->AddObject(picture, 0, true, false, 0, nullptr);
    backgrounds.updateWithCoreView(&view);
    // The backgrounds' button comes on once the element holds objects, before the test has
    // selected any through the view.
    EXPECT_TRUE(backgrounds.addButtonControl()->isEnabled());
    view.select(shape);
    pictures.updateWithCoreView(&view);
    EXPECT_FALSE(pictures.addButtonControl()->isEnabled());
    // The shape has to leave the selection first; otherwise both objects could be selected when
    // the picture is checked.
    view.deselectAll();
    view.select(picture);
    pictures.updateWithCoreView(&view);
    EXPECT_TRUE(pictures.addButtonControl()->isEnabled());
    // A null view is allowed and switches the button off.
    pictures.updateWithCoreView(nullptr);
    EXPECT_FALSE(pictures.addButtonControl()->isEnabled());

    // The buttons send the window's commands with the browser as sender.
    CommandRecorder receiver({ CCDGeneratorsBrowserView::generateCommand, CCDGeneratorsBrowserView::addCommand,
        CCDBackGroundsBrowserView::addCommand });
    // The methods are called directly, so the add button having just been disabled plays no part
    // here.
    pictures.generateButton();
    backgrounds.addButton();
    ASSERT_EQ(receiver.sent.size(), 2u);
    EXPECT_EQ(receiver.sent[0].first, "generatorsBrowserViewGenerateButton:");
    EXPECT_EQ(receiver.sent[0].second, &pictures);
    EXPECT_EQ(receiver.sent[1].first, "backgroundsBrowserViewGenerateAddButton:");
}
