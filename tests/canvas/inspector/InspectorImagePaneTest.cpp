// The inspector's Image pane over a real canvas under the offscreen
// platform: the tile size, masks from the catalog and the custom well,
// opacities, the image editor's button and the empty state. Mask fixtures
// are made with ImageMagick's convert; the open panel is answered through
// the prompter.
#include "canvas/ContentTestSupport.h"
#include "canvas/MaskFixtures.h"

#include "canvas/CCColorWell.h"
#include "canvas/CCDImageSubView.h"
#include "canvas/CCDMaskCatalog.h"
#include "canvas/CCMaskCell.h"
#include "canvas/CCMaskImageView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

namespace {

using namespace MaskFixtures;

// The pane reads the canvas when refresh() hands it over, so a test selects, refreshes, works a
// control and then checks both the model and the pane. Changes made to the model by the test
// itself need another refresh() before the controls can show them.
class ImagePaneTest : public ContentTest {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before the pane exists. GoogleTest then skips the test
        // body but still runs TearDown, where resetting the empty pointer does no harm.
        ASSERT_TRUE(library.isValid());
        ASSERT_TRUE(makeMaskLibrary(library.path()));
        bind();
        pane = std::make_unique<CCDImageSubView>();
        pane->show();
    }
    void TearDown() override
    {
        // The pane goes first, while the mask library is still registered. Left to the member's
        // own destruction it would outlive the call to forgetMaskLibrary().
        pane.reset();
        forgetMaskLibrary();
    }
    // Selecting adds to what is already selected: calls with x = 10 and x = 60 leave two pictures
    // selected, which the opacity and editor tests rely on. A test that wants one object again has
    // to call deselectAll() first.
    CFTPicture* selectedPicture(double x = 10)
    {
        CFTPicture* made = picture(x, 10, 40, 40);
        view().select(made);
        return made;
    }
    void refresh() { pane->updateWithView(canvas); }
    // The old text is selected first so that the typed characters replace it instead of joining
    // it; Return then commits the field. Typing "2" over "1.000" therefore gives 2, not a longer
    // number.
    static void type(CCNumberField* field, const QString& typed)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Null means either no mask at all or a mask without image data; the tests treat both as
    // unmasked.
    static std::shared_ptr<PictureImage> maskOf(const CFTComponent* c)
    {
        const CDDPicture* mask = c->getMask();
        return mask ? mask->getData() : nullptr;
    }

    // Declared before the pane, so the folder outlives it even when TearDown does not get to run
    // its reset.
    QTemporaryDir library;
    std::unique_ptr<CCDImageSubView> pane;
};

} // namespace

// The field shows the cube root of 487764 / scale, and a typed n is stored as 487764 / n³. A scale
// of 487764 reads 1.000; typing 2 stores 487764 / 8 = 60970.5 and reads 2.000.
TEST_F(ImagePaneTest, TheTileSizeIsTheCubeRootOfTheScaleAndBelowOneIsRefused)
{
    CFTPicture* tiled = selectedPicture();
    tiled->SetDataPlacing(pmTiled);
    tiled->SetTileScale(487764.0f);
    refresh();
    EXPECT_TRUE(pane->tileCheckbox()->isChecked());
    EXPECT_TRUE(pane->tileTextField()->isEnabled());
    EXPECT_EQ(pane->tileTextField()->text(), QStringLiteral("1.000"));
    EXPECT_TRUE(pane->tileStepper()->isEnabled());
    type(pane->tileTextField(), QStringLiteral("2"));
    EXPECT_FLOAT_EQ(tiled->GetTileScale(), float(487764.0 / 8));
    EXPECT_EQ(pane->tileTextField()->text(), QStringLiteral("2.000"));
    // By the same formula 0.5 would store 487764 × 8. The field refuses it instead: the scale
    // keeps the value from the 2 typed before, and the reason is left in lastError().
    type(pane->tileTextField(), QStringLiteral("0.5"));
    EXPECT_FLOAT_EQ(tiled->GetTileScale(), float(487764.0 / 8)) << "refused";
    EXPECT_FALSE(pane->tileTextField()->lastError().isEmpty());

    // The check box switches tiling off; the size controls follow.
    pane->tileCheckbox()->click();
    // The click reaches the picture at once, so the placing is checked before refresh(); the size
    // controls are checked only after the pane has read the picture again.
    EXPECT_EQ(tiled->GetDataPlacing(), pmFitted);
    refresh();
    EXPECT_FALSE(pane->tileTextField()->isEnabled());
    EXPECT_FALSE(pane->tileStepper()->isEnabled());
}

