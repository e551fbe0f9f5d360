// Copy, cut, paste and duplicate: repeated pastes 10 points apart per
// element, the copy's PDF and TIFF checked with pdfinfo and tiffinfo, what
// a pasteboard without the program's own data becomes.
#include "ContentTestSupport.h"

#include "../kernel/foundation/OutsideTools.h"

#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Writes the bytes to a named file in a temporary directory and runs the tool with that path as
// its one argument. When the file cannot be opened the result is an empty string, so a caller
// looking for some text in the output fails instead of passing by accident.
QString toolOutput(const QString& tool, const QByteArray& data, const QString& name)
{
    // The directory and the file in it are deleted on return, after the tool's output has been
    // turned into the return value. Nothing may keep the path for later.
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    // Closing flushes the bytes to disk; the tool is another process and would otherwise read a
    // short or empty file.
    file.close();
    return QString::fromUtf8(OutsideTools::run(tool, { dir.filePath(name) }).output);
}

QPointF originOf(const CFTComponent* c)
{
    return { c->GetOriginX(), c->GetOriginY() };
}

} // namespace

TEST_F(ContentTest, PastesOfOneCopyAreTenPointsApartAndStartAtTheOriginInAnotherElement)
{
    bind();
    CFTFilledBasicShape* rect = box(10, 10, 20, 20);
    view().select(rect);
    command("copy:");
    // An assertion rather than an expectation, because the pastes below have nothing to work on if
    // the copy failed.
    ASSERT_TRUE(clipboard && clipboard->hasFormat(CCDDocView::productDocumentMimeType));
    for (int i = 1; i <= 3; ++i) {
        command("paste:");
        // The original plus the pastes so far. The check guards the next line too, which takes the
        // last object of the list as the newest paste.
        ASSERT_EQ(front().size(), size_t(1 + i));
        // The offset grows with the number of pastes of one copy: from (10, 10) the three land at
        // 20, 30 and 40 on both axes.
        EXPECT_EQ(originOf(front().back()), QPointF(10 + 10 * i, 10 + 10 * i)) << i;
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("PASTE_OBJECT"));
        // The pasted copy is the selection.
        ASSERT_EQ(view().getSelection().size(), size_t(1));
        EXPECT_EQ(view().getSelection().front(), front().back());
    }

    // Another element: the first paste lands on the copied place.
    auto* other = new CFTCDDocument();
    other->setDocumentSize(120, 120);
    const int index = document->addDesignElement(other);
    // The order matters: the new element is made current first, then the canvas is set up again,
    // and then the paste can go to that element.
    document->ftDocumentController()->setCurrentIndex(index);
    canvas->setupView();
    command("paste:");
    // Held by reference: the second paste below is read through the same name, and list.back()
    // must then be the newer object.
    const auto& list = other->GetComponents(0, false, false, 0);
    ASSERT_EQ(list.size(), size_t(1));
    // This is the fourth paste of the same copy, yet it does not land at (50, 50): the count of
    // offsets starts afresh in the other element.
    EXPECT_EQ(originOf(list.front()), QPointF(10, 10));
    command("paste:");
    EXPECT_EQ(originOf(list.back()), QPointF(20, 20));
}

