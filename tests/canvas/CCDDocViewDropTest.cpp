// Drops on the canvas (sent as Qt drag events with the test's own data),
// the whole-design replacements by a background or a collage package, the
// context menu, the validation the canvas gives and the centring in panels.
#include "ContentTestSupport.h"

#include "canvas/CCDCollageAlertController.h"
#include "kernel/foundation/PropertyList.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTTextServices.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMenu>
#include <QUrl>

namespace {

// Builds a drag payload that holds raw image data and no file URL, so drops made with it take the
// image path rather than the file path. The caller owns the result and must keep it alive while
// events use it.
std::unique_ptr<QMimeData> imageData(QSize size = QSize(30, 30))
{
    auto data = std::make_unique<QMimeData>();
    QImage image(size, QImage::Format_ARGB32);
    // QImage leaves the pixels of a newly sized image uninitialised, so the fill gives the payload
    // defined content.
    image.fill(Qt::yellow);
    data->setImageData(image);
    return data;
}

// Lists the object names of the menu's own entries in menu order; the tests compare these names
// with command ids. Separators are left out, and submenus are not descended into. Duplicates stay
// in the list, which the count of a repeated id relies on.
QStringList itemIds(const QMenu* menu)
{
    QStringList ids;
    for (const QAction* item : menu->actions())
        if (!item->isSeparator())
            ids << item->objectName();
    return ids;
}

} // namespace

// Plays the part of the window system: each helper builds a Qt drag event at a design position,
// converted to canvas coordinates by at(), and sends it synchronously, so a test can check the
// outcome on the next line. The events only borrow the mime data, which the test keeps in a
// unique_ptr.
class DropTest : public ContentTest {
protected:
    // Returns the action the canvas proposes for the data. A refused event is reported as
    // IgnoreAction, because an event's dropAction() alone does not tell whether it was accepted.
    Qt::DropAction enter(const QMimeData* data, QPointF design)
    {
        QDragEnterEvent event(at(design.x(), design.y()).toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data,
            Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    void drop(const QMimeData* data, QPointF design)
    {
        // Qt delivers a drag enter before a drop, so the same order is kept here and the canvas
        // can choose its drop target first. A test therefore need not call enter() itself before
        // drop().
        enter(data, design);
        QDropEvent event(at(design.x(), design.y()), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data,
            Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &event);
    }
    // Ends a drag without dropping; the first test uses it to see the target's mark and the
    // canvas's dropTarget() cleared together.
    void leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(canvas, &event);
    }
};

TEST_F(DropTest, AnImageOverASelectedPictureOffersMoveMarksItAndReplacesItsImageInItsBounds)
{
    bind();
    CFTPicture* target = picture(20, 20, 50, 50);
    view().select(target);
    // The 30 x 10 image differs in shape from the 50 x 50 picture, so a replacement that resized
    // the picture to its new image would show up in the bounds check below.
    const auto data = imageData(QSize(30, 10));
    EXPECT_EQ(enter(data.get(), QPointF(40, 40)), Qt::MoveAction);
    EXPECT_EQ(canvas->dropTarget(), target);
    EXPECT_TRUE(target->IsDropDestination());
    leave();
    EXPECT_FALSE(target->IsDropDestination());
    EXPECT_EQ(canvas->dropTarget(), nullptr);

    drop(data.get(), QPointF(40, 40));
    EXPECT_FALSE(target->IsDropDestination());
    // Still one object: the image went into the existing picture instead of making another.
    ASSERT_EQ(front().size(), size_t(1));
    EXPECT_EQ(imageOf(target)->size(), QSizeF(30, 10));
    EXPECT_EQ(QRectF(target->GetOriginX(), target->GetOriginY(), target->GetSizeX(), target->GetSizeY()),
        QRectF(20, 20, 50, 50));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("INSERT_OBJECT"));
    undo().undo();
    // The picture helper starts with a 100 x 100 image, so this size proves that undo brought the
    // former image back.
    EXPECT_EQ(imageOf(target)->size(), QSizeF(100, 100));
}

