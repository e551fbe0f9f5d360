/*
 * Draws a CDDText through a CDDDrawer into a small white QImage and judges the result by its
 * pixels. render sets up image, painter and drawer and runs the drawing it is given, plainDraw
 * fills in the long argument list of CDDText::draw, and inkInRows and local lambdas turn the image
 * into counts or bounds. Several checks pair two renderings of one text, so that an empty band in
 * one means something because the other has ink there. Exact glyph pixels depend on the font
 * engine, hence the generous thresholds.
 */
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CDDText.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

AttributeSet withFont(int size)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), size);
    return a;
}

// Draws into a white image at one pixel per point.
QImage render(const std::function<void(CDDDrawer&)>& draw, QSize size = QSize(300, 200))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill, stray values would count as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    CDDDrawer drawer(false);
    drawer.setPainter(&painter);
    draw(drawer);
    // Painting ends before the image is handed back, so no painter is still active on it when it
    // is moved or copied.
    painter.end();
    return image;
}

// Pixels of the band of rows that are not white.
int inkInRows(const QImage& image, int top, int bottom, int left = 0, int right = -1)
{
    // A negative right stands for the image's full width, which a default argument cannot know.
    // Rows are clamped, so callers may pass 200 for "down to the end"; columns are used as given
    // and must lie inside the image.
    if (right < 0)
        right = image.width();
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++count;
    return count;
}

void plainDraw(CDDText& text, CDDDrawer& drawer, QRectF r, bool outlines = false, bool clip = false, double angle = 0,
    bool asNotEditing = false)
{
    // The trailing flags leave in another order than they arrive: draw takes outlines,
    // asNotEditing, clip, while plainDraw takes outlines, clip, angle, asNotEditing.
    text.draw(r.x(), r.y(), r.width(), r.height(), false, false, nullptr, taLeft, false, &drawer, angle, nullptr,
        nullptr, nullptr, outlines, asNotEditing, clip);
}

} // namespace

TEST(TextDrawing, ClippingTheLastLine)
{
    CDDText text;
    text.setAttributedString(AttributedString(QStringLiteral("Hjg one\nHjg two\nHjg three"), withFont(14)));
    const double line = LayoutManager::defaultLineHeight(*withFont(14).font);
    const QRectF frame(10, 10, 200, 2.5 * line);
    // With a line height of 16 the frame runs from 10 to 50 and the third line starts at 42.
    // thirdTop is then 43 and frameBottom 51, each one row further down so that an antialiased
    // edge is not counted on the wrong side.
    const int thirdTop = int(10 + 2 * line) + 1;
    const int frameBottom = int(std::ceil(frame.bottom())) + 1;

    const QImage without = render([&](CDDDrawer& d) { plainDraw(text, d, frame); });
    EXPECT_GT(inkInRows(without, 10, int(10 + 2 * line)), 0);
    EXPECT_EQ(inkInRows(without, thirdTop, 200), 0) << "the third line is left out";

    const QImage with = render([&](CDDDrawer& d) { plainDraw(text, d, frame, false, true); });
    EXPECT_GT(inkInRows(with, thirdTop, int(frame.bottom())), 0) << "the third line shows";
    EXPECT_EQ(inkInRows(with, frameBottom, 200), 0) << "cut at the frame's edge";
    // The next drawing without clipping lays the frame's size again.
    EXPECT_EQ(render([&](CDDDrawer& d) { plainDraw(text, d, frame); }), without);
}

TEST(TextDrawing, OutlinesTakeEachCharactersColourAndNoDecorations)
{
    CDDText text;
    // Both halves are underlined but only the first has a colour; the second has to come out in
    // black.
    AttributeSet red = withFont(40);
    red.foregroundColor = QColor(Qt::red);
    red.underlineStyle = 1;
    AttributedString s(QStringLiteral("oo"), red);
    AttributeSet plain = withFont(40);
    plain.underlineStyle = 1;
    s.append(QStringLiteral("oo"), plain);
    text.setAttributedString(s);
    const QRectF frame(0, 0, 300, 100);
    const QImage outlines = render([&](CDDDrawer& d) { plainDraw(text, d, frame, true); });
    const QImage glyphs = render([&](CDDDrawer& d) { plainDraw(text, d, frame, false); });
    const auto count = [](const QImage& image, auto test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // The limits accept nearly solid pixels. A half covered red pixel on white has green and blue
    // near 128 and is not counted.
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto isBlack = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    EXPECT_GT(count(outlines, isRed), 100);
    EXPECT_GT(count(outlines, isBlack), 100);
    // The underline lies below the baseline, under the glyphs' bottoms.
    const int baseline = int(text.layoutManager().lineFragments().front().baseline);
    // This is the control for the next check: the same band must hold the underline in glyph mode.
    // The letters "oo" have no descenders, and starting two rows below the baseline skips their
    // slight overshoot.
    EXPECT_GT(inkInRows(glyphs, baseline + 2, baseline + 8), 50);
    EXPECT_EQ(inkInRows(outlines, baseline + 2, baseline + 8), 0) << "no underline in outline mode";
}

TEST(TextDrawing, GlyphsAndOutlinesCoverTheSamePixels)
{
    CDDText text;
    text.setAttributedString(AttributedString(QStringLiteral("Typeset Quartz 0123\nwavy glyphs"), withFont(18)));
    const QRectF frame(5, 5, 290, 190);
    const QImage glyphs = render([&](CDDDrawer& d) { plainDraw(text, d, frame, false); });
    const QImage outlines = render([&](CDDDrawer& d) { plainDraw(text, d, frame, true); });
    int ink = 0;
    int far = 0;
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x) {
            const int a = qGray(glyphs.pixel(x, y));
            const int b = qGray(outlines.pixel(x, y));
            // Grey values run from 0 to 255, so a difference above 160 means ink in one image and
            // almost none in the other, which a softer edge does not produce.
            ink += a < 128 ? 1 : 0;
            far += std::abs(a - b) > 160 ? 1 : 0;
        }
    // Guards the next check against two blank images. With 1000 dark pixels fewer than 20 may
    // differ strongly.
    EXPECT_GT(ink, 500);
    EXPECT_LT(far, ink / 50) << "only antialiasing differs";
}

