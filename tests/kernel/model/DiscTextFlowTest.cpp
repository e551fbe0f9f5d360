#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/CDDWrappingPath.h"
#include "kernel/text/TextStorage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("word%1").arg(i));
    return list.join(u' ');
}

AttributedString discText()
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"));
    a.font->setPointSizeF(6);
    return AttributedString(words(400), a);
}

} // namespace

// Text in a frame over the whole disc keeps out of the centre hole and off
// the outer edge: rendered four times enlarged, no glyph pixel lies inside
// the hole or outside the disc.
TEST(DiscTextFlow, TextKeepsOutOfTheHoleAndOffTheEdge)
{
    CFTCDDocument disc;
    const double size = disc.getDocumentSizeX();
    ASSERT_EQ(size, disc.getDocumentSizeY());
    CDDTextBlock frame(size, size);
    frame.setLayoutManager(nullptr, 0);
    frame.getContents()->setAttributedString(discText());
    frame.invalidateLayout(&disc, 0, 0, size, size, 0);

    constexpr int scale = 4;
    QImage image(int(size) * scale, int(size) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    CDDDrawer drawer(false);
    drawer.setPainter(&painter);
    drawer.mdScale = scale;
    frame.draw(0, 0, size, size, false, false, nullptr, taLeft, &drawer, 0, nullptr, nullptr, false, false);
    painter.end();

    const double centre = size / 2;
    const double holeRadius = disc.getInnerDiameter() / 2;
    const double discRadius = disc.getOuterDiameter() / 2;
    int ink = 0;
    int inHole = 0;
    int outside = 0;
    int leftOfHole = 0;
    int belowHole = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 250)
                continue;
            ++ink;
            const double px = (x + 0.5) / scale;
            const double py = (y + 0.5) / scale;
            const double r = std::hypot(px - centre, py - centre);
            inHole += r < holeRadius;
            outside += r > discRadius;
            leftOfHole += std::abs(py - centre) < holeRadius / 2 && px < centre - holeRadius;
            belowHole += py > centre + holeRadius;
        }
    EXPECT_GT(ink, 5000) << "the disc is filled with text";
    EXPECT_EQ(inHole, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(leftOfHole, 0) << "lines at the hole's height run beside it";
    EXPECT_GT(belowHole, 0) << "the text continues below the hole";
    for (const LayoutManager::LineFragment& line : frame.layoutManager()->lineFragments())
        EXPECT_LE(line.rect.right(), size);
    // Line fitting leaves the hole's outline in most-space mode.
    const auto outlines = disc.GetPathsForTextWrap(nullptr, NSMakeRect(0, 0, size, size), true, twAll);
    ASSERT_FALSE(outlines.empty());
    EXPECT_EQ(outlines.back()->getWrapType(), twMostSpace);
}

// Components keep wrap outlines of their own, but the page hands line
// fitting the disc's outlines only: a shape placed over the frame does not
// move the text.
TEST(DiscTextFlow, ComponentOverTheFrameDoesNotMoveTheText)
{
    CFTCDDocument disc;
    const double size = disc.getDocumentSizeX();
    CDDTextBlock frame(size, size);
    frame.setLayoutManager(nullptr, 0);
    frame.getContents()->setAttributedString(discText());
    frame.invalidateLayout(&disc, 0, 0, size, size, 0);
    std::vector<QRectF> before;
    for (const LayoutManager::LineFragment& line : frame.layoutManager()->lineFragments())
        before.push_back(line.rect);

    auto* box = new CFTBoxField(20, 20, 60, 30, nullptr);
    auto* picture = new CFTPicture();
    picture->SetOrigin(30, 60);
    picture->SetSize(50, 40);
    for (CFTComponent* component : std::initializer_list<CFTComponent*> { box, picture }) {
        component->SetWrapType(twNoTextBeside);
        disc.AddObject(component, 0, false, false, 0, nullptr);
        frame.invalidateLayout(&disc, 0, 0, size, size, 0);
        std::vector<QRectF> after;
        for (const LayoutManager::LineFragment& line : frame.layoutManager()->lineFragments())
            after.push_back(line.rect);
        EXPECT_EQ(after, before) << component->getClassID();
    }
}
