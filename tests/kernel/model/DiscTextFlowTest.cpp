#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/PageRenderer.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextExtContainer.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/CDDWrappingPath.h"
#include "kernel/text/TextStorage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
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

// A 120 mm CD label with its 41 mm hub, set up as a design element gets it
// from its format, and the printable ring that the element's margins leave
// of it.
struct CDLabel {
    CFTCDDocument disc;
    QPointF centre;
    double innerRadius = 0; // the hole with its margin
    double outerRadius = 0; // the edge less its margin

    CDLabel()
    {
        const double size = 120 * kPointsPerMillimetre;
        disc.setDocumentSize(size, size);
        disc.setOuterDiameter(size);
        disc.setInnerDiameter(41 * kPointsPerMillimetre);
        disc.rearrangeWrappingPath();
        centre = QPointF(size / 2, size / 2);
        innerRadius = disc.getInnerDiameter() / 2 + disc.getInnerMarginDiameter();
        outerRadius = disc.getOuterDiameter() / 2 - disc.getOuterMarginDiameter();
    }

    double size() const { return disc.getDocumentSizeX(); }

    // Whether the page rectangle lies on the ring, `slack` points allowed on
    // either side (line rectangles are rounded out to whole points).
    bool onRing(const QRectF& r, double slack) const
    {
        const double nearX = std::clamp(centre.x(), r.left(), r.right());
        const double nearY = std::clamp(centre.y(), r.top(), r.bottom());
        const double farX = std::max(std::abs(r.left() - centre.x()), std::abs(r.right() - centre.x()));
        const double farY = std::max(std::abs(r.top() - centre.y()), std::abs(r.bottom() - centre.y()));
        return std::hypot(nearX - centre.x(), nearY - centre.y()) >= innerRadius - slack
            && std::hypot(farX, farY) <= outerRadius + slack;
    }

    // The widest stretch of the page band [top, bottom] between left and
    // right that lies on the ring over the band's whole height: on one side
    // of the hole where the band meets it.
    double room(double left, double right, double top, double bottom) const
    {
        const double cx = centre.x();
        const double farDy = std::max(std::abs(top - centre.y()), std::abs(bottom - centre.y()));
        if (farDy >= outerRadius)
            return 0;
        const double edge = std::sqrt(outerRadius * outerRadius - farDy * farDy);
        const double nearDy = top <= centre.y() && centre.y() <= bottom
            ? 0
            : std::min(std::abs(top - centre.y()), std::abs(bottom - centre.y()));
        if (nearDy >= innerRadius)
            return std::max(0.0, std::min(right, cx + edge) - std::max(left, cx - edge));
        const double hole = std::sqrt(innerRadius * innerRadius - nearDy * nearDy);
        return std::max({ 0.0, std::min(right, cx - hole) - std::max(left, cx - edge),
            std::min(right, cx + edge) - std::max(left, cx + hole) });
    }
};

} // namespace

// Linked-text frames of several widths and places on a CD label: every line
// lies on the printable ring (beside the hole, inside the edge), and every
// stretch of the frame where the ring leaves a line room enough for a few
// words carries one. The frame left of the middle is where a records text
// put in with nothing selected lands (20 points from the left, vertically
// centred, 100 points square); its right edge lies inside the bounds of the
// hole's outline, as does the left edge of its mirror image.
TEST(DiscTextFlow, FramesAnywhereOnTheLabelFillTheRingBesideTheHole)
{
    struct Case {
        const char* name;
        double x, y, w, h;
    };
    const double size = CDLabel().size();
    const Case cases[] = {
        { "centred", 40, 40, size - 80, size - 80 },
        { "left of the middle", 20, size / 2 - 50, 100, 100 },
        { "right of the middle", size - 120, size / 2 - 50, 100, 100 },
        { "wider than the disc", -20, 20, size + 40, size - 40 },
        { "crossing the hole", 60, size / 2 - 40, size - 120, 80 },
        { "over the left edge up to the hole", -60, 60, 200, 220 },
        { "over the right edge from the hole", 200, 60, 200, 220 },
    };
    AttributeSet attributes;
    attributes.font = QFont(QStringLiteral("DejaVu Sans"));
    attributes.font->setPointSizeF(6);
    // A line moved down by its own height, rounded out to whole points.
    const double lineHeight = std::ceil(QFontMetricsF(*attributes.font).height()) + 1;
    constexpr double roomForWords = 50;
    // A line rectangle is rounded out to whole points, and its glyphs may
    // reach up to its ends.
    constexpr double roundingSlack = 1.5;
    constexpr int scale = 4;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDLabel label;
        auto* text = new CFTTextExt();
        text->InitWithOneTextBlockHavingOrigin(c.x, c.y, c.w, c.h, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
        AttributedString content(words(1500), attributes);
        text->SetObjectData(&content);
        label.disc.AddObject(text, 0, false, false, 0, nullptr);

        QImage image(int(size) * scale, int(size) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        PageRenderer::draw(&painter, PageRenderer::pageLists(label.disc, 0), NSMakeSize(size, size),
            { .deviceScale = scale, .container = &label.disc });
        painter.end();

        const CFTTextBlock* frame = text->getBlockAtPos(0);
        const auto* container = dynamic_cast<const CCTextExtContainer*>(frame->textContainer());
        ASSERT_NE(container, nullptr);
        const QPointF origin(container->getOriginX(), container->getOriginY());
        const double padding = container->lineFragmentPadding();
        std::vector<QRectF> lines;
        for (const LayoutManager::LineFragment& line : frame->getLayoutManager()->lineFragments()) {
            const QRectF glyphs = line.usedRect.adjusted(padding, 0, -padding, 0).translated(origin);
            EXPECT_TRUE(label.onRing(glyphs, roundingSlack))
                << "line at page y " << glyphs.top() << ", x " << glyphs.left() << " to " << glyphs.right();
            lines.push_back(line.rect.translated(origin));
        }

        const double top = origin.y();
        const double bottom = origin.y() + container->containerSize().height();
        const double left = origin.x();
        const double right = origin.x() + container->containerSize().width();
        int missing = 0;
        for (double y = top + lineHeight; y <= bottom - lineHeight; y += 1.0) {
            if (label.room(left, right, y - lineHeight, y + lineHeight) < roomForWords)
                continue;
            const bool shown = std::any_of(
                lines.begin(), lines.end(), [y](const QRectF& r) { return r.top() <= y && y < r.bottom(); });
            missing += !shown;
        }
        EXPECT_EQ(missing, 0) << "points of height with room but no line; " << lines.size() << " lines laid";

        int ink = 0;
        int offRing = 0;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                if (qGray(image.pixel(px, py)) > 250)
                    continue;
                ++ink;
                const QPointF p((px + 0.5) / scale, (py + 0.5) / scale);
                offRing += !label.onRing(QRectF(p, p), roundingSlack);
            }
        EXPECT_GT(ink, 0);
        EXPECT_EQ(offRing, 0) << "glyph pixels in the hole or beyond the edge";
    }
}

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
