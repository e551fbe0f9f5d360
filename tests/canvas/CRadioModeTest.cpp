// The tool palette: its six cells, the commands a click and a double click
// send to the canvas through the router, and the artwork each cell draws.
#include "DocViewTestSupport.h"

#include "canvas/CRadioMode.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QtTest/QTest>

namespace {

// Records the names the palette looks up and answers small images (or none).
struct ArtworkLog {
    // The lookup is static to CRadioMode and its lambda captures this, so one log is in force at a
    // time and it must stay in place while any cell may draw.
    explicit ArtworkLog(bool answer = true)
    {
        CRadioMode::setImageLookup([this, answer](const QString& name) {
            names << name;
            // The name is recorded before this return, so a log that answers no images still shows
            // what was asked for.
            if (!answer)
                return QImage();
            // Background pieces get the full cell size of 33 by 32 and icons 10 by 10. "mid_s2b"
            // is a piece by its prefix, while "box_s2b" matches no test and stays an icon.
            QImage image(name.contains(QLatin1String("_normal")) || name.contains(QLatin1String("_mouse"))
                        || name.startsWith(QLatin1String("left")) || name.startsWith(QLatin1String("mid"))
                        || name.startsWith(QLatin1String("right"))
                    ? QSize(33, 32)
                    : QSize(10, 10),
                QImage::Format_ARGB32_Premultiplied);
            image.fill(name.startsWith(QLatin1String("box")) ? Qt::red : Qt::white);
            return image;
        });
    }
    // Clearing the static lookup keeps later drawing from calling into a destroyed log.
    ~ArtworkLog() { CRadioMode::setImageLookup(nullptr); }
    QStringList names;
};

class PaletteTest : public DocViewTest {
protected:
    // The fixture gives the palette no pointer to the canvas. The Canvas slot of the shared router
    // is the link its clicks travel through, so it is filled before any test body runs.
    void SetUp() override
    {
        bind();
        CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, canvas);
        palette.show();
    }
    // The shared router outlives each test, so the slot is emptied before the fixture and its
    // canvas go away.
    void TearDown() override { CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr); }
    QPoint centre(int column) const { return palette.cellFrame(column).center(); }
    CRadioMode palette;
};

} // namespace

TEST_F(PaletteTest, SixCellsWithTheirTagsImagesAndTooltips)
{
    EXPECT_EQ(palette.size(), QSize(6 * 33, 32));
    const int tags[] = { 0, 5, 6, 2, 13, -1 };
    const char* images[] = { "arrow", "T_box", "circle_txt", "box", "circle", "line" };
    const char* tips[] = { "Selection", "Extended Text", "Circle Text", "Rectangle", "circle", "Line" };
    // Only the two end cells have pieces of their own; the four between them share "mid".
    const char* pieces[] = { "left", "mid", "mid", "mid", "mid", "right" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(palette.cell(i).tag(), tags[i]);
        EXPECT_EQ(palette.cell(i).imageName(), QString::fromLatin1(images[i]));
        EXPECT_EQ(palette.cell(i).toolTipKey(), QString::fromLatin1(tips[i]));
        EXPECT_EQ(palette.toolTipOfColumn(i), Localization::text(tips[i]));
        EXPECT_EQ(palette.cell(i).getFileName(), QString::fromLatin1(pieces[i]) + QStringLiteral("_normal"));
    }
    // The looks of a cell: on and pressed.
    CModeCell& cell = palette.cell(3);
    // The file name is the piece, then "_s2b" when the cell is on, then "_mouse" when it is
    // pressed; "_normal" stands for neither. The steps go through pressed, on and pressed, and on
    // alone.
    cell.setHighlighted(true);
    EXPECT_EQ(cell.getFileName(), QStringLiteral("mid_mouse"));
    cell.setState(1);
    EXPECT_EQ(cell.getFileName(), QStringLiteral("mid_s2b_mouse"));
    cell.setHighlighted(false);
    EXPECT_EQ(cell.getFileName(), QStringLiteral("mid_s2b"));
}

