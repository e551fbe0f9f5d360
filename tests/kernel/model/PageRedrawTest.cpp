// A redraw goes through what the earlier drawings kept (the shadows placed
// on the device's pixel grid, their silhouettes, the texts' glyphs, the
// pixels the box and the shape left):
// whatever was changed in between, the pixels are those of a page that
// draws the same objects for the first time.
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/PageRenderer.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kSide = 200.0;

// What can differ between the pages of a case.
struct PageState {
    double shift = 0.0; // of the gradient box, right and down
    double growth = 0.0; // of the picture's width
    bool otherColours = false; // the gradient box's colours
    bool otherShadow = false; // the text's shadow offset and blur, the shape's shadow colour
    bool longText = false;
    double angle = 0.0; // of the shape
    double zoom = 1.0; // of the drawing (device pixels per point)
    QPointF offset {}; // of the drawing, in device pixels
    double turn = 0.0; // of the drawing, in degrees
};

std::shared_ptr<PictureImage> photo()
{
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 64, 48);
    g.setColorAt(0, QColor(230, 120, 40));
    g.setColorAt(1, QColor(30, 90, 160));
    p.fillRect(image.rect(), g);
    p.end();
    return PictureImage::fromBitmap(image);
}

AttributedString words(bool longText)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"));
    a.font->setPointSizeF(7);
    return AttributedString(longText ? QStringLiteral("A title that runs on over three lines of the frame, and on")
                                     : QStringLiteral("A short title"),
        a);
}

// A cover with a shadow under every kind of object: a box with a gradient,
// a turnable shape of one colour, a picture and a text frame, placed at
// fractions of a point.
struct Page {
    std::shared_ptr<PictureImage> bitmap = photo();
    std::unique_ptr<CFTCDDocument> cover = std::make_unique<CFTCDDocument>();
    CFTBoxField* box = new CFTBoxField(12.3, 10.6, 70.2, 30.4, nullptr);
    CFTFilledBasicShape* shape = nullptr;
    CFTPicture* picture = new CFTPicture();
    CFTTextExt* text = new CFTTextExt();

    explicit Page(const PageState& state)
    {
        cover->setDocumentType(dtMireltorCover);
        cover->setDocumentSize(kSide, kSide);
        shape = new CFTFilledBasicShape(110.4, 20.2, 60.5, 40.3, cover->getDefComponentBox());
        box->SetFilled(true);
        box->SetFillingType(fiLinearGradient);
        box->SetGradientAngle(0.6);
        box->SetHasShadow(true);
        const CDDColor green(0.2f, 0.7f, 0.3f, 1.0f);
        shape->SetFillColor(&green);
        shape->SetFilled(true);
        shape->SetHasShadow(true);
        picture->SetObjectData(bitmap.get());
        picture->SetDataPlacing(pmFitted);
        picture->SetOrigin(20.7, 90.1);
        picture->SetSize(64.2, 48.5);
        picture->SetHasShadow(true);
        text->InitWithOneTextBlockHavingOrigin(
            100.2, 100.7, 80.3, 60.1, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
        text->SetHasShadow(true);
        for (CFTComponent* c : std::initializer_list<CFTComponent*> { box, shape, picture, text })
            cover->AddObject(c, 0, false, false, 0, nullptr);
        apply(state, true);
    }

    // Sets only what differs from the page's state (everything the first
    // time), so that a redraw may reuse whatever the rest kept.
    void apply(const PageState& state, bool first = false)
    {
        const PageState& was = mState;
        if (state.shift != was.shift)
            box->Move(state.shift - was.shift, state.shift - was.shift, nullptr);
        if (first || state.growth != was.growth)
            picture->SetSize(64.2 + state.growth, 48.5);
        if (first || state.otherColours != was.otherColours) {
            const bool other = state.otherColours;
            const CDDColor one = other ? CDDColor(0.9f, 0.1f, 0.4f, 1.0f) : CDDColor(0.1f, 0.3f, 0.8f, 1.0f);
            const CDDColor two = other ? CDDColor(0.2f, 0.9f, 0.9f, 1.0f) : CDDColor(0.9f, 0.8f, 0.2f, 1.0f);
            box->SetFirstGradientFillColor(&one);
            box->SetSecondGradientFillColor(&two);
        }
        if (first || state.otherShadow != was.otherShadow) {
            const bool other = state.otherShadow;
            text->SetShadowOffset(other ? 4.7 : 3.0, other ? -1.3 : -3.0);
            text->SetShadowBlurRadius(other ? 3.5 : 6.0);
            const CDDColor shade = other ? CDDColor(0.6f, 0.1f, 0.1f, 0.8f) : CDDColor(0.4f, 0.4f, 0.4f, 1.0f);
            shape->SetShadowColor(&shade);
        }
        if (first || state.longText != was.longText) {
            AttributedString content = words(state.longText);
            text->SetObjectData(&content);
        }
        if (state.angle != was.angle)
            shape->SetAngle(state.angle);
        mState = state;
    }

    QImage draw() const
    {
        const double zoom = mState.zoom;
        const int side = int(std::ceil(kSide * zoom)) + 4;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(mState.offset);
        painter.rotate(mState.turn);
        painter.scale(zoom, zoom);
        PageRenderer::draw(&painter, PageRenderer::pageLists(*cover, 0), NSMakeSize(kSide, kSide),
            { .deviceScale = zoom, .forScreen = true, .container = cover.get() });
        return image;
    }

    // Every shadow went through a placement kept for the next redraw (a
    // text frame's shadows are its blocks').
    bool shadowsPlaced() const
    {
        std::vector<const CFTComponent*> casting { box, shape, picture };
        for (const CFTTextBlock* block : text->textBlocks())
            casting.push_back(block);
        for (const CFTComponent* c : casting)
            if (!c->GetShadow()->mPlacement.holdsResult())
                return false;
        return true;
    }

    // The box's and the shape's fill and outline were kept for the next
    // redraw.
    bool figuresKept() const { return box->figureMemo().holdsResult() && shape->figureMemo().holdsResult(); }

private:
    PageState mState;
};

} // namespace

