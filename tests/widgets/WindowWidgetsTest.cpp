// The small window widgets: the icon-and-text cell's geometry, the tab
// row's place, the hint of an empty scroll view and the zoom pair.
#include "platform/CommandRouter.h"
#include "widgets/CCDImageAndTextCell.h"
#include "widgets/CCDTabViewWithCustomTabs.h"
#include "widgets/CCDZoomMode.h"
#include "widgets/CCScrollViewWithText.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(WindowWidgetsTest, TheImageAndTextCellLeavesRoomForItsIcon)
{
    // Without an icon the cell adds 3 points to the text's width, 40 + 3 = 43, has no image frame
    // and gives the text the whole row.
    CCDImageAndTextCell cell;
    EXPECT_EQ(cell.cellSize(QSizeF(40, 17)), QSizeF(43, 17));
    EXPECT_TRUE(cell.imageFrameForCellFrame(QRectF(0, 0, 100, 20)).isNull());
    EXPECT_EQ(cell.textFrameForCellFrame(QRectF(0, 0, 100, 20)), QRectF(0, 0, 100, 20));

    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    cell.setImage(icon);
    // With the 16-point icon the width is 40 + 16 + 3 = 59. In this row the icon starts at 10 + 3
    // = 13 and is centred at 40 + (20 - 16) / 2 = 42; the text runs from 13 + 16 = 29 to the row's
    // end at 110, so it is 81 wide. The composite point is the icon's lower edge, 42 + 16 = 58,
    // for true and its upper edge for false.
    const QRectF row(10, 40, 100, 20);
    EXPECT_EQ(cell.cellSize(QSizeF(40, 17)), QSizeF(59, 17));
    EXPECT_EQ(cell.imageFrameForCellFrame(row), QRectF(13, 42, 16, 16));
    EXPECT_EQ(cell.textFrameForCellFrame(row), QRectF(29, 40, 81, 20));
    EXPECT_EQ(cell.imageCompositePoint(row, true), QPointF(13, 58));
    EXPECT_EQ(cell.imageCompositePoint(row, false), QPointF(13, 42));

    // Drawn: the icon sits where its frame says.
    QImage canvas(120, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    cell.draw(painter, row, QStringLiteral("Label"));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(13, 42), QColor(Qt::red));
    // The icon covers pixels 13 to 28 across and 42 to 57 down, so this is its last pixel; rows 41
    // and 58 below lie just outside it.
    EXPECT_EQ(canvas.pixelColor(28, 57), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(13, 41), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(13, 58), QColor(Qt::white));
}

TEST(WindowWidgetsTest, TheTabRowIsCentredButKeptTenPointsFromTheRight)
{
    // The smaller of the centred place and the right-hand limit wins. For 180 and 200 these are
    // -10 and 180 - 200 - 10 = -30; for 400 they are 100 and 190; for 215 they are 7.5 and 5.
    EXPECT_EQ(CCDTabViewWithCustomTabs::customTabsX(180, 200), -30);
    EXPECT_EQ(CCDTabViewWithCustomTabs::customTabsX(400, 200), 100);
    EXPECT_EQ(CCDTabViewWithCustomTabs::customTabsX(215, 200), 5);

    CCDTabViewWithCustomTabs tabs;
    tabs.resize(300, 400);
    tabs.addTab(new QWidget, QStringLiteral("import"), QStringLiteral("Import"));
    tabs.addTab(new QWidget, QStringLiteral("design"), QStringLiteral("Gallery"));
    QString selected;
    QObject::connect(&tabs, &CCDTabViewWithCustomTabs::tabSelected, [&](const QString& id) { selected = id; });
    EXPECT_TRUE(tabs.selectTabViewWithIdentifier(QStringLiteral("design")));
    EXPECT_EQ(selected, "design");
    // An unknown identifier is refused and the earlier selection stays.
    EXPECT_FALSE(tabs.selectTabViewWithIdentifier(QStringLiteral("nothing")));
    EXPECT_EQ(tabs.selectedIdentifier(), "design");
    const QRect row = tabs.customTabs()->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge.
    EXPECT_EQ(row.bottom() + 1, 400 - 10);
    EXPECT_EQ(row.x(), CCDTabViewWithCustomTabs::customTabsX(300, row.width()));
}

TEST(WindowWidgetsTest, AnEmptyCatalogShowsItsHintFromHalfItsHeightMinusTen)
{
    CCScrollViewWithText view;
    // Without a frame the view's corner pixel is plain background, which inkRows relies on, and no
    // border counts as ink.
    view.setFrameShape(QFrame::NoFrame);
    view.resize(200, 300);
    view.show();
    const QColor background = CCScrollViewWithText::emptyBackground();
    EXPECT_NEAR(background.redF(), 0.831373, 1e-6);
    EXPECT_NEAR(background.greenF(), 0.858824, 1e-6);
    EXPECT_NEAR(background.blueF(), 0.894118, 1e-6);
    // The top is 300 / 2 - 10 = 140, while the height stays the full 300, so the rectangle reaches
    // below the view.
    EXPECT_EQ(view.emptyStringRect(), QRectF(0, 140, 200, 300));
    EXPECT_FALSE(view.emptyString().isEmpty());

    const QImage shown = view.grab().toImage();
    // QColor's equality also compares the colour model, so the background is brought to RGB as
    // pixelColor returns it.
    EXPECT_EQ(shown.pixelColor(5, 5), background.toRgb());
    // Gives the topmost row with a pixel unlike the top-left one, or -1 for a picture of one
    // colour.
    auto inkRows = [](const QImage& image) {
        int first = -1;
        for (int y = 0; y < image.height() && first < 0; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != image.pixelColor(0, 0)) {
                    first = y;
                    break;
                }
        return first;
    };
    EXPECT_GE(inkRows(shown), 140);
    EXPECT_LT(inkRows(shown), 170);
    view.setDrawEmptyString(false);
    EXPECT_EQ(inkRows(view.grab().toImage()), -1);
}

class ZoomTaker : public CommandResponder {
public:
    bool takesCommand(const QString& id) const override { return id == "zoomIn:" || id == "zoomOut:"; }
    void performCommand(const QString& id, QObject*) override { sent << id; }
    QStringList sent;
};

TEST(WindowWidgetsTest, TheZoomPairSendsItsCommandsAlongTheChain)
{
    ZoomTaker canvas;
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, &canvas);
    CCDZoomMode zoom;
    EXPECT_EQ(zoom.size(), QSize(66, 32));
    EXPECT_EQ(zoom.cellWithTag(0)->toolTip(), "Zoom In");
    EXPECT_EQ(zoom.cellWithTag(-1)->property("tag").toInt(), -1);
    zoom.cellWithTag(0)->click();
    zoom.cellWithTag(-1)->click();
    EXPECT_EQ(canvas.sent, QStringList({ "zoomIn:", "zoomOut:" }));
    // The router is shared by the whole process and canvas is a local, so the slot is emptied
    // before canvas goes away.
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr);
}

} // namespace
