// One page drawing for previews and exports: the preview of an element and
// its exported bitmap, made at the same resolution, show the same pixels
// wherever both show the page.
#include "AppTestSupport.h"
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextExt.h"

#include <QImage>
#include <QPainterPathStroker>

#include <memory>

namespace {

using PageRenderingTest = AppTest;

// A disc whose first page lies on a master page.
class MasterPageElement : public CFTCDDocument {
public:
    MasterPageElement()
    {
        mMasterPages.push_back(std::make_unique<ftSide>());
        mPages[0]->mpMasterPage = mMasterPages[0].get();
    }
};

CFTBoxField* filledBox(double x, double y, double w, double h, const CDDColor& colour)
{
    auto* box = new CFTBoxField(x, y, w, h, nullptr);
    box->SetFillColor(&colour);
    box->SetFilled(true);
    box->SetStroked(false);
    return box;
}

const CDDColor kMasterBack(0.2f, 0.3f, 0.9f, 1.0f);
const CDDColor kMasterFore(0.1f, 0.7f, 0.2f, 1.0f);
const CDDColor kPageBack(0.9f, 0.8f, 0.1f, 1.0f);
const CDDColor kPageFore(0.8f, 0.1f, 0.1f, 1.0f);
const CDDColor kGlaze(1.0f, 1.0f, 1.0f, 0.5f);

// Every list of the page holds something: a master background over the
// whole element and its bleed, a master foreground band, a turned
// background box with a shadow, a foreground box, a half-transparent glaze
// across all of them and a text frame.
MasterPageElement* richElement()
{
    auto* element = new MasterPageElement();
    element->setDocumentSize(120, 120);
    element->setInnerDiameter(37);
    element->setColor(CDDColor(1, 1, 1, 1));
    element->AddObject(filledBox(-20, -20, 160, 160, kMasterBack), 0, true, true, 0, nullptr);
    element->AddObject(filledBox(0, 80, 120, 15, kMasterFore), 0, false, true, 0, nullptr);
    CFTBoxField* turned = filledBox(15, 20, 40, 25, kPageBack);
    turned->SetAngle(0.4);
    turned->SetHasShadow(true);
    element->AddObject(turned, 0, true, false, 0, nullptr);
    element->AddObject(filledBox(70, 25, 30, 40, kPageFore), 0, false, false, 0, nullptr);
    element->AddObject(filledBox(10, 55, 100, 12, kGlaze), 0, false, false, 0, nullptr);
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(25, 96, 70, 16, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
    AttributeSet font;
    font.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    AttributedString content(QStringLiteral("Side A \u2013 Track 1"), font);
    text->SetObjectData(&content);
    element->AddObject(text, 0, false, false, 0, nullptr);
    return element;
}

bool near(QRgb a, const CDDColor& c)
{
    const QColor* q = c.getData();
    return q && std::abs(qRed(a) - q->red()) <= 2 && std::abs(qGreen(a) - q->green()) <= 2
        && std::abs(qBlue(a) - q->blue()) <= 2 && qAlpha(a) == 255;
}

} // namespace

// What may differ, and is left out of the comparison: everything outside
// the element's surface outline (the export paints the bleed there and its
// cut marks; the preview leaves it clear), and a band along the outline
// (the preview strokes the outline; the clip edges are smoothed against
// different grounds).
TEST_F(PageRenderingTest, PreviewAndExportShowTheSamePagePixels)
{
    CCDDocument document;
    MasterPageElement* element = richElement();
    const int index = document.addDesignElement(element);
    ASSERT_EQ(document.designByIndex(index), element);

    constexpr int kResolution = 144;
    constexpr double s = kResolution / 72.0;
    constexpr double kBleed = 9;
    const QImage preview = CCDDocument::createImageWithftDocument(element, kResolution, false);
    const auto exported = document.BitmapImageRepForComponents(nullptr, index, kBleed, true, kResolution, 0, true);
    ASSERT_FALSE(preview.isNull());
    ASSERT_TRUE(exported);
    const QImage& page = exported->image();
    ASSERT_EQ(preview.size(), QSize(240, 240));
    ASSERT_EQ(page.size(), QSize(276, 276));
    const int shift = int(kBleed * s); // the element starts 18 pixels in

    const std::optional<QPainterPath> outline
        = CCDDocument::documentSurfacePathForRect(NSMakeRect(0, 0, 120, 120), element, 0);
    ASSERT_TRUE(outline);
    QPainterPath surface = *outline;
    surface.setFillRule(Qt::OddEvenFill);
    QPainterPathStroker stroker;
    stroker.setWidth(3.0); // 1.5 points (3 pixels) either side of the outline
    const QPainterPath edge = stroker.createStroke(surface);

    int compared = 0;
    int differing = 0;
    bool seen[4] = {};
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            const QPointF p((x + 0.5) / s, (y + 0.5) / s);
            if (!surface.contains(p) || edge.contains(p))
                continue;
            ++compared;
            const QRgb a = preview.pixel(x, y);
            const QRgb b = page.pixel(x + shift, y + shift);
            if (a != b && ++differing <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": preview " << std::hex << a << ", export " << b;
            int i = 0;
            for (const CDDColor* c : { &kMasterBack, &kMasterFore, &kPageBack, &kPageFore })
                seen[i++] |= near(a, *c);
        }
    EXPECT_EQ(differing, 0) << "of " << compared;
    // Most of the ring is compared, and every list shows in it.
    EXPECT_GT(compared, int(0.8 * 3.14159 * (120 * 120 - 37 * 37) / 4 * s * s));
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);

    // The differences left out: the bleed painted by the export only, and
    // its cut marks.
    EXPECT_TRUE(near(page.pixel(shift / 2, 60 * s + shift), kMasterBack)) << "the bleed";
    EXPECT_EQ(qAlpha(preview.pixel(1, 1)), 0);
    const QRgb mark = page.pixel(4, shift);
    EXPECT_TRUE(qGray(mark) < 64 && qAlpha(mark) > 64) << "a cut mark";
}
