// Replacement of pictures and shapes in the selection, the image editor's
// round trip with a scripted editor, and the user's libraries.
#include "ContentTestSupport.h"

#include "../kernel/foundation/OutsideTools.h"

#include "canvas/ImageEditing.h"
#include "canvas/SenderValues.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTTextServices.h"
#include "platform/NotificationCenter.h"

#include <QFile>
#include <QPdfWriter>
#include <QPainter>
#include <QBuffer>

namespace {

// Answers at once instead of opening a dialog. The members from answer to output are the script
// and are set before the command; those from started on record what the canvas passed in. The
// canvas calls startEditor first and reads the results afterwards.
class ScriptedImageEditor : public ImageEditing {
public:
    bool startEditor(const std::shared_ptr<PictureImage>& image, bool useSelection, const QRectF& rect,
        const QSizeF& sourceSize) override
    {
        started = true;
        given = image;
        gotSelection = useSelection;
        gotRect = rect;
        gotSize = sourceSize;
        return answer;
    }
    bool isSelected() const override { return keep; }
    QRectF getSelectedRect() const override { return kept; }
    std::shared_ptr<PictureImage> outputImage() const override { return output; }

    // False plays the user's Cancel.
    bool answer = true;
    bool keep = true;
    // Given in the coordinates of the image that went into the editor, not of the output.
    QRectF kept;
    std::shared_ptr<PictureImage> output;
    bool started = false;
    std::shared_ptr<PictureImage> given;
    bool gotSelection = false;
    QRectF gotRect;
    QSizeF gotSize;
};

// Makes a one-page PDF in memory, to have a picture with vector data. Page size and margins are
// set before the painter starts, as they apply to the first page. The painter must end before the
// bytes are returned, because that finishes the PDF.
QByteArray pdfPicture()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(50, 50), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.fillRect(QRectF(0, 0, 100, 100), Qt::red);
    painter.end();
    return bytes;
}

} // namespace

TEST_F(ContentTest, ReplaceImageGivesThePictureTheImageAndFillsTheRectangleInOneUndoStep)
{
    bind();
    CFTPicture* pict = picture(10, 10, 50, 50);
    // A crop that the new image must not inherit: it was chosen for the old picture and would cut
    // a wrong part out of the new one.
    pict->setSrcRect(10, 10, 50, 50);
    CFTFilledBasicShape* rect = box(70, 10, 30, 30);
    view().select(pict);
    view().select(rect);
    const auto replacement = bitmap(QSize(80, 80), Qt::magenta);
    // Plays the library cell that sends the command and carries the image as a named value.
    Sender cell;
    cell.with("image", QVariant::fromValue(replacement));
    command("replaceImage:", &cell);
    EXPECT_EQ(imageOf(pict), replacement);
    EXPECT_FALSE(pict->picture().hasSrcRect());
    EXPECT_EQ(rect->GetFillingType(), fiPicture);
    EXPECT_TRUE(rect->IsFilled());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_IMAGE"));
    undo().undo();
    EXPECT_NE(imageOf(pict), replacement);
    EXPECT_TRUE(pict->picture().hasSrcRect());
    EXPECT_EQ(rect->GetFillingType(), fiSolid);
    // One undo has restored the picture and the rectangle, and nothing is left on the stack, so
    // both changes were a single step.
    EXPECT_FALSE(undo().canUndo());
}

// A text can't take the image. With nothing else selected the command falls back to inserting a
// new picture and names its step accordingly; the text stays, so there are two objects.
TEST_F(ContentTest, ReplaceImageWithOnlyATextSelectedInsertsAPicture)
{
    bind();
    CFTComponent* text = CFTTextServices::shared().newTextExt(10, 10);
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, 10, 10, 40, 20);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    view().select(text);
    Sender cell;
    cell.with("image", QVariant::fromValue(bitmap(QSize(20, 20))));
    command("replaceImage:", &cell);
    ASSERT_EQ(front().size(), size_t(2));
    EXPECT_EQ(front().back()->getClassID(), ciPicture);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("INSERT_OBJECT"));
}

TEST_F(ContentTest, AnUnknownShapeNameMakesAStarARectangleAndUndoRestoresItsSidesAndRadius)
{
    bind();
    CFTFilledBasicShape* star = box(10, 10, 40, 40);
    star->setType(compType(20));
    star->SetSideCount(7);
    star->SetCurveRadius(0.3);
    // The values are read back from the shape instead of repeating 7 and 0.3, so undo is measured
    // against what the shape really held.
    const compType starType = star->getType();
    const double sides = star->GetSideCount();
    const double radius = star->GetCurveRadius();
    view().select(star);
    Sender cell;
    // No shape has this name, so the command takes its fallback, the rectangle. The change of type
    // may alter sides and radius too, which is why undo is checked for all three.
    cell.with("imageName", QStringLiteral("no such shape.pdf"));
    command("replaceBasicShape:", &cell);
    EXPECT_EQ(star->getType(), ctRectangle);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_IMAGE"));
    undo().undo();
    EXPECT_EQ(star->getType(), starType);
    EXPECT_EQ(star->GetSideCount(), sides);
    EXPECT_EQ(star->GetCurveRadius(), radius);
}