TEST_F(DropTest, AnImageOverAnUnselectedPictureOffersCopyAndMakesANewPicture)
{
    bind();
    picture(20, 20, 50, 50);
    // The point (40, 40) lies inside the picture, which spans 20 to 70 both ways, so it is the
    // missing selection and not the position that rules it out as target.
    const auto data = imageData();
    EXPECT_EQ(enter(data.get(), QPointF(40, 40)), Qt::CopyAction);
    EXPECT_EQ(canvas->dropTarget(), nullptr);
    drop(data.get(), QPointF(40, 40));
    ASSERT_EQ(front().size(), size_t(2));
    // The new picture is at the back of the list, which is the top of the z-order.
    EXPECT_EQ(front().back()->getClassID(), ciPicture);
}

TEST_F(DropTest, AnImageOnASelectedFilledShapeBecomesItsPictureFill)
{
    bind();
    CFTFilledBasicShape* shape = box(20, 20, 50, 50);
    view().select(shape);
    const auto data = imageData();
    drop(data.get(), QPointF(40, 40));
    // An unchanged count shows that the image became the fill of the shape and no picture was laid
    // over it.
    ASSERT_EQ(front().size(), size_t(1));
    EXPECT_TRUE(shape->IsFilled());
    EXPECT_EQ(shape->GetFillingType(), fiPicture);
    EXPECT_TRUE(shape->GetFillingPicture());
}

TEST_F(DropTest, AColourActsOnlyOnTheSelectedObjectByItsKind)
{
    bind();
    CFTFilledBasicShape* rect = box(20, 20, 30, 30, Qt::blue);
    CFTPicture* pict = picture(60, 20, 30, 30);
    auto data = std::make_unique<QMimeData>();
    data->setColorData(QColor(Qt::red));
    // Not selected: nothing.
    drop(data.get(), QPointF(30, 30));
    EXPECT_EQ(rect->GetFillColor()->getData()->rgb(), QColor(Qt::blue).rgb());
    // Both objects are selected from here on, so the drop point decides which one is coloured:
    // (30, 30) lies in the rectangle (20 to 50), (70, 30) in the picture (60 to 90).
    view().select(rect);
    view().select(pict);
    drop(data.get(), QPointF(30, 30));
    EXPECT_EQ(rect->GetFillColor()->getData()->rgb(), QColor(Qt::red).rgb());
    drop(data.get(), QPointF(70, 30));
    // A picture takes the colour as a tint, where the filled shape took it as its fill colour.
    EXPECT_TRUE(pict->isTintedImage());
    EXPECT_EQ(pict->GetTintImageColor()->getData()->rgb(), QColor(Qt::red).rgb());
}

TEST_F(DropTest, OwnComponentsKeepTheirGrabPointOrAreCentredOnTheDropPoint)
{
    bind();
    view().select(box(10, 10, 20, 20));
    command("copy:");
    auto data = std::make_unique<QMimeData>();
    // The copy command has put an archive of the box on the clipboard; its bytes serve as the
    // dragged data.
    data->setData(CCDDocView::productDocumentMimeType, clipboard->data(CCDDocView::productDocumentMimeType));
    // The press point is in design units, sent as text. At (15, 12) it lies 5 right of and 2 below
    // the box's origin (10, 10), so a drop at (60, 60) must put the copy's origin at (55, 58).
    data->setData(CCDDocView::dragStartXMimeType, "15.000000");
    data->setData(CCDDocView::dragStartYMimeType, "12.000000");
    EXPECT_EQ(enter(data.get(), QPointF(60, 60)), Qt::CopyAction);
    drop(data.get(), QPointF(60, 60));
    ASSERT_EQ(front().size(), size_t(2));
    EXPECT_NEAR(front().back()->GetOriginX(), 55, 0.6);
    EXPECT_NEAR(front().back()->GetOriginY(), 58, 0.6);

    // Without a press point the copy is centred: the box is 20 x 20, so a drop at (80, 80) gives
    // the origin (70, 70). The same archive bytes go under the other document type, which shows
    // that the canvas accepts both.
    auto withoutStart = std::make_unique<QMimeData>();
    withoutStart->setData(CCDDocView::tessalineDocumentMimeType, clipboard->data(CCDDocView::productDocumentMimeType));
    drop(withoutStart.get(), QPointF(80, 80));
    ASSERT_EQ(front().size(), size_t(3));
    EXPECT_NEAR(front().back()->GetOriginX(), 70, 0.6);
    EXPECT_NEAR(front().back()->GetOriginY(), 70, 0.6);
}