// Covers the round trip of a catalog mask: click to picture, picture back to the marked cell, and
// undo.
TEST_F(ImagePaneTest, ACatalogMaskIsAppliedInOneStepAndMarksItsCellNotTheCustomWell)
{
    CFTPicture* masked = selectedPicture();
    refresh();
    CCDMaskCatalog* catalog = pane->maskImageMatrix();
    ASSERT_EQ(catalog->cells().size(), size_t(6));
    EXPECT_EQ(catalog->numberOfRows(), 2);
    // Index 1 is the second cell, and the image that reaches the picture is the one named
    // FULLSIZE_m2.png.
    QTest::mouseClick(catalog->cells()[1], Qt::LeftButton);
    EXPECT_TRUE(masked->IsMasked());
    ASSERT_TRUE(maskOf(masked));
    EXPECT_EQ(maskOf(masked)->name(), QStringLiteral("FULLSIZE_m2.png"));

    // Shown again from the selection: the cell, not the custom well.
    pane->customMaskImageView()->selectCellByImage(bitmap());
    // The well has just been given an unrelated image and the catalog now none, so both differ
    // from the expected state. The checks below can pass only if refresh() works out the marks
    // from the picture's own mask.
    catalog->selectCellByImage(nullptr);
    refresh();
    EXPECT_EQ(catalog->selectedIndex(), 1);
    EXPECT_TRUE(pane->maskCheckbox()->isChecked());
    EXPECT_FALSE(pane->customMaskImageView()->state());

    // Masking on and the mask are one step.
    undo().undo();
    // A single undo has to clear the masked flag and the mask together. That canUndo() is then
    // false shows there was no second step, and also that making and selecting the picture
    // recorded none.
    EXPECT_FALSE(masked->IsMasked());
    EXPECT_FALSE(maskOf(masked));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ImagePaneTest, AMaskThatDoesNotLoadIsLoggedAndNothingIsApplied)
{
    CFTPicture* plain = selectedPicture();
    refresh();
    // The capture has to exist before the click, because the message is written while the click is
    // handled.
    TestSupport::LogCapture log;
    QTest::mouseClick(pane->maskImageMatrix()->cells()[5], Qt::LeftButton);
    EXPECT_TRUE(log.contains(QStringLiteral("Can't load mask image 'm6.png'")));
    EXPECT_FALSE(plain->IsMasked());
    // A failed load must not leave an empty step behind, or the user's next undo would appear to
    // do nothing.
    EXPECT_FALSE(undo().canUndo());
}

// The grey level turns into the mask's opacity: a picture of grey 128 becomes black with alpha
// 128. The pasted data is PNG bytes, so the well has to decode them before converting.
TEST_F(ImagePaneTest, AGreyPicturePastedIntoTheCustomWellBecomesTheAppliedMask)
{
    CFTPicture* masked = selectedPicture();
    refresh();
    const QString grey = dir.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(greyPicture(grey, 128, QSize(12, 12)));
    QFile file(grey);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // No delete is needed: the clipboard takes ownership of the mime data in setMimeData().
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), file.readAll());
    QApplication::clipboard()->setMimeData(data);

    CCMaskImageView* well = pane->customMaskImageView();
    // The command is sent straight to the well, so the test depends neither on keyboard focus nor
    // on a shortcut.
    well->performCommand(QStringLiteral("paste:"), nullptr);
    ASSERT_TRUE(well->maskImage());
    EXPECT_EQ(well->image(), well->maskImage());
    EXPECT_TRUE(masked->IsMasked());
    // Compares the pointers, not the pixels: the picture and the well have to share one image
    // object.
    ASSERT_EQ(maskOf(masked), well->maskImage());
    const QColor pixel = maskOf(masked)->bitmap().pixelColor(6, 6);
    EXPECT_EQ(QColor(pixel.red(), pixel.green(), pixel.blue()), QColor(Qt::black));
    // The value also fixes the direction of the conversion, since an inverted one would give 255 -
    // 128 = 127.
    EXPECT_EQ(pixel.alpha(), 128);

    // The selection's own mask marks the well, no catalog cell.
    refresh();
    // The mask is not one of the catalog's, so after the refresh the well carries the mark and the
    // catalog reports -1, its value for no selected cell.
    EXPECT_TRUE(well->state());
    EXPECT_EQ(pane->maskImageMatrix()->selectedIndex(), -1);
}

TEST_F(ImagePaneTest, BrowseChoosesAMaskFileThroughThePrompter)
{
    CFTPicture* masked = selectedPicture();
    refresh();
    const QString grey = dir.filePath(QStringLiteral("chosen.png"));
    ASSERT_TRUE(greyPicture(grey, 60));
    // The first answer names a file that was never made. The same button is then pressed with a
    // good answer, which shows that the failed try does not block the next one.
    prompter.openAnswer = { dir.filePath(QStringLiteral("missing.png")) };
    QTest::mouseClick(pane->browseButton(), Qt::LeftButton);
    EXPECT_FALSE(masked->IsMasked()) << "a file that does not load changes nothing";
    prompter.openAnswer = { grey };
    QTest::mouseClick(pane->browseButton(), Qt::LeftButton);
    // Both clicks have to ask the prompter, the one whose file failed to load included.
    EXPECT_EQ(prompter.openPanels, 2);
    ASSERT_TRUE(masked->IsMasked());
    // A mask from a file is named by the prefix and the full path, not by the bare file name.
    EXPECT_EQ(maskOf(masked)->name(), PictureNames::maskPrefix + grey);
    EXPECT_EQ(maskOf(masked)->bitmap().pixelColor(1, 1).alpha(), 60);
}

