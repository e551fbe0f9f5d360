// The generated library in the program's windows, driven under the
// offscreen platform through the commands a user's clicks send: the
// clip-art pane's Smart Shapes and the Shapes menu change and insert shapes
// on the canvas, the Image pane's mask catalog masks a picture, the design
// galleries list the backgrounds and collages, which the canvas applies,
// and a template's data holders take three imported tracks.
#include "LibraryWindowTest.h"

#include "canvas/ImportRecordsDouble.h"
#include "document/AppTestSupport.h"

#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/PanelWindows.h"
#include "canvas/CCDCollageAlertController.h"
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDImageSubView.h"
#include "canvas/CCDMaskCatalog.h"
#include "canvas/CCDPropertiesController.h"
#include "catalog/ui/CCDBackGroundsBrowserView.h"
#include "catalog/ui/CCDCatalogDesignController.h"
#include "catalog/ui/CCDCatalogDesignView.h"
#include "catalog/ui/CCDCollagesBrowserView.h"
#include "catalog/ui/CCDDocumentCatalog.h"
#include "catalog/ui/CCDDocumentCell.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCDPictCell.h"
#include "catalog/ui/CCatalogTabView.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/view/CFTCDView.h"
#include "platform/CommandRouter.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ContentLibrary;

namespace {

// Folder paths as ContentLibrary::path takes them; the tests append a slash and a file name to
// reach one document.
const QString kBackgrounds = QStringLiteral("Tessaline/Backgrounds");
const QString kCollages = QStringLiteral("Tessaline/Collages 2");
const QString kTemplates = QStringLiteral("Tessaline/Templates 2");

using ComponentList = std::vector<CFTComponent*>;

// Adds to the library's window test the canvas of the open window and the steps the tests share:
// selecting a shape, sending a command and dropping data. The canvas pointer is borrowed from the
// window, so it is good only while that window is up.
class ContentWindowTest : public LibraryWindowTest {
protected:
    void SetUp() override
    {
        LibraryWindowTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the lines below would use a window that may never have been opened.
        if (HasFatalFailure())
            return;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        canvas = dynamic_cast<CCDDocView*>(window->canvasArea().canvas());
        ASSERT_TRUE(canvas);
    }
    void TearDown() override
    {
        // The panel windows are shared by the whole process, so the properties panel is closed
        // here rather than left to the next test, and before the base class takes the window down.
        PanelWindows::shared().closePanel(CCDMainController::PanelHost::PropertiesWindow);
        LibraryWindowTest::TearDown();
    }

    CFTCDDocument* element() const { return document->ftDocument(); }
    // True picks the background layer, false the layer in front of it. The list is asked for again
    // at each call, so a test can compare its size before and after a change.
    const ComponentList& layer(bool back) const { return element()->GetComponents(0, back, false, 0); }

    // A selected, filled rectangle on the canvas.
    CFTFilledBasicShape* selectedRectangle()
    {
        // The shape goes to the element through AddObject and is not deleted by the tests; the
        // returned pointer is for looking at it afterwards.
        auto* shape = new CFTFilledBasicShape(60, 60, 50, 40, element()->getDefComponentBox());
        const CDDColor fill(0.2f, 0.4f, 0.8f, 1.0f);
        shape->SetFilled(true);
        shape->SetFillColor(&fill);
        element()->AddObject(shape, 0, false, false, 0, nullptr);
        // Clearing the selection first leaves the new shape as the only one selected, so the next
        // shape command has a single target.
        canvas->ftView()->deselectAll();
        canvas->ftView()->select(shape);
        return shape;
    }

    // Sends a command as its menu item would. The action is validated first because its enabled
    // state may predate the latest change, and triggering a disabled QAction does nothing, which
    // the assertion turns into a visible failure. That assertion leaves only this function; the
    // calling test goes on.
    static void perform(const char* id)
    {
        QAction* action = CommandRouter::shared().action(QString::fromLatin1(id));
        CommandRouter::shared().validateAction(action);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    void dropOnCanvas(const QMimeData* data, QPointF design)
    {
        // The drop point is given in design coordinates and converted to the canvas's own, so the
        // tests don't depend on the zoom or on where the page lies in the view.
        const QPoint at = canvas->canvasPointFromDesign(design).toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &enter);
        // Qt sends a drop only to a widget that accepted the drag's entry. Events sent by hand
        // skip that rule, so it is checked here. Since sendEvent returns after the handler has
        // run, the canvas has dealt with the drop when this function ends.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &drop);
    }