TEST_F(PaletteTest, AClickSendsTheToolAndADoubleClickBindsIt)
{
    QTest::mouseClick(&palette, Qt::LeftButton, {}, centre(5));
    EXPECT_EQ(view().getToolMode(), tmLine);
    // The test hands the canvas's tool back to the palette itself, so the state checked next comes
    // from this call and not from the click alone.
    palette.selectCellForTool(view().getToolMode());
    EXPECT_EQ(palette.cell(5).state(), 1);

    QTest::mouseClick(&palette, Qt::LeftButton, {}, centre(3));
    QTest::mouseDClick(&palette, Qt::LeftButton, {}, centre(3));
    EXPECT_EQ(view().getToolMode(), tmRectangle);
    palette.selectCellForTool(tmRectangle);
    // This marks the palette's cell. That the canvas holds the tool is checked separately, by
    // drawing a rectangle and reading the mode again.
    palette.bindSelectedCell();
    if (qEnvironmentVariableIsSet("TL_CANVAS_SHOT"))
        palette.grab().toImage().scaled(palette.size() * 3).save(qEnvironmentVariable("TL_CANVAS_SHOT"));
    // The tool stays after a rectangle is drawn.
    drag(QPointF(10, 10), QPointF(40, 40));
    // Exactly one component shows that the drag drew a rectangle, so the mode check after it runs
    // once the tool has really been used.
    EXPECT_EQ(element()->GetComponents(0, false, false, 0).size(), 1u);
    EXPECT_EQ(view().getToolMode(), tmRectangle);
    // Another tool clears the bound state.
    QTest::mouseClick(&palette, Qt::LeftButton, {}, centre(0));
    EXPECT_EQ(view().getToolMode(), tmSelection);
    EXPECT_FALSE(view().isBindToolMode(tmRectangle));
}

TEST_F(PaletteTest, ABoundCellDrawsItsBoundIconAndMissingArtworkDrawsNothing)
{
    {
        ArtworkLog log;
        palette.selectCellForTool(tmRectangle);
        palette.bindSelectedCell();
        // Grabbing renders the widget, and this is what makes the cells look up their artwork; the
        // image itself is not examined.
        const QImage image = palette.grab().toImage();
        EXPECT_TRUE(log.names.contains(QStringLiteral("box_s2b")));
        EXPECT_TRUE(log.names.contains(QStringLiteral("mid_s2b")));
        EXPECT_TRUE(log.names.contains(QStringLiteral("left_normal")));
        EXPECT_TRUE(log.names.contains(QStringLiteral("right_normal")));
        // The bound icon replaces the plain one, so the plain name must not be asked for at all.
        EXPECT_FALSE(log.names.contains(QStringLiteral("box")));
        palette.selectCellForTool(tmSelection);
        // Without clearing, names from the first grab could satisfy the checks on the second.
        log.names.clear();
        palette.grab();
        EXPECT_TRUE(log.names.contains(QStringLiteral("box")));
        EXPECT_TRUE(log.names.contains(QStringLiteral("left_s2b")));
    }
    {
        ArtworkLog none(false);
        // A fixed pixel format keeps the comparison below independent of the format the grab
        // returns.
        const QImage image = palette.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Nothing but the palette's own background.
        const QRgb ground = image.pixel(2, 2);
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(image.pixel(centre(column)), ground);
    }
    // The program's own artwork exists for every name the palette asks.
    for (int i = 0; i < 6; ++i) {
        // Both logs are gone here, so no test lookup is installed. A null image would mean a name
        // without artwork, and each background piece must fill its cell of 33 by 32.
        EXPECT_FALSE(CRadioMode::standardImage(palette.cell(i).getImageName()).isNull());
        EXPECT_FALSE(CRadioMode::standardImage(palette.cell(i).imageName() + QStringLiteral("_s2b")).isNull());
        EXPECT_EQ(CRadioMode::standardImage(palette.cell(i).getFileName()).size(), QSize(33, 32));
    }
}