TEST_F(ImagePaneTest, DifferentOpacitiesLeaveTheFieldEmptyAndTheStepperDisabled)
{
    // This picture stays selected when the next one is added, so the pane faces 0.25 and 0.75 at
    // once.
    selectedPicture(10)->SetImageOpacity(0.25f);
    CFTPicture* other = selectedPicture(60);
    other->SetImageOpacity(0.75f);
    refresh();
    EXPECT_TRUE(pane->opacityTextField()->isEnabled());
    EXPECT_TRUE(pane->opacityTextField()->text().isEmpty());
    EXPECT_FALSE(pane->opacityStepper()->isEnabled());
    const int slider = pane->opacitySlider()->value();
    // A slider cannot be empty, so it shows one of the two values; the test leaves open which
    // picture supplies it.
    EXPECT_TRUE(slider == 25 || slider == 75) << slider;

    type(pane->opacityTextField(), QStringLiteral("40"));
    EXPECT_FLOAT_EQ(other->GetImageOpacity(), 0.4f);
    // The typed 40 is a percentage stored as 0.4. Once the opacities agree, the field and stepper
    // show it without a refresh() from the test.
    EXPECT_EQ(pane->opacityTextField()->text(), QStringLiteral("40%"));
    EXPECT_TRUE(pane->opacityStepper()->isEnabled());
    type(pane->opacityTextField(), QStringLiteral("150"));
    // 150 percent is out of range, so the 0.4 from the entry before stays.
    EXPECT_FLOAT_EQ(other->GetImageOpacity(), 0.4f);
}

TEST_F(ImagePaneTest, EditNeedsExactlyOnePictureGenerateACanvas)
{
    selectedPicture(10);
    refresh();
    EXPECT_TRUE(pane->cropButton()->isEnabled());
    selectedPicture(60);
    refresh();
    EXPECT_FALSE(pane->cropButton()->isEnabled()) << "two pictures";
    // Both pictures are still selected at this point; without this call the shape would be a third
    // object, and the count alone would disable the button.
    view().deselectAll();
    auto* shape = box(10, 60, 30, 30);
    // Kept in a local because the shape is handed only the raw pointer.
    const auto fill = bitmap();
    shape->SetFillingType(fiPicture);
    shape->SetFillingPicture(fill.get(), CDDString());
    // Makes sure the shape really has a picture filling, so that a failure below points at the
    // pane and not at the setup.
    ASSERT_TRUE(shape->GetFTFillingPicture());
    view().select(shape);
    refresh();
    EXPECT_TRUE(pane->cropButton()->isEnabled()) << "a picture-filled shape";
    EXPECT_TRUE(pane->generateButton()->isEnabled());
}

TEST_F(ImagePaneTest, NothingSelectedOrNoCanvasDisablesAllButTheReplaceBox)
{
    CFTPicture* replaced = selectedPicture();
    // Checked first so that the unchecked box in the loop is a real change and not just its
    // initial state.
    replaced->setReplaceable(true);
    refresh();
    EXPECT_TRUE(pane->replaceImageCheckbox()->isChecked());
    view().deselectAll();
    // The first pass has a canvas with nothing selected, the second no canvas at all. The cast
    // gives both list elements the same type; a bare nullptr would stop the compiler from deducing
    // the list.
    for (CCDDocView* shown : { canvas, static_cast<CCDDocView*>(nullptr) }) {
        pane->updateWithView(shown);
        EXPECT_FALSE(pane->tintCheckbox()->isEnabled());
        EXPECT_FALSE(pane->tintColorWell()->isEnabled());
        // With nothing to show, the tint well falls back to white at half opacity.
        EXPECT_EQ(pane->tintColorWell()->color(), QColor::fromRgbF(1, 1, 1, 0.5));
        EXPECT_FALSE(pane->maskCheckbox()->isEnabled());
        EXPECT_FALSE(pane->maskImageMatrix()->isEnabled());
        EXPECT_FALSE(pane->customMaskImageView()->isEnabled());
        EXPECT_FALSE(pane->opacityTextField()->isEnabled());
        EXPECT_TRUE(pane->opacityTextField()->text().isEmpty());
        EXPECT_FALSE(pane->opacityStepper()->isEnabled());
        EXPECT_FALSE(pane->tileCheckbox()->isEnabled());
        EXPECT_FALSE(pane->tileTextField()->isEnabled());
        EXPECT_FALSE(pane->cropButton()->isEnabled());
        EXPECT_FALSE(pane->replaceImageCheckbox()->isChecked());
        EXPECT_TRUE(pane->replaceImageCheckbox()->isEnabled());
        // Generating needs a canvas but no selection, so this button alone differs between the two
        // passes.
        EXPECT_EQ(pane->generateButton()->isEnabled(), shown != nullptr);
    }
}
