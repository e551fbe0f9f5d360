// The printer calibration dialog and its page, driven offscreen: the
// offset shown and stored per printer, dragging, zoom, the endings, the
// paper pop-up with the panel, and the page printed to PDF and read back
// with poppler's tools.
#include "FormatsTestResources.h"
#include "PaperChoiceTestSupport.h"
#include "document/CCDPrintInfo.h"
#include "formats/CCDCalibrationOffsets.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/ui/CCDCalibrationController.h"
#include "formats/ui/CCDCalibrationView.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Dialog = CCDCalibrationController;
// Both texts serve twice: as ids that look a layout up in the shared paper formats, and as the
// entries the paper pop-up is expected to show. The first layout uses a printer's sheet offsets,
// the second its direct-to-disc offsets.
const QString kLetterDiscs = QStringLiteral("Avery 5931 CD/DVD Labels");
const QString kTray = QStringLiteral("Epson Tray Type 1 (CD Tray)");

// Pure red at half opacity over white comes out near (255, 128, 128), so green and blue must lie
// between 91 and 169. Full red (0 in both), white (255 in both) and half-opaque red over black
// (red only 128) all fail, which ties a match to a half-tone on white.
bool isRedTint(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 170 && qBlue(p) > 90 && qBlue(p) < 170;
}

bool isWhite(QRgb p)
{
    return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250;
}

// The bounds of the pixels that pass the test.
QRect boundsOf(const QImage& image, const std::function<bool(QRgb)>& test)
{
    // Uniting a null rectangle with a pixel gives that pixel, so no start value is needed, and
    // when nothing matches the result stays null and isEmpty() holds. QRect counts its right and
    // bottom pixels in, so right() is the last matching column.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The page drawn at `scale` pixels per point, on screen or as printed.
QImage pageImage(CCDCalibrationView* view, double scale, bool toScreen)
{
    const QSizeF page = view->pageSize();
    QImage image(QSize(int(page.width() * scale), int(page.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    // The black ground is no part of the page: a half-opaque red counts as a tint only where the
    // page has first painted white under it.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // With toScreen set the page shows the design moved by the offset and outlines every label;
    // without it the design sits at its label, as the tests below check.
    view->drawPage(&painter, toScreen);
    return image;
}

// The dialog, the paper panel, the recent list and the user defaults are shared by all tests in
// the process, so the fixture clears what one test could leave for the next.
class CalibrationDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed printer list keeps the tests independent of the printers installed on the
        // machine.
        Dialog::systemPrinterNames = [] { return QStringList { "Office", "Lab" }; };
        // Offsets must be gone before a test opens the dialog, because opening reads the pair of
        // the printer. A test that needs stored offsets writes them after this.
        UserDefaults::removeObject(CAEnvironment::calibrationDictionaryKey);
        CCDPaperSelectionController::sharedPaperSelectionController()->setFilter(QString());
    }
    void TearDown() override
    {
        UserDefaults::removeObject(CAEnvironment::calibrationDictionaryKey);
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        // Loading comes after the key is removed, so the shared list takes over the emptied state
        // instead of keeping ids recorded by the test in memory.
        CCDPaperRecentList::shared().load();
        // The pointer stays null in a test that never opened the dialog.
        if (dialog)
            dialog->window()->hide();
    }
    // The dialog for a layout, the element in label `label`, printer "Office".
    Dialog* open(const QString& id, CFTCDDocument* element, int label = 0, CCDPrintInfo info = {})
    {
        const auto format = CCDPaperFormats::getShared()->paperFormatById(id);
        // Only the paper size is overwritten, so that the page fits the layout; whatever else the
        // caller set in the print info, such as mirroring, passes through.
        info.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(format.get()));
        // The element is handed over as a raw pointer and remains the caller's, so a test has to
        // hold it in a variable for as long as it draws or prints the page.
        dialog = Dialog::sharedCalibrationDialogWithPaperFormat(format.get(), label, "Office", element, info);
        return dialog;
    }
    // A 333-point square of one colour with a hole of 117 points, so a clipped ring is left
    // between radius 58.5 and radius 166.5. The default red is what isRedTint looks for at half
    // opacity.
    static std::unique_ptr<CFTCDDocument> disc(const QColor& colour = Qt::red)
    {
        auto element = filledElement(3, 333, 333, colour);
        element->setOuterDiameter(333);
        element->setInnerDiameter(117);
        return element;
    }

    // Points to the shared dialog and does not own it; open() sets it, and TearDown hides its
    // window.
    Dialog* dialog = nullptr;
};

} // namespace

