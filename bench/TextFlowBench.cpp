// Relayout of a 2,000-word flowing text in four frames after one keystroke:
// on a disc element, and against twenty outlines of a test page.
#include "kernel/model/CFTCDDocument.h"
#include "kernel/text/CCWrapOutlineProvider.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/CDDWrappingPath.h"
#include "kernel/text/TextStorage.h"

#include <QGuiApplication>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

namespace {

AttributedString text2000()
{
    AttributeSet body;
    body.font = QFont(QStringLiteral("DejaVu Sans"));
    body.font->setPointSizeF(5);
    AttributedString text;
    for (int i = 0; i < 2000; ++i) {
        // Breaks come before words 119, 239 and so on up to 1919, which splits the text into 17
        // paragraphs.
        if (i % 120 == 119)
            text.append(QStringLiteral("\n"), body);
        text.append(QStringLiteral("word%1 ").arg(i % 113), body);
    }
    return text;
}

// Twenty outlines of every wrap mode scattered over a 120-point page.
class TwentyOutlines : public CCWrapOutlineProvider {
public:
    TwentyOutlines()
    {
        const textWrap modes[4] = { twLeft, twRight, twNoTextBeside, twMostSpace };
        for (int i = 0; i < 20; ++i) {
            // Five columns and four rows: left edges run from 10 to 98 and top edges from 5 to 89,
            // so the last ellipse ends at (107, 96), inside the page. With four modes over five
            // columns the mode shifts by one from row to row, and each mode gets five outlines.
            QPainterPath path;
            path.addEllipse(QRectF(10 + (i % 5) * 22, 5 + (i / 5) * 28, 9, 7));
            mOutlines.emplace_back(path, modes[i % 4], 0.0, 0.0, false, false);
        }
    }
    std::vector<CDDWrappingPath*> GetIntersectPathForRect(const QRectF& rect, double originX, double originY, double,
        double, double, const void*, textWrap mode) const override
    {
        // The rectangle comes relative to the origin, while the outlines are in page coordinates.
        // Only bounding boxes are compared, so an outline can be returned though its curve misses
        // the rectangle.
        const QRectF box = rect.translated(originX, originY);
        std::vector<CDDWrappingPath*> found;
        for (CDDWrappingPath& outline : mOutlines)
            if ((mode == twAll || outline.getWrapType() == mode) && outline.getPath().boundingRect().intersects(box))
                found.push_back(&outline);
        return found;
    }

private:
    // Mutable because the const lookup hands out non-const pointers to the outlines. They stay
    // owned here, so a caller may use them only while this object lives.
    mutable std::deque<CDDWrappingPath> mOutlines;
};

// Four frames of one chain stacked over a 120-point page.
struct FourFrames {
    std::vector<std::unique_ptr<CDDTextBlock>> frames;

    explicit FourFrames(const CCWrapOutlineProvider* page)
    {
        for (int i = 0; i < 4; ++i) {
            frames.push_back(std::make_unique<CDDTextBlock>(120, 30));
            // The first frame is given no manager; the other three are given the one the first
            // frame shares, which joins them into one chain.
            frames.back()->setLayoutManager(i == 0 ? nullptr : frames.front()->sharedLayoutManager(), 0);
            // Frame i starts at y 30 * i, so the tops are 0, 30, 60 and 90.
            frames.back()->invalidateLayout(page, 0, 30 * i, 120, 30, 0);
        }
        frames.front()->getContents()->setAttributedString(text2000());
    }
    // A keystroke in the first frame, then the layout it triggers.
    void keystroke(benchmark::State& state)
    {
        TextStorage& storage = *frames.front()->getContents();
        bool typed = false;
        for (auto _ : state) {
            // Inserting and deleting take turns at index 10, so the deletion removes exactly the x
            // typed before it and the text never grows by more than one character, however many
            // passes run.
            if (typed)
                storage.replaceCharacters({ 10, 1 }, QString());
            else
                storage.replaceCharacters({ 10, 0 }, QStringLiteral("x"));
            typed = !typed;
            // The last frame is asked because what it holds depends on how the three before it
            // were filled.
            benchmark::DoNotOptimize(frames.back()->getContainerTextLength());
        }
    }
};

void BM_KeystrokeRelayoutOnDisc(benchmark::State& state)
{
    CFTCDDocument disc;
    FourFrames flow(&disc);
    flow.keystroke(state);
}
BENCHMARK(BM_KeystrokeRelayoutOnDisc)->Unit(benchmark::kMillisecond);

void BM_KeystrokeRelayoutTwentyOutlines(benchmark::State& state)
{
    // Declared before the flow so that it is destroyed after the frames that were given its
    // address.
    TwentyOutlines page;
    FourFrames flow(&page);
    flow.keystroke(state);
}
BENCHMARK(BM_KeystrokeRelayoutTwentyOutlines)->Unit(benchmark::kMillisecond);

} // namespace