    CCDDocView* canvas = nullptr;
};

// The catalog cell whose caption is the text; -1 when none is.
int cellWithHint(const CCDPictCatalog& catalog, const QString& hint)
{
    // The first exact match wins, case included. Callers assert that the result is at least 0
    // before using it as an index.
    for (int i = 0; i < catalog.imagesCount(); ++i)
        if (catalog.cellAtIndex(i)->imageHint() == hint)
            return i;
    return -1;
}

QPoint centreOfCell(const CCDPictCatalog& catalog, int index)
{
    // Cells run row by row: with 3 columns, index 7 is row 2, column 1. The point is in the
    // catalog's own coordinates, which is what a click sent to the catalog expects.
    const int columns = catalog.numberOfColumns();
    return catalog.cellFrameAtRow(index / columns, index % columns).center().toPoint();
}

QStringList documentCaptions(const CCDDocumentCatalog& catalog)
{
    // Captions are gathered in index order, so a caller may check which document comes first as
    // well as which are present.
    QStringList captions;
    for (int i = 0; i < catalog.imagesCount(); ++i)
        captions << catalog.cellAtRow(i / catalog.numberOfColumns(), i % catalog.numberOfColumns())->imageHint();
    return captions;
}

} // namespace

TEST_F(ContentWindowTest, SmartShapesShowTheLibrarysShapesWhoseClickAndDragActOnTheCanvas)
{
    perform("smartShapesCollection:");
    CCDPictBrowserView* browser = window->catalogTabView()->pictBrowser();
    ASSERT_TRUE(browser);
    CCDPictCatalog& catalog = *browser->pictCatalog();
    // Fatal, because the loop below indexes 33 cells without asking again.
    ASSERT_EQ(catalog.imagesCount(), 33);
    // Renders the pane into a pixmap that is thrown away, so that the painting code runs even
    // though nothing is compared.
    catalog.grab();
    QStringList tips;
    for (int i = 0; i < 33; ++i)
        tips << catalog.cellAtIndex(i)->toolTip();
    QStringList names;
    for (const auto& [name, kind] : basicShapeCatalogNames())
        names << name;
    // Both lists are sorted, so the order of the cells is free, but a missing, extra or repeated
    // shape still fails.
    EXPECT_EQ(sorted(tips), sorted(names));

    // A click on the star turns the selected rectangle into one.
    CFTFilledBasicShape* rectangle = selectedRectangle();
    const int star = cellWithHint(catalog, QStringLiteral("5-Point Star"));
    ASSERT_GE(star, 0);
    QTest::mouseClick(&catalog, Qt::LeftButton, {}, centreOfCell(catalog, star));
    // The type is read through the pointer obtained before the click, so the selected shape has to
    // be changed in place, not replaced by another object.
    EXPECT_EQ(int(rectangle->getType()), 30);

    // The cloud dragged onto the canvas is a new shape of its kind.
    canvas->ftView()->deselectAll();
    const int cloud = cellWithHint(catalog, QStringLiteral("Cloud"));
    ASSERT_GE(cloud, 0);
    // The payload is what a drag of this cell would carry. The test owns it and must keep it alive
    // until the drop has been handled.
    std::unique_ptr<QMimeData> data = catalog.dragPayload(*catalog.cellAtIndex(cloud));
    ASSERT_TRUE(data);
    // The rectangle is already in this layer, so the count is compared with its earlier value. The
    // dropped shape is expected at the end of the list.
    const size_t before = layer(false).size();
    dropOnCanvas(data.get(), QPointF(170, 100));
    ASSERT_EQ(layer(false).size(), before + 1);
    EXPECT_EQ(int(layer(false).back()->getType()), 33);
}

