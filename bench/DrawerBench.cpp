// Drawing through the drawing service: a page of shapes filled with
// gradients and carrying drop shadows, and the drop shadow's cached image
// reused against rebuilt.
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTComponent.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A shape filled with the component's linear or radial gradient, outlined,
// with its drop shadow drawn first.
class GradientShape : public CFTComponent {
public:
    GradientShape(double x, double y, double w, double h, int kind)
        : CFTComponent(x, y, w, h)
        , mKind(kind)
    {
    }

    void Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool) override
    {
        DrawShadow(drawer, container);
        const double x = GetOriginX(), y = GetOriginY(), w = GetSizeX(), h = GetSizeY();
        QPainterPath path = mKind % 3 == 0 ? CDDDrawer::PathStar(x, y, w, h, 0.5, 5)
            : mKind % 3 == 1                ? CDDDrawer::PathRoundedRectangle(x, y, w, h, 0.5)
                                            : CDDDrawer::PathCircle(x, y, w, h, 0);
        if (mKind % 2 == 0)
            drawer->StrokeAndFillGradientLinearFigure(&path, x, y, w, h, GetAngle(), GetStrokeColor(), GetPen(),
                IsFlipX(), IsFlipY(), GetGradientAngle(), GetGradientOffset(), GetGradientWidth(),
                GetFirstGradientFillColor(), GetSecondGradientFillColor());
        else
            drawer->StrokeAndFillGradientRadialFigure(&path, x, y, w, h, GetAngle(), GetStrokeColor(), GetPen(),
                IsFlipX(), IsFlipY(), GetGradientRadialAngle(), GetGradientRadialOffset(), GetGradientRadius(),
                GetFirstGradientFillColor(), GetSecondGradientFillColor());
    }

private:
    int mKind;
};

std::vector<std::unique_ptr<GradientShape>> makeShapes(int count)
{
    std::vector<std::unique_ptr<GradientShape>> shapes;
    const CDDColor first(0.9f, 0.3f, 0.1f, 1.0f);
    const CDDColor second(0.1f, 0.2f, 0.8f, 1.0f);
    const CDDColor outline(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<GradientShape>(
            (i % 32) * 60.0 + 10.0, (i / 32) * 60.0 + 10.0, 40.0 + i % 7, 30.0 + i % 5, i);
        s->SetFirstGradientFillColor(&first);
        s->SetSecondGradientFillColor(&second);
        s->SetStrokeColor(&outline);
        s->SetLineWidth(1.5);
        s->SetGradientAngle((i % 8) / 8.0);
        s->SetGradientOffset(i % 3 * 25.0);
        s->SetGradientWidth(i % 5 * 10.0 - 20.0);
        s->SetAngle((i % 11) * 0.2);
        s->SetHasShadow(true);
        shapes.push_back(std::move(s));
    }
    return shapes;
}

// 1,000 shapes into a 2000 x 2000 image. The first pass builds the shadow
// images; the timed passes find them current.
void DrawPageOfShapes(benchmark::State& state)
{
    auto shapes = makeShapes(1000);
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    CDDDrawer drawer(true);
    const auto drawAll = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawer.setPainter(&painter);
        for (auto& s : shapes)
            s->Draw(&drawer, false, nullptr, false, false, false);
        drawer.setPainter(nullptr);
    };
    drawAll();
    for (auto _ : state)
        drawAll();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DrawPageOfShapes)->Unit(benchmark::kMillisecond);

// One shadowed shape drawn again and again: with its cached image current
// (only the placing), or rebuilt every time (its size changes).
void ShadowCache(benchmark::State& state)
{
    const bool rebuild = state.range(0) != 0;
    auto shapes = makeShapes(1);
    GradientShape& shape = *shapes.front();
    shape.SetOrigin(100, 100);
    shape.SetSize(200, 150);
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    CDDDrawer drawer(true);
    drawer.setPainter(&painter);
    bool wider = false;
    for (auto _ : state) {
        if (rebuild) {
            wider = !wider;
            shape.SetSize(wider ? 201 : 200, 150);
        }
        shape.Draw(&drawer, false, nullptr, false, false, false);
    }
    state.SetLabel(rebuild ? "rebuild" : "cache hit");
}
BENCHMARK(ShadowCache)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