TEST_F(ContentTest, CutThenPastePutsTheObjectBackAndTheNextPasteIsOffset)
{
    bind();
    view().select(box(10, 10, 20, 20));
    command("cut:");
    EXPECT_TRUE(front().empty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CUT_OBJECT"));
    command("paste:");
    ASSERT_EQ(front().size(), size_t(1));
    // After a cut the first paste has no offset, unlike the first paste after a copy, which stands
    // at (20, 20) for the same square.
    EXPECT_EQ(originOf(front().back()), QPointF(10, 10));
    command("paste:");
    EXPECT_EQ(originOf(front().back()), QPointF(20, 20));
    // Undo removes the pastes, then brings the cut object back.
    undo().undo();
    // The two pastes are two undo steps, so two undos empty the front layer and the third one
    // reverses the cut.
    undo().undo();
    EXPECT_TRUE(front().empty());
    undo().undo();
    ASSERT_EQ(front().size(), size_t(1));
}

TEST_F(ContentTest, CopyCarriesAPdfAtItsResolutionAndA150DpiTiff)
{
    // The checks below read what these programs print, so without them the test is skipped rather
    // than failed.
    if (!OutsideTools::available(QStringLiteral("pdfinfo")) || !OutsideTools::available(QStringLiteral("tiffinfo")))
        GTEST_SKIP() << "pdfinfo or tiffinfo missing";
    bind();
    view().select(box(10, 10, 20, 20));
    command("copy:");
    ASSERT_TRUE(clipboard);
    // The first three formats are compared together with their order, the program's own data
    // first. Formats after these three are left unchecked.
    EXPECT_EQ(clipboard->formats().mid(0, 3),
        QStringList({ CCDDocView::productDocumentMimeType, CCDDocView::pdfMimeType, CCDDocView::tiffMimeType }));
    // The pattern takes a run of spaces, since pdfinfo pads its labels into a column.
    EXPECT_TRUE(toolOutput(QStringLiteral("pdfinfo"), clipboard->data(CCDDocView::pdfMimeType), QStringLiteral("c.pdf"))
                    .contains(QRegularExpression(QStringLiteral("Pages: +1"))));
    // The selected square is 20 points wide and high, and 20 / 72 * 150 = 41.67 pixels. The size
    // pattern further down therefore accepts 41 or 42, whichever way the rendering rounds.
    const QString tiff
        = toolOutput(QStringLiteral("tiffinfo"), clipboard->data(CCDDocView::tiffMimeType), QStringLiteral("c.tif"));
    EXPECT_TRUE(tiff.contains(QLatin1String("Resolution: 150, 150"))) << tiff.toStdString();
    // 20 points at 150 dpi.
    EXPECT_TRUE(tiff.contains(QRegularExpression(QStringLiteral("Image Width: 4[12] Image Length: 4[12]"))))
        << tiff.toStdString();
}

TEST_F(ContentTest, AnExtendedTextInTheCopyRendersItsPdfAt150Dpi)
{
    bind();
    CFTComponent* text = CFTTextServices::shared().newTextExt(10, 10);
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, 10, 10, 60, 30);
    text->SetString(CDDString(QStringLiteral("Hello")));
    element()->AddObject(text, 0, false, false, 0, nullptr);
    // The components are handed over directly, so this test needs neither a selection nor the copy
    // command.
    CCDDocView::ComponentList list { text };
    const auto withText = canvas->copyDataForComponents(list);
    ASSERT_TRUE(withText);
    // The reference is rendered from the same list with 150 as the resolution. Sizes are then
    // compared, not bytes, so details of equal length may differ between the two renderings.
    const QByteArray expected = document->PDFDataForComponents(&list, 0, 0, false, false, false, 150, false);
    EXPECT_EQ(withText->data(CCDDocView::pdfMimeType).size(), expected.size());
}

TEST_F(ContentTest, OwnDataBesideATiffPastesComponentsATiffAlonePastesAPictureAtTheVisibleCentre)
{
    bind();
    auto both = std::make_unique<QMimeData>();
    view().select(box(10, 10, 20, 20));
    command("copy:");
    // Puts a picture beside the program's own data in the clipboard already filled by the copy.
    // The two would paste as different classes, so the class of the new object tells which format
    // was used.
    clipboard->setData(CCDDocView::tiffMimeType, bitmap(QSize(30, 10))->tiffData(false));
    command("paste:");
    ASSERT_EQ(front().size(), size_t(2));
    EXPECT_EQ(front().back()->getClassID(), ciFilledSquareField);

    auto tiffOnly = std::make_unique<QMimeData>();
    tiffOnly->setData(CCDDocView::tiffMimeType, bitmap(QSize(30, 10))->tiffData(false));
    // The whole clipboard is replaced, which leaves no data of the program's own to take
    // precedence over the TIFF.
    clipboard = std::move(tiffOnly);
    command("paste:");
    ASSERT_EQ(front().size(), size_t(3));
    const CFTComponent* pasted = front().back();
    EXPECT_EQ(pasted->getClassID(), ciPicture);
    const QPointF centre = canvas->pastePoint();
    // The origin is a corner, so half the size is added to compare centres. The small tolerance
    // allows for rounding in the divisions.
    EXPECT_NEAR(pasted->GetOriginX() + pasted->GetSizeX() / 2, centre.x(), 1e-6);
    EXPECT_NEAR(pasted->GetOriginY() + pasted->GetSizeY() / 2, centre.y(), 1e-6);
    // The visible centre is one point right of the scroll view's middle.
    const QPointF middle = canvas->designPointFromCanvas(
        QPointF(canvas->mapFrom(scroll.get(), QPoint(scroll->width() / 2 + 1, scroll->height() / 2))));
    // The expected point went from the scroll view's coordinates to the canvas widget's and from
    // there to design points, so the scroll position is taken into account.
    EXPECT_EQ(centre, middle);
}