TEST_F(ContentWindowTest, TheShapesMenuListsTheLibrarysShapesAndAnItemChangesTheSelection)
{
    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("shapesMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isEnabled());
    QStringList titles;
    QAction* cloud = nullptr;
    for (QAction* item : menu->actions())
        if (!item->isSeparator()) {
            // Separators have no shape behind them and would spoil the comparison with the
            // catalog's names. The Cloud item is remembered on the way for the second half of the
            // test.
            titles << item->text();
            if (item->text() == QLatin1String("Cloud"))
                cloud = item;
        }
    QStringList names;
    for (const auto& [name, kind] : basicShapeCatalogNames())
        names << name;
    EXPECT_EQ(sorted(titles), sorted(names));
    ASSERT_TRUE(cloud);
    CFTFilledBasicShape* rectangle = selectedRectangle();
    // The menu is never opened; emitting the signal gives its listeners the chance to update the
    // items. It has to follow the selection, since the item's enabled state is checked next.
    emit menu->aboutToShow();
    ASSERT_TRUE(cloud->isEnabled());
    cloud->trigger();
    EXPECT_EQ(int(rectangle->getType()), 33);
}

TEST_F(ContentWindowTest, TheMaskPaneShowsEightMasksAndTheEllipseClearsARedPicturesCorners)
{
    QImage red(100, 100, QImage::Format_ARGB32);
    red.fill(Qt::red);
    auto* picture = new CFTPicture(CDDPicture(PictureImage::fromBitmap(red)));
    // At the page's corner, where a drag image of it draws it.
    picture->SetOrigin(0, 0);
    // The size in points equals the bitmap's size in pixels, so at scale 1.0 the expected pixels
    // below can be worked out directly.
    picture->SetSize(100, 100);
    element()->AddObject(picture, 0, false, false, 0, nullptr);
    canvas->ftView()->select(picture);

    CCDImageSubView* pane = nullptr;
    // The pane is found by its type among the shared controller's views. It is then updated from
    // the canvas after the picture was selected, so that it has a picture to act on.
    for (CCDPropertiesSubView* view : CCDPropertiesController::sharedPropertiesController().subViews())
        if (auto* image = dynamic_cast<CCDImageSubView*>(view))
            pane = image;
    ASSERT_TRUE(pane);
    pane->updateWithView(canvas);
    CCDMaskCatalog& masks = *pane->maskImageMatrix();
    // Eight masks in three columns need three rows, with one place left over. The count is fatal
    // because the search below reads cells 0 to 7.
    ASSERT_EQ(masks.cells().size(), 8u);
    EXPECT_EQ(masks.numberOfRows(), 3);
    EXPECT_EQ(masks.numberOfColumns(), 3);
    int ellipse = -1;
    for (int i = 0; i < 8; ++i)
        if (masks.cellName(i) == QLatin1String("Ellipse.png"))
            ellipse = i;
    ASSERT_GE(ellipse, 0);
    masks.chooseCell(ellipse);
    ASSERT_TRUE(picture->IsMasked());

    // Drawn alone, one point in from its corner.
    const QImage drawn = CDDDrawer::dragComponentImage(picture, 1.0).convertToFormat(QImage::Format_ARGB32);
    // 100 points at scale 1.0 plus a margin of one on each side make 102.
    ASSERT_EQ(drawn.size(), QSize(102, 102));
    // The picture covers pixels 1 to 100 on each axis, so 2 and 99 lie just inside its corners.
    // Unmasked they would be opaque red; the ellipse leaves them fully transparent.
    for (const QPoint corner : { QPoint(2, 2), QPoint(99, 2), QPoint(2, 99), QPoint(99, 99) })
        EXPECT_EQ(qAlpha(drawn.pixel(corner)), 0) << corner.x() << "," << corner.y();
    const QRgb centre = drawn.pixel(51, 51);
    EXPECT_EQ(qAlpha(centre), 255);
    // The colour limits leave a little room for rounding while drawing, whereas the alpha above
    // must be exactly 255.
    EXPECT_GT(qRed(centre), 240);
    EXPECT_LT(qGreen(centre) + qBlue(centre), 20);
}

TEST_F(ContentWindowTest, TheGalleriesListTheLibrarysBackgroundsAfterTheUsersOwnAndItsCollages)
{
    // One background of the user's own.
    {
        // The document lives only in this block and is written before the gallery is opened, so
        // the gallery can find the file. Its box goes into the background layer, as the third
        // argument of AddObject says.
        CCDDocument own;
        auto* box = new CFTFilledBasicShape(0, 0, 340, 340, nullptr);
        own.ftDocument()->AddObject(box, 0, true, false, 0, nullptr);
        QDir().mkpath(CAEnvironment::backgroundPath());
        ASSERT_TRUE(own.writeToPath(QDir(CAEnvironment::backgroundPath()).filePath("Mine.tldoc"), true, nullptr));
    }
    perform("backgroundsCollection:");
    CCDCatalogDesignView* design = window->catalogTabView()->designController()->view();
    ASSERT_TRUE(design);
    const QStringList backgrounds = documentCaptions(*design->backgroundsBrowserView()->pictCatalog());
    // One background of the user's plus the library's six. The user's must come first; the order
    // of the others is left open by sorting them.
    ASSERT_EQ(backgrounds.size(), 7);
    EXPECT_EQ(backgrounds.front(), QStringLiteral("Mine"));
    EXPECT_EQ(sorted(backgrounds.mid(1)),
        sorted({ "Ocean Gradient", "Sunset Gradient", "Stripes", "Polka Dots", "Paper", "Linen" }));

    perform("collagesCollection:");
    EXPECT_EQ(sorted(documentCaptions(*design->collagesBrowserView()->pictCatalog())),
        sorted({ "Disc Duo", "Disc Quartet", "Booklet Trio", "Booklet Six" }));
}

TEST_F(ContentWindowTest, ABackgroundFillsTheEditedBackgroundLayerAndACollageFitsInsideAfterItsHintOnce)
{
    const QRectF page(0, 0, element()->getDocumentSizeX(), element()->getDocumentSizeY());
    canvas->setEditBackgroundMode(true);
    canvas->replaceBackgroundConcludeDND(ContentLibrary::path(kBackgrounds + QStringLiteral("/Ocean Gradient.tldoc")), false);
    ASSERT_EQ(layer(true).size(), 1u);
    const CFTComponent* ground = layer(true).front();
    // The background may be larger than the page but must cover it. Growing its rectangle by 0.01
    // on each side keeps rounding from failing the test.
    EXPECT_TRUE(QRectF(ground->GetOriginX(), ground->GetOriginY(), ground->GetSizeX(), ground->GetSizeY())
                    .adjusted(-0.01, -0.01, 0.01, 0.01)
                    .contains(page));
    EXPECT_TRUE(layer(false).empty());
    canvas->setEditBackgroundMode(false);

    // The hint is due; the user ticks its box and closes it.
    CCDCollageAlertController& hint = CCDCollageAlertController::collageAlert();
    hint.showDialogAtStartupCheck(false);
    int hintsShown = 0;
    QTimer answer;
    // The test doesn't run the event loop itself between a drop and its checks, so this timer can
    // only fire while the drop is still being handled with the hint up. Ticks without a visible
    // dialog do nothing, and accepting hides the dialog, so each showing is counted once.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QDialog* dialog = hint.window();
        if (!dialog->isVisible())
            return;
        ++hintsShown;
        dialog->findChild<QCheckBox*>()->click();
        dialog->accept();
    });
    answer.start(20);
    const QString quartet = ContentLibrary::path(kCollages + QStringLiteral("/Disc Quartet.tldoc"));
    auto data = std::make_unique<QMimeData>();
    data->setData(CCDDocView::collageMimeType, quartet.toUtf8());
    // The first drop brings the hint and four frames. The second must add four more, eight in all,
    // with the count of hints still at 1 because the box was ticked.
    for (int drop = 1; drop <= 2; ++drop) {
        dropOnCanvas(data.get(), QPointF(170, 170));
        EXPECT_EQ(hintsShown, 1) << "drop " << drop;
        ASSERT_EQ(layer(false).size(), size_t(4 * drop));
    }
    answer.stop();
    EXPECT_FALSE(hint.showDialogAtStartupCheck());
    for (const CFTComponent* frame : layer(false)) {
        EXPECT_TRUE(frame->isReplaceable());
        // The reverse of the background check: here each frame must lie inside the page, again
        // with 0.01 to spare.
        EXPECT_TRUE(page.adjusted(-0.01, -0.01, 0.01, 0.01)
                        .contains(QRectF(frame->GetOriginX(), frame->GetOriginY(), frame->GetSizeX(), frame->GetSizeY())));
    }
}