TEST(PageRedraw, EveryRedrawMatchesAPageDrawnForTheFirstTime)
{
    Page redrawn(PageState {});
    const QImage firstDrawing = redrawn.draw();
    EXPECT_TRUE(redrawn.shadowsPlaced());
    EXPECT_TRUE(redrawn.figuresKept());
    EXPECT_EQ(redrawn.draw(), firstDrawing) << "nothing changed";

    struct Case {
        const char* change;
        PageState state;
    };
    // Each case keeps the changes before it.
    const PageState moved { .shift = 2.35 };
    PageState grown = moved;
    grown.growth = 7.3;
    PageState coloured = grown;
    coloured.otherColours = true;
    PageState shadowed = coloured;
    shadowed.otherShadow = true;
    PageState retitled = shadowed;
    retitled.longText = true;
    PageState turned = retitled;
    turned.angle = 0.4;
    PageState zoomed = turned;
    zoomed.zoom = 1.5;
    PageState offset = zoomed;
    offset.offset = QPointF(0.37, 0.81);
    PageState whole = offset;
    whole.offset = QPointF(1.37, 1.81);
    PageState rotated = whole;
    rotated.turn = 4.0;
    const Case cases[] = {
        { "a box moved by a fraction of a point", moved },
        { "a picture made wider", grown },
        { "the box's gradient colours changed", coloured },
        { "a text's shadow offset and blur and a shape's shadow colour changed", shadowed },
        { "a text changed", retitled },
        { "a shape turned", turned },
        { "the drawing zoomed in", zoomed },
        { "the drawing moved by a fraction of a pixel", offset },
        { "the drawing moved by whole pixels", whole },
        { "the drawing turned", rotated },
        { "everything back as it was", PageState {} },
    };
    QImage before = firstDrawing;
    for (const Case& c : cases) {
        redrawn.apply(c.state);
        const QImage again = redrawn.draw();
        const QImage fresh = Page(c.state).draw();
        EXPECT_EQ(again, fresh) << c.change;
        EXPECT_EQ(redrawn.draw(), fresh) << c.change << ", drawn once more";
        EXPECT_NE(fresh, before) << c.change << " shows on the page";
        EXPECT_TRUE(redrawn.shadowsPlaced()) << c.change;
        EXPECT_TRUE(redrawn.figuresKept()) << c.change;
        before = fresh;
    }
    EXPECT_EQ(before, firstDrawing) << "the last case is the first page";
}

// A clipped drawing, which a copy of the placed pixels would not match, is
// made directly through the same silhouettes; drawings before and after it
// are not disturbed.
TEST(PageRedraw, ClippedDrawingsBetweenPlacedOnesMatchTheFirstDrawings)
{
    Page page(PageState {});
    page.draw();
    const auto drawn = [](const Page& p, bool clipped) {
        const int side = int(kSide);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addEllipse(QRectF(10, 10, 180, 180));
        PageRenderer::draw(&painter, PageRenderer::pageLists(*p.cover, 0), NSMakeSize(kSide, kSide),
            { .forScreen = true, .clip = clipped ? &disc : nullptr, .container = p.cover.get() });
        return image;
    };
    const QImage unclipped = drawn(page, false);
    const QImage clipped = drawn(page, true);
    EXPECT_EQ(clipped, drawn(Page(PageState {}), true));
    EXPECT_NE(clipped, unclipped);
    EXPECT_EQ(drawn(page, false), unclipped) << "the placed shadows after a clipped drawing";
    EXPECT_EQ(unclipped, drawn(Page(PageState {}), false));
}