TEST_F(ContentTest, TwoPastedFileNamesBecomeTwoPicturesOnTheSameCentre)
{
    bind();
    auto files = std::make_unique<QMimeData>();
    files->setUrls({ QUrl::fromLocalFile(pictureFile(QStringLiteral("a.png"))),
        QUrl::fromLocalFile(pictureFile(QStringLiteral("b.png"), QSize(10, 30))) });
    clipboard = std::move(files);
    command("paste:");
    ASSERT_EQ(front().size(), size_t(2));
    for (const CFTComponent* c : front()) {
        // The paste point is asked for after the paste, so the check also relies on the paste
        // leaving the visible area where it was. The second file has a size of its own, 10 by 30,
        // hence the comparison of centres and not of origins.
        EXPECT_NEAR(c->GetOriginX() + c->GetSizeX() / 2, canvas->pastePoint().x(), 1e-6);
        EXPECT_NEAR(c->GetOriginY() + c->GetSizeY() / 2, canvas->pastePoint().y(), 1e-6);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("PASTE_OBJECT"));
}

TEST_F(ContentTest, DuplicateOffsetsByTenAndOneUndoRemovesEveryCopy)
{
    bind();
    command("duplicate:");
    // With nothing selected the command must not leave an empty step on the undo stack.
    EXPECT_FALSE(undo().canUndo());
    CFTFilledBasicShape* a = box(10, 10, 20, 20);
    CFTFilledBasicShape* b = box(50, 10, 20, 20);
    view().select(a);
    // A second select adds to the selection, so both squares are duplicated by one command.
    view().select(b);
    command("duplicate:");
    ASSERT_EQ(front().size(), size_t(4));
    // The copies follow the originals in the list, in the same order: indexes 2 and 3 are the
    // copies of the squares at x 10 and x 50.
    EXPECT_EQ(originOf(front()[2]), QPointF(20, 20));
    EXPECT_EQ(originOf(front()[3]), QPointF(60, 20));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("DUPLICATE_OBJECT"));
    // The originals are no longer selected.
    for (const CFTComponent* c : view().getSelection())
        EXPECT_TRUE(c != a && c != b);
    undo().undo();
    // Back to the two originals after one undo; a step for each copy would have left three
    // objects.
    EXPECT_EQ(front().size(), size_t(2));
}

TEST_F(ContentTest, EditCommandsNeedASelectionPasteDoesNot)
{
    bind();
    for (const char* id : { "copy:", "cut:", "duplicate:" }) {
        // A fresh state for each command, so that a flag set for one cannot be mistaken for the
        // answer to the next.
        CommandState state;
        canvas->validateCommand(QString::fromLatin1(id), state);
        EXPECT_FALSE(state.enabled) << id;
    }
    // Checked while nothing is selected and before this test has copied anything.
    CommandState paste;
    canvas->validateCommand(QStringLiteral("paste:"), paste);
    EXPECT_TRUE(paste.enabled);
    view().select(box(10, 10, 20, 20));
    CommandState copy;
    canvas->validateCommand(QStringLiteral("copy:"), copy);
    EXPECT_TRUE(copy.enabled);
}

TEST(ClipboardBetweenWindows, ACopyInOneCanvasPastesInAnother)
{
    // Two documents in their own scroll views, over the application's
    // clipboard.
    CCDDocument first, second;
    // Declared after the documents and so destroyed before them: the views do not outlive the
    // documents they show.
    CCDDocScrollView firstScroll, secondScroll;
    firstScroll.resize(400, 400);
    secondScroll.resize(400, 400);
    firstScroll.docView()->setDocument(&first);
    secondScroll.docView()->setDocument(&second);
    auto* shape = new CFTFilledBasicShape(15, 25, 20, 20, first.ftDocument()->getDefComponentBox());
    first.ftDocument()->AddObject(shape, 0, false, false, 0, nullptr);
    firstScroll.docView()->ftView()->select(shape);
    firstScroll.docView()->performCommand(QStringLiteral("copy:"), nullptr);
    secondScroll.docView()->performCommand(QStringLiteral("paste:"), nullptr);
    const auto& pasted = second.ftDocument()->GetComponents(0, false, false, 0);
    ASSERT_EQ(pasted.size(), size_t(1));
    // The first paste in a document other than the copy's lands on the copied place without an
    // offset. The two coordinates differ, so a swap of x and y would show.
    EXPECT_EQ(QPointF(pasted.front()->GetOriginX(), pasted.front()->GetOriginY()), QPointF(15, 25));
    // The step belongs to the document pasted into, not to the one copied from.
    EXPECT_EQ(second.undoManager().undoActionName(), QStringLiteral("PASTE_OBJECT"));
}