TEST_F(CalibrationDialogTest, TheScreenShowsTheDesignMovedByTheStoredOffset)
{
    // The plain x and y keys under a printer's name hold its pair for sheets. The expected shifts
    // follow from 2.85 points per unit: x = 1.0 moves the design 2.85 points left, y = -0.5 moves
    // it 1.425 points up.
    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey,
        QVariantMap { { "Office", QVariantMap { { "x", 1.0f }, { "y", -0.5f } } } });
    auto element = disc();
    open(kLetterDiscs, element.get());
    EXPECT_EQ(dialog->topImagePosition(), QPointF(1.0, -0.5));
    EXPECT_DOUBLE_EQ(dialog->hPositionField()->value(), 1.0);
    EXPECT_DOUBLE_EQ(dialog->vPositionField()->value(), -0.5);
    // Ten pixels per point turn the shifts into 28.5 and 14.25 pixels, so the tolerance of 2
    // pixels is only 0.2 points.
    const double scale = 10.0;
    const QRect screen = boundsOf(pageImage(dialog->imageView(), scale, true), isRedTint);
    // The printed form ignores the offset and so serves as the reference from which the shift on
    // screen is measured.
    const QRect printed = boundsOf(pageImage(dialog->imageView(), scale, false), isRedTint);
    ASSERT_FALSE(printed.isEmpty());
    const auto label = CCDPaperFormats::getShared()->paperFormatById(kLetterDiscs)->labelAtIndex(0);
    EXPECT_NEAR(printed.left(), label->x() * scale, 2) << "the printout shows the design at its label";
    EXPECT_NEAR(printed.top(), label->y() * scale, 2);
    // A positive x moves the design left, hence the minus sign; y keeps its sign, since a negative
    // y already means higher on the page.
    EXPECT_NEAR(screen.left() - printed.left(), -2.85 * scale, 2) << "2.85 pt to the left";
    EXPECT_NEAR(screen.top() - printed.top(), -1.425 * scale, 2) << "1.425 pt higher";
}