TEST_F(ContentWindowTest, TheMusicTemplatesHoldersTakeThreeTracksAndTheirArtwork)
{
    // Declared before the scroll view, so it is destroyed after the view that is given a pointer
    // to it.
    CCDDocument music;
    QString error;
    ASSERT_TRUE(music.readFromPath(ContentLibrary::path(kTemplates + QStringLiteral("/Music/Music Album.tldoc")), &error))
        << error.toStdString();
    CCDDocScrollView scroll;
    scroll.resize(600, 600);
    scroll.show();
    scroll.docView()->setDocument(&music);

    ImportRecordsDouble import;
    for (const auto& [name, time] : { std::pair { "A", "3:00" }, { "B", "4:30" }, { "C", "1:00" } })
        import.records << QVariantMap { { "Name", name }, { "Total Time", time }, { "Album", "Summer" },
            { "Artist", "Band" } };
    QImage art(60, 60, QImage::Format_ARGB32);
    art.fill(Qt::magenta);
    // Kept in a variable so that the holder's picture can be compared with this very object at the
    // end.
    const std::shared_ptr<PictureImage> artwork = PictureImage::fromBitmap(art);
    import.artworks << QVariantMap { { QStringLiteral("image"), QVariant::fromValue(artwork) } };
    ASSERT_TRUE(scroll.docView()->takesCommand(QStringLiteral("rearrangeDataHolders:")));
    scroll.docView()->performCommand(QStringLiteral("rearrangeDataHolders:"), &import);

    int trackLists = 0, artworks = 0;
    for (int i = 0; i < music.designElementsCount(); ++i)
        for (CFTComponent* c : music.designByIndex(i)->GetComponents(0, false, false, 0)) {
            // Text is tried first, so a text holder is never counted as artwork, even if it is
            // replaceable.
            if (auto* text = dynamic_cast<CFTTextExt*>(c)) {
                const QString shown = text->GetTextData().value<AttributedString>().string();
                // The format string tells the holders apart. For the first record "#NO." gives
                // "1.", "#SN" gives "A" and "(#SD)" gives "(3:00)", with the tabs kept. Records
                // are separated by a line break, with none after the last.
                if (text->GetFormatString().getData() == QLatin1String("#NO.\t#SN\t(#SD)")) {
                    ++trackLists;
                    EXPECT_EQ(shown, QStringLiteral("1.\tA\t(3:00)\n2.\tB\t(4:30)\n3.\tC\t(1:00)"));
                } else if (text->GetFormatString().getData() == QLatin1String("#GP#SL")) {
                    EXPECT_EQ(shown, QStringLiteral("Summer"));
                }
            } else if (c->isReplaceable()) {
                ++artworks;
                // The pointers are compared, so the holder must show the imported picture itself
                // and not a copy. The cast is unchecked and relies on a replaceable component that
                // isn't text holding a PictureImage.
                EXPECT_EQ(static_cast<PictureImage*>(c->GetObjectData()), artwork.get());
            }
        }
    // Without these counts a template that had lost its holders would pass, since the checks in
    // the loop would never run.
    EXPECT_EQ(trackLists, 3);
    EXPECT_EQ(artworks, 1);
}

// The window tests drive widgets: they run on a QApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    // QApplication keeps referring to argc and argv, so the caller's variables must outlive it.
    return new QApplication(argc, argv);
}