TEST_F(DropTest, AFileDroppedTwiceReusesItsImageWhatCannotBeReadInsertsNothing)
{
    bind();
    auto data = std::make_unique<QMimeData>();
    data->setUrls({ QUrl::fromLocalFile(pictureFile(QStringLiteral("drop.png"))) });
    drop(data.get(), QPointF(40, 40));
    drop(data.get(), QPointF(60, 60));
    ASSERT_EQ(front().size(), size_t(2));
    // This compares the image objects themselves, not their pixels: both pictures must share one
    // image, found again by the name checked next, which is built from the file's path.
    EXPECT_EQ(imageOf(front()[0]), imageOf(front()[1]));
    EXPECT_EQ(imageOf(front()[0])->name(), QStringLiteral("PREFIX_FILE") + dir.filePath(QStringLiteral("drop.png")));

    // A web URL is not a local file. It inserts nothing and also raises no message, since the
    // single message counted below names the broken file.
    auto web = std::make_unique<QMimeData>();
    web->setUrls({ QUrl(QStringLiteral("http://127.0.0.1/x.png")) });
    drop(web.get(), QPointF(40, 40));
    QFile broken(dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file name promises a JPEG but the content is not one, so the failure comes from reading
    // the image and not from a missing file.
    broken.write("no jpeg");
    broken.close();
    auto unreadable = std::make_unique<QMimeData>();
    unreadable->setUrls({ QUrl::fromLocalFile(broken.fileName()) });
    drop(unreadable.get(), QPointF(40, 40));
    EXPECT_EQ(front().size(), size_t(2));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.front().contains(QLatin1String("broken.jpg")));
    // An archive that holds no components.
    EXPECT_FALSE(canvas->makeNewObjectsWithData(QByteArray("<plist><dict/></plist>"), QPointF()));
    EXPECT_EQ(front().size(), size_t(2));
}

TEST_F(DropTest, APastedEmptySimpleTextOpensInTheEditor)
{
    bind();
    const CDDString empty;
    CFTComponent* text = CFTTextServices::shared().newAddressText(10, 10, tcSimpleText, &empty, element()->getDefComponentText());
    ASSERT_TRUE(text);
    ASSERT_EQ(text->GetTextCategory(), tcSimpleText);
    // The original is added to the element as well, so the count of two below is this text plus
    // the one made from the archive.
    element()->AddObject(text, 0, false, false, 0, nullptr);
    CCDDocView::ComponentList list { text };
    const QByteArray archive = document->documentDataForComponents(&list);
    ASSERT_TRUE(canvas->makeNewObjectsWithData(archive, QPointF(5, 5)));
    ASSERT_EQ(front().size(), size_t(2));
    // Two signs of the same state: the new text is marked as being edited and the canvas hosts an
    // editor for it.
    EXPECT_TRUE(front().back()->isEditing());
    EXPECT_NE(canvas->hostedEditor(), nullptr);
}