TEST(TextDrawing, WhileEditingOnlyTheFrameIsStroked)
{
    // The host interface has defaults for everything, so a canvas without overrides is enough to
    // start editing.
    struct Canvas : CCTextEditingHost {
    } canvas;
    CDDText text;
    text.SetFontAttr(withFont(20), false);
    text.setString(QStringLiteral("editing"));
    double w = 200;
    double h = 60;
    text.startEditing(20, 20, w, h, taLeft, nullptr, &canvas, false, tcSimpleText, false, 0, false, false, false);
    const QRectF frame(20, 20, 200, 60);
    const QImage editing = render([&](CDDDrawer& d) { plainDraw(text, d, frame); });
    const QColor knob = CDDDrawer::knobColor();
    int knobPixels = 0;
    // An antialiased hairline on the edge shares the two rows beside it.
    for (int x = 30; x < 210; ++x) {
        const QColor a(editing.pixel(x, 19));
        const QColor b(editing.pixel(x, 20));
        const QColor c = qGray(a.rgb()) < qGray(b.rgb()) ? a : b;
        // Blending with white weakens a colour but keeps the sign of blue minus red, so the
        // product tells whether the pixel leans the same way as the knob colour. The loop looks at
        // 180 columns, of which more than 150 must match.
        knobPixels += c != QColor(Qt::white) && (c.blue() - c.red()) * (knob.blue() - knob.red()) >= 0;
    }
    EXPECT_GT(knobPixels, 150) << "one pixel of knob colour along the top edge";
    // The area is inset from the frame (20, 20) to (220, 80) by about two pixels, which keeps the
    // stroke itself out of the count.
    EXPECT_EQ(inkInRows(editing, 22, 79, 22, 218), 0) << "no glyphs while editing";
    EXPECT_EQ(inkInRows(editing, 22, 200, 0, 18), 0) << "one pixel wide";
    const QImage output = render([&](CDDDrawer& d) { plainDraw(text, d, frame, false, false, 0, true); });
    EXPECT_GT(inkInRows(output, 22, 79, 22, 218), 100) << "asNotEditing draws the glyphs";
    text.endEditing();
}

TEST(TextDrawing, TurnsWithTheFrameAndPaintsBackgroundAndHighlight)
{
    CDDText text;
    text.setAttributedString(AttributedString(QStringLiteral("A long single line"), withFont(16)));
    const QRectF frame(50, 80, 200, 24);
    const auto inkBounds = [](const QImage& image) {
        // Uniting a null QRect with another yields the other, so the first dark pixel sets the
        // bounds and an image without ink gives a null rectangle.
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect flat = inkBounds(render([&](CDDDrawer& d) { plainDraw(text, d, frame); }, QSize(300, 300)));
    const QRect turned = inkBounds(
        render([&](CDDDrawer& d) { plainDraw(text, d, frame, false, false, std::numbers::pi / 2); }, QSize(300, 300)));
    EXPECT_GT(flat.width(), 3 * flat.height());
    EXPECT_GT(turned.height(), 3 * turned.width());
    // The frame's centre is (150, 92). Turned a quarter, its height of 24 becomes its width and
    // spans x from 138 to 162, hence the tolerance of 12.
    EXPECT_NEAR(turned.center().x(), 150, 12) << "about the frame's centre";

    // Background fill and stroke, and a highlighted data field.
    AttributeSet field = withFont(16);
    field.textTag = CCTextTagAttribute(5);
    AttributedString tagged(QStringLiteral("xx "), withFont(16));
    tagged.append(QStringLiteral("Field"), field);
    text.setAttributedString(tagged);
    text.layoutManager().setHighlightedDataField(5);
    const CDDColor green(0, 1, 0, 1);
    const QImage painted = render([&](CDDDrawer& d) {
        text.draw(frame.x(), frame.y(), frame.width(), frame.height(), false, true, &green, taLeft, false, &d, 0,
            nullptr, nullptr, nullptr, false, false, false);
    });
    // The point (240, 100) lies inside the frame but right of the short text, so nothing but the
    // background fill can colour it.
    EXPECT_EQ(QColor(painted.pixel(240, 100)), QColor(Qt::green));
    const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // The range covers all 8 characters, 3 of "xx " and 5 of "Field", yet the first rectangle
    // belongs to the tagged run. It is in container coordinates, so the frame's origin is added,
    // and one more pixel steps inside the corner.
    const QRectF fieldRect = text.layoutManager().highlightRectsForGlyphRange({0, 8}).front().second;
    EXPECT_EQ(
        QColor(painted.pixel(int(frame.x() + fieldRect.left() + 1), int(frame.y() + fieldRect.top() + 1))), highlight);
}