TEST_F(CalibrationDialogTest, OkStoresThePairOfTheFormatsKindAndCancelStoresNothing)
{
    // Office starts with a sheet pair only. The tray layout reads the direct-to-disc pair, so the
    // dialog must show zero and not fall back to (1.0, 2.0).
    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey,
        QVariantMap { { "Office", QVariantMap { { "x", 1.0f }, { "y", 2.0f } } },
            { "Lab", QVariantMap { { "x", 3.0f }, { "y", 3.0f } } } });
    auto element = disc();
    open(kTray, element.get());
    EXPECT_EQ(dialog->topImagePosition(), QPointF()) << "no direct-to-disc pair yet";
    // The steps run while the dialog is up, and one of the buttons has to end the run. Cancel
    // returns 0 and leaves the stored pair untouched although both fields were changed.
    int code = runWithSteps(dialog->window(), [&] { return dialog->runOnWindow(nullptr); }, [&] {
        dialog->hPositionField()->setValue(0.5);
        dialog->vPositionField()->setValue(-0.25);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", true), QPointF());

    // The same values are entered again, so this run does not depend on what the fields hold after
    // a cancel. OK returns 1 and stores the pair.
    code = runWithSteps(dialog->window(), [&] { return dialog->runOnWindow(nullptr); }, [&] {
        dialog->hPositionField()->setValue(0.5);
        dialog->vPositionField()->setValue(-0.25);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", true), QPointF(0.5, -0.25));
    // The last argument of load picks the pair, true for direct-to-disc and false for sheets.
    // Storing one kind must change neither the other kind nor another printer.
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", false), QPointF(1.0, 2.0)) << "the sheet pair stays";
    EXPECT_EQ(CCDCalibrationOffsets::load("Lab", false), QPointF(3.0, 3.0));
    // The vector is in points and its y is turned over: 0.5 × 2.85 = 1.425, and -0.25 × -2.85 =
    // 0.7125.
    const NSPoint vector = CAEnvironment::calibrationVectorForPrinter("Office", true);
    EXPECT_NEAR(vector.x, 1.425, 1e-6);
    EXPECT_NEAR(vector.y, 0.7125, 1e-6);

    // Another printer shows its own pair.
    dialog->printerList()->setCurrentText("Lab");
    // QComboBox emits activated only for a choice made by the user, so after setting the text in
    // code the test calls the handler itself.
    dialog->popUpPrinter();
    EXPECT_EQ(dialog->printInfo().printerName(), "Lab");
    EXPECT_EQ(dialog->topImagePosition(), QPointF()) << "Lab has no direct pair";
}

// Unlike an edit in the fields, a restore is written at once, so the cancel that follows cannot
// bring the old pair back.
TEST_F(CalibrationDialogTest, RestoringDefaultsStoresAtOnceEvenWhenCancelled)
{
    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey,
        QVariantMap { { "Office", QVariantMap { { "x", 1.0f }, { "y", 2.0f } } } });
    open(kLetterDiscs, nullptr);
    const int code = runWithSteps(dialog->window(), [&] { return dialog->runOnWindow(nullptr); }, [&] {
        QTest::mouseClick(dialog->restoreButton(), Qt::LeftButton);
        dialog->btnCancelPage1();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", false), QPointF());
    // load() gives zero for a missing pair as well as for a stored zero, so this check on the key
    // tells that zeros were written and the entry was not dropped.
    EXPECT_TRUE(UserDefaults::dictionaryForKey(CAEnvironment::calibrationDictionaryKey).value("Office").toMap().contains("x"));
}

// The offset moves in steps and not in proportion to the drag: 0.4 points change nothing, 3 points
// give 0.25, and 15 and 16 points both give 0.5. Dragging right lowers x, which moves the design
// right, so it follows the pointer.
TEST_F(CalibrationDialogTest, DraggingAndZoomFollowTheirSteps)
{
    auto element = disc();
    open(kLetterDiscs, element.get());
    CCDCalibrationView* view = dialog->imageView();
    ASSERT_TRUE(view);
    const struct {
        double d;
        double change;
    } drags[] = { { 3, -0.25 }, { 0.4, 0 }, { 16, -0.5 }, { 15, -0.5 } };
    for (const auto& drag : drags) {
        // Each drag adds to the current position, so every row starts again from zero.
        dialog->setTopImagePosition(QPointF());
        view->dragBy(QPointF(drag.d, 0));
        EXPECT_DOUBLE_EQ(dialog->topImagePosition().x() + 0.0, drag.change) << drag.d;
    }
    // A drag with the mouse: 3 points right, then 3 points up.
    dialog->window()->show();
    // The mouse events below need the window on screen, so the test waits until it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->window()));
    dialog->setTopImagePosition(QPointF());
    const QPoint start(200, 200);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::mouseMove(view, start + QPoint(3, 0));
    // This move counts from the previous one, so it is 3 points up and nothing sideways. Measured
    // from the press it would be 3 points right again, and x would end at -0.5 instead of -0.25.
    QTest::mouseMove(view, start + QPoint(3, -3));
    QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(3, -3));
    EXPECT_EQ(dialog->topImagePosition(), QPointF(-0.25, -0.25));

    EXPECT_DOUBLE_EQ(view->zoom(), 1.0);
    // The rows depend on their order. Moving the slider to 1.5 raises the rendering scale from 1.0
    // to 2.5, and it stays at 2.5 when the slider goes back to 1.0, while the view scale follows
    // the slider each time.
    const struct {
        double slider;
        double rendering;
    } zooms[] = { { 1.5, 2.5 }, { 1.0, 2.5 }, { 3.5, 4.0 } };
    for (const auto& z : zooms) {
        // The slider holds whole tenths, so 1.5 is set as 15.
        dialog->zoomSlider()->setValue(int(z.slider * 10));
        EXPECT_DOUBLE_EQ(view->zoom(), z.rendering) << z.slider;
        EXPECT_DOUBLE_EQ(view->viewScale(), z.slider);
        // The letter page is 612 points wide, which makes the view 918 pixels wide at 1.5.
        EXPECT_EQ(view->width(), int(std::ceil(612 * z.slider)));
    }
    // The slider still stands at 3.5 from the last row, so one step out gives 3.0 and two steps in
    // end at 4.0.
    dialog->zoomOut();
    EXPECT_DOUBLE_EQ(dialog->zoomValue(), 3.0);
    dialog->zoomIn();
    dialog->zoomIn();
    EXPECT_DOUBLE_EQ(dialog->zoomValue(), 4.0) << "within the slider's limits";
}

TEST_F(CalibrationDialogTest, ThePaperPopUpListsRecentLayoutsAndOpensThePanel)
{
    // Recorded before the dialog opens, the tray becomes the older entry; opening the sheet layout
    // then puts that one in front of it.
    CCDPaperRecentList::shared().record(kTray);
    auto element = disc();
    open(kLetterDiscs, element.get());
    dialog->updatePopUpPaper();
    QComboBox* papers = dialog->paperList();
    // Two recent layouts, a separator and the panel's item make four entries, and the checks below
    // read indexes 0 to 3.
    ASSERT_GE(papers->count(), 4);
    EXPECT_EQ(papers->itemText(0), kLetterDiscs) << "the shown layout joined the recent ones";
    EXPECT_EQ(papers->itemText(1), kTray);
    // Qt marks a combo box separator with this role. It takes up an index of its own, which is why
    // the panel's item is number 3.
    EXPECT_EQ(papers->itemData(2, Qt::AccessibleDescriptionRole).toString(), "separator");
    EXPECT_EQ(papers->itemText(3), "All Paper or CD Tray Formats...");
    EXPECT_EQ(papers->currentText(), kLetterDiscs);

    // The last item opens the panel: Add shown, preview not selectable,
    // the dialog as delegate; Add hands the chosen layout over.
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    // Each start value is the opposite of what is expected later, so the checks fail if the queued
    // steps never run.
    bool addShown = false, selectable = true;
    CCDPrintViewDelegate* delegate = nullptr;
    // This must be queued before popUpPaper(), which does not return until the panel closes. The
    // steps run inside the panel's event loop, narrow the list to the tray and end the run with
    // btnAdd().
    QTimer::singleShot(0, [&] {
        addShown = panel->addButton()->isVisibleTo(panel->window());
        selectable = panel->isSelectable();
        delegate = panel->printViewDelegate();
        panel->setFilter(QStringLiteral("Type 1"));
        panel->btnAdd();
    });
    papers->setCurrentIndex(3);
    dialog->popUpPaper();
    EXPECT_TRUE(addShown);
    EXPECT_FALSE(selectable);
    EXPECT_EQ(delegate, static_cast<CCDPrintViewDelegate*>(dialog));
    EXPECT_EQ(panel->printViewDelegate(), nullptr) << "cleared after the run";
    ASSERT_TRUE(dialog->paperFormat());
    EXPECT_EQ(dialog->paperFormat()->idString(), kTray);
    EXPECT_EQ(dialog->paperList()->currentText(), kTray);
    // The panel is shared, so the filter is taken off again before the pop-up is used once more.
    panel->setFilter(QString());

    // A recent id that names no layout: no layout, the A4 page.
    papers->addItem("Gone Layout 7");
    papers->setCurrentIndex(papers->count() - 1);
    dialog->popUpPaper();
    EXPECT_FALSE(dialog->paperFormat());
    EXPECT_EQ(dialog->printInfo().paperSize(), CCDPaperFormat::paperSizeBySizeType(3));
    EXPECT_EQ(dialog->paperList()->currentIndex(), 0);
}

namespace {

// pdftoppm's rendering of a PDF file at the resolution (only the area, in
// pixels, when given); null without it.
QImage renderPdf(const QString& path, int dpi, QRect area = {})
{
    QTemporaryDir dir;
    QProcess tool;
    // With -singlefile pdftoppm writes the first page only and adds no page number, so the result
    // is exactly page.png.
    QStringList args { "-r", QString::number(dpi), "-png", "-singlefile" };
    if (!area.isNull())
        args << "-x" << QString::number(area.x()) << "-y" << QString::number(area.y()) << "-W"
             << QString::number(area.width()) << "-H" << QString::number(area.height());
    tool.start(QStringLiteral("pdftoppm"), args << path << dir.filePath("page"));
    // A missing tool, a timeout and an error code all end in a null image, which the callers
    // assert on before they read pixels.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    // The picture is read into memory here, before the temporary folder is deleted on return.
    return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

QString pdfInfo(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), { path });
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Prints the dialog's page into a PDF file of the folder.
QString printToFile(Dialog* dialog, const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    // The hook stands in for the print dialog: it directs the printer to a PDF file, and returning
    // true means the user accepted. The path is captured by copy.
    CCDCalibrationView::printerChooser = [path](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return true;
    };
    const bool printed = dialog->printCalibrationSheet();
    // The hook is static, so it is cleared at once; otherwise later printing would still go to
    // this file.
    CCDCalibrationView::printerChooser = nullptr;
    return printed ? path : QString();
}

} // namespace

TEST_F(CalibrationDialogTest, ThePrintedPageHoldsTheHalfToneDesignItsDashedOutlineAndTheRulers)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    auto element = disc();
    open(kLetterDiscs, element.get());
    const QString path = printToFile(dialog, dir, "page.pdf");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << pdfInfo(path).toStdString();
    EXPECT_GE(dialog->imageView()->zoom(), 2.0) << "printed at scale 2 at least";

    const int dpi = 144;
    // A PDF point is 1/72 inch, so 144 dpi gives 2 pixels per point.
    const double s = dpi / 72.0;
    const QImage page = renderPdf(path, dpi);
    ASSERT_FALSE(page.isNull());
    const auto sheet = CCDPaperFormats::getShared()->paperFormatById(kLetterDiscs);
    const auto label = sheet->labelAtIndex(0);
    const QPointF centre((label->x() + label->width() / 2) * s, (label->y() + label->height() / 2) * s);
    // The probes are fractions of this radius. 0.7 lies on the ring, as the hole ends at 117 / 333
    // ≈ 0.35 of the design's radius. 0.72 both across and up is 0.72 × √2 ≈ 1.02 radii from the
    // centre, just outside the disc but still within its square.
    const double radius = label->width() / 2 * s;
    // The design at half opacity over white, clipped to the ring.
    EXPECT_TRUE(isRedTint(page.pixel((centre + QPointF(radius * 0.7, 0)).toPoint())));
    EXPECT_TRUE(isWhite(page.pixel(centre.toPoint()))) << "the hole is clipped out";
    EXPECT_TRUE(isWhite(page.pixel((centre + QPointF(radius * 0.72, -radius * 0.72)).toPoint()))) << "outside the disc";
    // The dashed grey outline just above the ring's top: dashes with gaps,
    // at 8 pixels per point.
    const int fine = 576;
    // 576 dpi is 8 pixels per point, at which the whole page would be 4896 × 6336 pixels, so only
    // a strip is rendered: 40 points wide, centred on the label, and the 3 pixel rows just above
    // its top edge.
    const QRect strip(int((label->x() + label->width() / 2 - 20) * 8), int(label->y() * 8) - 3, 40 * 8, 3);
    const QImage edge = renderPdf(path, fine, strip);
    ASSERT_FALSE(edge.isNull());
    int grey = 0, gaps = 0;
    bool inDash = false;
    // A column is dark if any of its 3 pixels is below 235. A gap is counted where a dark column
    // is followed by a light one, so light columns before the first dash do not count.
    for (int x = 0; x < edge.width(); ++x) {
        bool dark = false;
        for (int y = 0; y < edge.height(); ++y)
            dark = dark || qGray(edge.pixel(x, y)) < 235;
        grey += dark;
        if (inDash && !dark)
            ++gaps;
        inDash = dark;
    }
    EXPECT_GT(grey, 10);
    // One dash and its gap take 7 points, and 40 / 7 ≈ 5.7, so the limits 4 and 7 leave room for
    // dashes cut off at the ends of the strip.
    EXPECT_GE(gaps, 4) << "5 on, 2 off over 40 points";
    EXPECT_LE(gaps, 7);
    // The rulers straddle the right and the top edge.
    const QRect right(int((label->x() + label->width() - 40) * s), int(centre.y() - 10 * s), int(80 * s), int(20 * s));
    // The area ends 5 points above the label's top, so the label's own outline cannot add to the
    // ruler's dark pixels.
    const QRect above(int(centre.x() - 18 * s), int((label->y() - 45) * s), int(36 * s), int(40 * s));
    // The half-tone red has a grey value of about 172, so the limit of 100 counts the ruler's dark
    // marks and not the design.
    auto darkIn = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(page.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(darkIn(right), 30);
    EXPECT_GT(darkIn(above), 30);
    // No other label is outlined on the printout.
    const auto other = sheet->labelAtIndex(sheet->labelCount() - 1);
    // The design is in label 0, so the last label is an empty one. The 2 pixels added on each side
    // take in a line drawn on the label's edge.
    const QRect otherArea(int(other->x() * s) - 2, int(other->y() * s) - 2, int(other->width() * s) + 4,
        int(other->height() * s) + 4);
    EXPECT_EQ(darkIn(otherArea), 0);
    // The screen outlines every label.
    const QImage screen = pageImage(dialog->imageView(), s, true);
    int outlined = 0;
    for (int y = otherArea.top(); y <= otherArea.bottom(); ++y)
        for (int x = otherArea.left(); x <= otherArea.right(); ++x)
            outlined += qGray(screen.pixel(x, y)) < 160;
    EXPECT_GT(outlined, 10);
}

TEST_F(CalibrationDialogTest, MirroringTurningAndTrayPlacementShapeTheDesign)
{
    // A red left half: mirrored it lies in the right half, the rulers and
    // outline stay.
    auto half = filledElement(3, 333, 333, Qt::red, QRectF(-10, -10, 176, 353));
    // The red rectangle spans x from -10 to 166, just short of the middle of the design at 166.5,
    // and reaches past its left, top and bottom edges. After clipping, only the left half of the
    // ring is red.
    half->setOuterDiameter(333);
    half->setInnerDiameter(117);
    CCDPrintInfo mirrored;
    mirrored.setValue(CCDPrintInfo::mirrorImageKey, true);
    open(kLetterDiscs, half.get(), 0, mirrored);
    const auto label = CCDPaperFormats::getShared()->paperFormatById(kLetterDiscs)->labelAtIndex(0);
    const double s = 2.0;
    QRect red = boundsOf(pageImage(dialog->imageView(), s, false), isRedTint);
    EXPECT_GT(red.left(), int((label->x() + label->width() / 2 - 2) * s)) << "the design's left half shows at the right";
    // Opening again with default print info turns the mirroring off, so the same element must now
    // stay left of the middle. Both checks allow 2 points.
    open(kLetterDiscs, half.get());
    red = boundsOf(pageImage(dialog->imageView(), s, false), isRedTint);
    EXPECT_LT(red.right(), int((label->x() + label->width() / 2 + 2) * s));

    // A portrait design in a landscape label turns a quarter turn: its top
    // strip lands along the label's right edge.
    auto layout = std::make_shared<CCDPaperFormat>();
    // This layout exists only in the test, so it cannot be found by id, and the dialog is opened
    // directly instead of through open().
    layout->setId(QStringLiteral("Landscape test"));
    layout->setPaperSize(pstLetter);
    auto wide = std::make_shared<CCDLabelFormat>();
    wide->setLabelType(0);
    wide->setX(100);
    wide->setY(100);
    wide->setWidth(200);
    wide->setHeight(100);
    layout->addLabel(wide);
    auto portrait = filledElement(0, 100, 200, Qt::red, QRectF(0, 0, 100, 20));
    dialog = Dialog::sharedCalibrationDialogWithPaperFormat(layout.get(), 0, "Office", portrait.get(), CCDPrintInfo());
    red = boundsOf(pageImage(dialog->imageView(), s, false), isRedTint);
    // The label covers x 100 to 300 and y 100 to 200. After a quarter turn clockwise the 100 × 20
    // strip at the top of the design is 20 wide and 100 high at the right end, so x runs from 280
    // to 300 over the label's full height.
    EXPECT_NEAR(red.left(), 280 * s, 3);
    EXPECT_NEAR(red.right(), 300 * s, 3);
    EXPECT_NEAR(red.top(), 100 * s, 3);
    EXPECT_NEAR(red.bottom(), 200 * s, 3);

    // On a CD tray the element's own outline is centred on the position.
    auto element = disc();
    open(kTray, element.get());
    const auto tray = CCDPaperFormats::getShared()->paperFormatById(kTray)->labelAtIndex(0);
    red = boundsOf(pageImage(dialog->imageView(), s, false), isRedTint);
    // A tray label's x and y are the centre of the disc, whereas on the sheet layout they are the
    // top left corner of the label. The width checked below is the element's own 333 points.
    EXPECT_NEAR(red.center().x(), tray->x() * s, 3);
    EXPECT_NEAR(red.center().y(), tray->y() * s, 3);
    EXPECT_NEAR(red.width(), 333 * s, 4);
}

TEST_F(CalibrationDialogTest, AMissingRulerIsLoggedAndLeftOut)
{
    QTemporaryDir empty;
    TestSupport::LogCapture log;
    // An empty folder as resource root makes both ruler files unfindable. The rulers are loaded
    // when the dialog opens, so the override has to surround only that call, and the capture must
    // already be running.
    BundleResources::setRootOverride(empty.path());
    open(kLetterDiscs, nullptr);
    BundleResources::setRootOverride({});
    EXPECT_TRUE(log.contains("shkala_horiz.pdf not found"));
    EXPECT_TRUE(log.contains("shkala_vert.pdf not found"));
    EXPECT_FALSE(dialog->imageView()->hasHorizontalRuler());
    // The page still draws its outlines.
    const QImage page = pageImage(dialog->imageView(), 1.0, true);
    EXPECT_FALSE(boundsOf(page, [](QRgb p) { return qGray(p) < 100; }).isEmpty());
    // Opening again with the normal root must load the rulers; an earlier failure is not
    // remembered.
    open(kLetterDiscs, nullptr);
    EXPECT_TRUE(dialog->imageView()->hasHorizontalRuler());
    EXPECT_TRUE(dialog->imageView()->hasVerticalRuler());
}

TEST_F(CalibrationDialogTest, ThePaperPagesOkFollowsThePanelsSelection)
{
    open(kLetterDiscs, nullptr);
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    // The OK button takes its state from the panel's selection in this handler, so the test calls
    // it by hand after each change.
    dialog->windowDidUpdate();
    EXPECT_TRUE(panel->isPaperRowSelected());
    EXPECT_TRUE(dialog->paperOkButton()->isEnabled());
    // An id that names no layout leaves no row selected, and the next update must disable the
    // button.
    panel->setCurrentFormat(QStringLiteral("No Such Layout 9"), 3, nullptr, true);
    dialog->windowDidUpdate();
    EXPECT_FALSE(dialog->paperOkButton()->isEnabled());
}

TEST_F(CalibrationDialogTest, TheSharedDialogOutlivesTheWindowItWasShownOn)
{
    const auto element = disc();
    {
        // A QWidget deletes its children when it is destroyed. Showing the dialog makes its window
        // a child of this one, so ending it with Cancel has to take it off again before the block
        // closes.
        QWidget window;
        window.show();
        open(kLetterDiscs, element.get())->show(&window);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // The window goes; the shared dialog must not go with it.
    }
    ASSERT_EQ(open(kLetterDiscs, element.get()), dialog);
    QWidget other;
    other.show();
    dialog->show(&other);
    EXPECT_TRUE(dialog->window()->isVisible());
    EXPECT_EQ(dialog->window()->parentWidget(), &other);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // OK must detach the window as Cancel does: the other window is destroyed when the test body
    // returns, and TearDown still uses the dialog after that.
    EXPECT_EQ(dialog->window()->parentWidget(), nullptr);
}