TEST_F(DropTest, ABackgroundPackageCoversTheElementACollageFitsInsideADropKeepsTheSelection)
{
    // A 200 × 100 element with one box over its whole surface, written as a
    // library package by the canvas itself.
    CCDDocument source;
    source.ftDocument()->setDocumentSize(200, 100);
    // Declared after the source document, so it is destroyed first, while the document it shows
    // still exists.
    CCDDocScrollView sourceScroll;
    sourceScroll.docView()->setDocument(&source);
    auto* whole = new CFTFilledBasicShape(0, 0, 200, 100, source.ftDocument()->getDefComponentBox());
    source.ftDocument()->AddObject(whole, 0, false, false, 0, nullptr);
    ASSERT_TRUE(sourceScroll.docView()->addSelectionToBackgroundLibraryWithName(dir.path(), QStringLiteral("wide")));
    const QString package = dir.filePath(QStringLiteral("wide.tldoc"));
    // A package is a directory with its archive in doc.thread; the last step of this test
    // overwrites that file.
    ASSERT_TRUE(QFile::exists(package + QStringLiteral("/doc.thread")));

    bind();
    CFTFilledBasicShape* a = box(10, 10, 10, 10);
    CFTFilledBasicShape* b = box(30, 10, 10, 10);
    CFTFilledBasicShape* c = box(50, 10, 10, 10);
    for (CFTFilledBasicShape* s : { a, b, c })
        view().select(s);
    auto data = std::make_unique<QMimeData>();
    data->setData(CCDDocView::backgroundMimeType, package.toUtf8());
    drop(data.get(), QPointF(60, 60));
    // Three boxes plus the background: the selected boxes survive the drop, and the new object is
    // at the front of the list, which is the bottom of the z-order.
    ASSERT_EQ(front().size(), size_t(4));
    const CFTComponent* background = front().front();
    // To cover the 120 x 120 element, the 200 x 100 design takes the larger factor, 120 / 100 =
    // 1.2, and becomes 240 x 120. Centring gives x = (120 - 240) / 2 = -60 and y = 0, whatever the
    // drop point.
    EXPECT_NEAR(background->GetOriginX(), -60, 1e-3);
    EXPECT_NEAR(background->GetOriginY(), 0, 1e-3);
    EXPECT_NEAR(background->GetSizeX(), 240, 1e-3);
    EXPECT_NEAR(background->GetSizeY(), 120, 1e-3);

    // A collage from the catalog replaces the selection and fits inside
    // (the hint, tried elsewhere, is off).
    CCDCollageAlertController::collageAlert().showDialogAtStartupCheck(true);
    view().deselectAll();
    for (CFTFilledBasicShape* s : { a, b, c })
        view().select(s);
    Sender cell;
    // The command finds the package through the sender's imageName value, so the path has to be
    // set before the command runs.
    cell.with("imageName", package);
    command("replaceCollageByAction:", &cell);
    // What remains is the background from the first half and the collage; the three selected boxes
    // are gone.
    ASSERT_EQ(front().size(), size_t(2));
    const CFTComponent* collage = front().back();
    // To fit inside, the smaller factor counts, 120 / 200 = 0.6, which gives 120 x 60 and y = (120
    // - 60) / 2 = 30.
    EXPECT_NEAR(collage->GetSizeX(), 120, 1e-3);
    EXPECT_NEAR(collage->GetSizeY(), 60, 1e-3);
    EXPECT_NEAR(collage->GetOriginY(), 30, 1e-3);

    // An unreadable archive changes nothing.
    QFile thread(package + QStringLiteral("/doc.thread"));
    ASSERT_TRUE(thread.open(QIODevice::WriteOnly | QIODevice::Truncate));
    thread.write("garbage");
    thread.close();
    canvas->replaceBackgroundConcludeDND(package, true);
    EXPECT_EQ(front().size(), size_t(2));
}

// ---- Context menu and validation --------------------------------------------------

TEST_F(DropTest, TheContextMenuIsBuiltFromWhatTheSelectionAllows)
{
    bind();
    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    view().select(shape);
    // The point (90, 90) is off the box, which ends at 30, so opening the menu there clears the
    // selection, and the menu is built for an empty one.
    QMenu* menu = canvas->menuForEvent(at(90, 90), {});
    ASSERT_TRUE(menu);
    EXPECT_TRUE(view().getSelection().empty());
    QStringList ids = itemIds(menu);
    EXPECT_EQ(ids.front(), QStringLiteral("cut:"));
    EXPECT_TRUE(ids.contains(QStringLiteral("ungroupSelecedGroups:")));
    EXPECT_FALSE(ids.contains(QStringLiteral("openImageEditorDialog:")));

    CFTPicture* plain = picture(40, 40, 20, 20);
    // Opening the menu on an unselected picture selects it first, so the entries already fit that
    // picture.
    menu = canvas->menuForEvent(at(50, 50), {});
    ids = itemIds(menu);
    EXPECT_TRUE(ids.contains(QStringLiteral("openImageEditorDialog:")));
    EXPECT_TRUE(ids.contains(QStringLiteral("setImageOriginalSizeAction:")));
    EXPECT_FALSE(ids.contains(QStringLiteral("editTetherItems:")));
    EXPECT_EQ(view().getSelection(), CCDDocView::ComponentList { plain });

    CFTPicture* linked = picture(70, 40, 20, 20);
    linked->getData()->setLiveLinkData({ { QStringLiteral("BundleIdentifier"), QStringLiteral("x") } });
    view().select(linked);
    // Shift is held so that the menu opens on the selection as it stands, the linked picture
    // included.
    menu = canvas->menuForEvent(at(80, 50), Qt::ShiftModifier);
    ids = itemIds(menu);
    EXPECT_TRUE(ids.contains(QStringLiteral("editTetherItems:")));
    EXPECT_TRUE(ids.contains(QStringLiteral("setImageOriginalSizeAction:")));
    // This id stands twice in the menu, so an id alone does not identify a single entry here.
    EXPECT_EQ(ids.count(QStringLiteral("openImageEditorDialog:")), 2);
}