// Runs the command with no editor, with a new image, with a crop only, without a selection and
// with Cancel. The same editor object serves all runs, so each one changes just the values that
// differ from the run before.
TEST_F(ContentTest, TheImageEditorsResultScalesTheKeptSelection)
{
    bind();
    ::testing::internal::CaptureStderr();
    CFTPicture* pict = picture(10, 10, 50, 50, bitmap(QSize(100, 100)));
    pict->setSrcRect(10, 10, 50, 50);
    view().select(pict);
    // Without a provider the command must end with a message on the error stream, which is
    // captured for this check.
    canvas->setImageEditorProvider(nullptr);
    command("openImageEditorDialog:");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Can't load image editor"), std::string::npos);

    ScriptedImageEditor editor;
    canvas->setImageEditorProvider([&editor] { return &editor; });
    editor.kept = QRectF(10, 10, 50, 50);
    editor.output = bitmap(QSize(200, 200), Qt::cyan);
    command("openImageEditorDialog:");
    ASSERT_TRUE(editor.started);
    EXPECT_TRUE(editor.gotSelection);
    EXPECT_EQ(editor.gotRect, QRectF(10, 10, 50, 50));
    EXPECT_EQ(editor.gotSize, QSizeF(pict->GetSizeX(), pict->GetSizeY()));
    EXPECT_EQ(imageOf(pict), editor.output);
    // The kept rectangle refers to the 100 by 100 image. The output is 200 by 200, so every value
    // doubles: (10, 10, 50, 50) becomes (20, 20, 100, 100).
    EXPECT_EQ(pict->picture().srcRect(), QRectF(20, 20, 100, 100));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("EDIT_IMAGE"));
    undo().undo();
    EXPECT_EQ(pict->picture().srcRect(), QRectF(10, 10, 50, 50));

    // Without an output the step only crops; without a kept selection the
    // crop goes.
    editor.output = nullptr;
    editor.kept = QRectF(5, 5, 20, 20);
    command("openImageEditorDialog:");
    // The image stays the same without an output, so the rectangle is taken as it is, with no
    // scaling.
    EXPECT_EQ(pict->picture().srcRect(), QRectF(5, 5, 20, 20));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CROP_IMAGE"));
    editor.keep = false;
    command("openImageEditorDialog:");
    EXPECT_FALSE(pict->picture().hasSrcRect());
    // Cancel changes nothing.
    editor.answer = false;
    editor.keep = true;
    // Cancel must leave the number of actions as it was, even though the script still offers a
    // selection to keep.
    const int steps = undo().undoActionCount();
    command("openImageEditorDialog:");
    EXPECT_EQ(undo().undoActionCount(), steps);
}

TEST_F(ContentTest, TheLibraryGetsTheFirstPictureAsPdfOrTiffAndAFailureIsReportedWithoutNotice)
{
    // The written files are checked by outside programs, so the test is skipped where these aren't
    // installed.
    if (!OutsideTools::available(QStringLiteral("tiffinfo")) || !OutsideTools::available(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "tiffinfo or pdfinfo missing";
    bind();
    int notices = 0;
    const auto token = NotificationCenter::defaultCenter().observe(
        QStringLiteral("GeneratorsNeedsReloadData Notification"), QVariant(), [&](const Notification&) { ++notices; });
    // The vector picture is selected first and the bitmap second. Only the first may be written,
    // and its kind decides the format: PDF for vector data, TIFF for a bitmap.
    CFTPicture* vector = picture(10, 10, 20, 20, PictureImage::fromPdfData(pdfPicture()));
    picture(40, 10, 20, 20);
    view().select(vector);
    view().select(front().back());
    const QString folder = dir.filePath(QStringLiteral("lib/generators"));
    ASSERT_TRUE(canvas->addSelectionToLibraryWithName(folder, QStringLiteral("first")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/first.pdf")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/first.tif")));
    EXPECT_EQ(OutsideTools::run(QStringLiteral("pdfinfo"), { folder + QStringLiteral("/first.pdf") }).exitCode, 0);
    EXPECT_EQ(notices, 1);

    view().deselectAll();
    // The last component is the bitmap, now selected alone, so this call has to write a TIFF.
    view().select(front().back());
    ASSERT_TRUE(canvas->addSelectionToLibraryWithName(folder, QStringLiteral("second")));
    EXPECT_EQ(OutsideTools::run(QStringLiteral("tiffinfo"), { folder + QStringLiteral("/second.tif") }).exitCode, 0);
    EXPECT_EQ(notices, 2);

    // A folder that is a file: nothing written, the user told, nothing posted.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // An ordinary file stands where the folder should be, so the folder can't be made. The count
    // of notices stays at 2, and the prompter gets one title for each failed call, the background
    // library's included.
    EXPECT_FALSE(canvas->addSelectionToLibraryWithName(blocker.fileName(), QStringLiteral("third")));
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(prompter.titles.size(), 1);
    EXPECT_FALSE(canvas->addSelectionToBackgroundLibraryWithName(blocker.fileName(), QStringLiteral("bg")));
    EXPECT_EQ(prompter.titles.size(), 2);
    // The observer refers to the local counter, so it has to be removed before the test returns.
    NotificationCenter::defaultCenter().remove(token);
}

TEST_F(ContentTest, TheReplaceableFlagChangesOnlyWhenItDiffers)
{
    bind();
    CFTPicture* pict = picture(10, 10, 20, 20);
    view().select(pict);
    // The flag is already false, so the call must not leave an undo step that changes nothing.
    canvas->setImageReplaceableFlagForObject(false, pict);
    EXPECT_FALSE(undo().canUndo());
    Sender box;
    // The sender carries the state of a check box, and the command takes the new flag from it
    // instead of toggling the old one.
    box.with("checked", true);
    command("setImageReplaceableFlagAction:", &box);
    EXPECT_TRUE(pict->isReplaceable());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("SET_REPLACE_IMAGE_FLAG"));
    CommandState state;
    // The menu state must follow the selected picture: enabled because a picture is selected,
    // checked because its flag is now set.
    canvas->validateCommand(QStringLiteral("setImageReplaceableFlagAction:"), state);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
}
