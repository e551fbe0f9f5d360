// A redraw lays texts out and makes their shadows only when something they
// show changed: whatever was changed in between, the pixels are those of a
// page that draws the same objects for the first time.
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/PageRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What can differ between the pages of a case.
struct PageState {
    double shift = 0.0; // of the first text frame, right and down
    bool wrap = true; // text keeps out of the hole and off the edge
    bool longText = false; // the second frame's text
    bool filled = false; // the first frame's background
};

AttributedString text(const QString& words)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"));
    a.font->setPointSizeF(7);
    return AttributedString(words, a);
}

QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("word%1").arg(i));
    return list.join(u' ');
}

// A disc with two text frames across the hole (both with shadows) and a
// shape with a shadow under them.
struct Page {
    std::unique_ptr<CFTCDDocument> disc = std::make_unique<CFTCDDocument>();
    CFTTextExt* first = new CFTTextExt();
    CFTTextExt* second = new CFTTextExt();

    explicit Page(const PageState& state)
    {
        const double size = disc->getDocumentSizeX();
        auto* box = new CFTBoxField(size / 2 - 40, size / 2 - 60, 80, 30, nullptr);
        const CDDColor blue(0.2f, 0.3f, 0.9f, 1.0f);
        box->SetFillColor(&blue);
        box->SetFilled(true);
        box->SetHasShadow(true);
        disc->AddObject(box, 0, false, false, 0, nullptr);
        first->InitWithOneTextBlockHavingOrigin(
            20, size / 2 - 30, size - 40, 60, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
        second->InitWithOneTextBlockHavingOrigin(
            size / 2 - 70, 40, 140, size - 80, 0.3, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
        AttributedString one = text(words(40));
        first->SetObjectData(&one);
        first->SetHasShadow(true);
        second->SetHasShadow(true);
        disc->AddObject(first, 0, false, false, 0, nullptr);
        disc->AddObject(second, 0, false, false, 0, nullptr);
        apply(state);
    }

    void apply(const PageState& state)
    {
        first->Move(state.shift - mState.shift, state.shift - mState.shift, nullptr);
        disc->setWrap(state.wrap);
        AttributedString two = text(words(state.longText ? 120 : 30));
        if (state.longText != mState.longText || !mTextSet)
            second->SetObjectData(&two);
        mTextSet = true;
        first->SetFilled(state.filled);
        mState = state;
    }

    QImage draw() const
    {
        const double size = disc->getDocumentSizeX();
        QImage image(int(size * 2), int(size * 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        PageRenderer::draw(&painter, PageRenderer::pageLists(*disc, 0), NSMakeSize(size, size),
            { .deviceScale = 2, .forScreen = true, .container = disc.get() });
        return image;
    }

private:
    PageState mState;
    bool mTextSet = false;
};

} // namespace

TEST(TextRedraw, EveryRedrawMatchesAPageDrawnForTheFirstTime)
{
    Page redrawn(PageState {});
    const QImage firstDrawing = redrawn.draw();
    EXPECT_EQ(redrawn.draw(), firstDrawing) << "nothing changed";

    struct Case {
        const char* change;
        PageState state;
    };
    const Case cases[] = {
        { "a frame moved by a fraction of a point", { .shift = 3.25 } },
        { "the wrap outlines of the disc switched off", { .shift = 3.25, .wrap = false } },
        { "and on again", { .shift = 3.25, .wrap = true } },
        { "a frame's text changed", { .shift = 3.25, .longText = true } },
        { "a frame's background filled", { .shift = 3.25, .longText = true, .filled = true } },
        { "the frame moved back", { .longText = true, .filled = true } },
    };
    for (const Case& c : cases) {
        redrawn.apply(c.state);
        const QImage again = redrawn.draw();
        const QImage fresh = Page(c.state).draw();
        EXPECT_EQ(again, fresh) << c.change;
        EXPECT_EQ(redrawn.draw(), fresh) << c.change << ", drawn once more";
    }
    EXPECT_NE(Page(PageState {}).draw(), Page(PageState { .wrap = false }).draw()) << "the wrap shows on the page";
}