TEST_F(DropTest, ValidationTitlesTheLayerItemAndStopsZoomAtItsLimits)
{
    bind();
    view().select(box(10, 10, 20, 20));
    CommandState state;
    canvas->validateCommand(QStringLiteral("sendToOtherLayer:"), state);
    EXPECT_EQ(state.title, Localization::text("SEND_TO_BACKGROUND"));
    // The same command now offers the opposite direction: its title depends on the layer being
    // edited, and validation overwrites the title left in the reused state.
    canvas->setEditBackgroundMode(true);
    view().select(box(10, 10, 20, 20));
    canvas->validateCommand(QStringLiteral("sendToOtherLayer:"), state);
    EXPECT_EQ(state.title, Localization::text("SEND_TO_FOREGROUND"));

    auto enabled = [&](const char* id) {
        // Each query starts from a fresh state, so an earlier verdict cannot carry over into the
        // next one.
        CommandState s;
        canvas->validateCommand(QString::fromLatin1(id), s);
        return s.enabled;
    };
    // At 1400 percent only zooming out remains possible, at 25 percent only zooming in.
    canvas->setZoomByValue(1400);
    EXPECT_FALSE(enabled("zoomIn:"));
    EXPECT_TRUE(enabled("zoomOut:"));
    canvas->setZoomByValue(25);
    EXPECT_TRUE(enabled("zoomIn:"));
    EXPECT_FALSE(enabled("zoomOut:"));
    canvas->setZoomByValue(100);
    EXPECT_TRUE(enabled("showMargins:"));
    // Validation reads the element's current document type, so changing it takes effect without
    // binding again.
    element()->setDocumentType(documentType(25));
    EXPECT_FALSE(enabled("showMargins:"));
    element()->setDocumentType(documentType(28));
    EXPECT_TRUE(enabled("showMargins:"));
}

// ---- Centring in panels -----------------------------------------------------------

TEST_F(DropTest, CentringFollowsThePanelsOfTheFolds)
{
    bind(QSize(600, 400), 400, 200);
    // The fold positions 50 and 100 are millimetres, or 141.73 and 283.46 points on the 400 point
    // wide element. The boxes at x = 10, 150 and 300 therefore start in three different panels.
    element()->SetFoldLines({ _foldLine { 0, 1, 0, 50 }, _foldLine { 0, 1, 0, 100 } });
    CFTFilledBasicShape* left = box(10, 10, 20, 20);
    CFTFilledBasicShape* middle = box(150, 10, 20, 20);
    CFTFilledBasicShape* right = box(300, 10, 20, 20);
    for (CFTFilledBasicShape* s : { left, middle, right })
        view().select(s);
    Sender horizontal;
    // The sender's tag picks the direction: 100 centres horizontally, 101 vertically.
    horizontal.with("tag", 100);
    command("alignComponentsToDocumentCenter:", &horizontal);
    // Adding 10, half the box's width, turns an origin into a centre. The middle panel's centre is
    // (141.73 + 283.46) / 2 = 212.60, the right one's (283.46 + 400) / 2 = 341.73.
    EXPECT_NEAR(left->GetOriginX() + 10, 60.94, 0.01);
    EXPECT_NEAR(middle->GetOriginX() + 10, 212.60, 0.01);
    EXPECT_NEAR(right->GetOriginX() + 10, 341.73, 0.01);
    EXPECT_EQ(left->GetOriginY(), 10);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_ALIGN_COLUMN"));

    Sender vertical;
    vertical.with("tag", 101);
    const double x = left->GetOriginX();
    command("alignComponentsToDocumentCenter:", &vertical);
    EXPECT_EQ(left->GetOriginX(), x);
    // The folds run vertically, so they do not divide the height: the centre is that of the
    // element, 200 / 2 = 100.
    EXPECT_NEAR(left->GetOriginY() + 10, 100, 1e-6);
}

TEST_F(DropTest, WithoutFoldsObjectsCentreOnePointRightOfTheMiddle)
{
    bind();
    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    view().select(shape);
    Sender horizontal;
    horizontal.with("tag", 100);
    command("alignComponentsToDocumentCenter:", &horizontal);
    // The element is 120 wide, so its middle is 60 and the box's centre is expected at 61; the
    // origin is 51.
    EXPECT_NEAR(shape->GetOriginX() + 10, 61, 1e-6);
    EXPECT_EQ(shape->GetOriginY(), 10);
}
