// The image editor's zoom on a 6000 × 4000 picture: one step of the zoom
// slider (in, then out again, between 1/3 and 3) with the redraw of what
// the editor's scroll area shows (aim: well under a frame, 16 ms; about
// 3 ms in a release build).
#include "canvas/CCImageEditorController.h"
#include "canvas/CCImageEditorView.h"
#include "kernel/foundation/PictureImage.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

struct EditorBed {
    EditorBed()
    {
        QImage image(6000, 4000, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(40, 60, 200));
        QPainter painter(&image);
        for (int i = 0; i < 40; ++i)
            painter.fillRect(QRect(i * 150, i * 100, 150, 100), QColor(250, 220, 0));
        painter.end();
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setWidget(view);
        area.resize(800, 600);
        area.show();
        QApplication::processEvents();
        view->setPicture(PictureImage::fromBitmap(image));
        view->setSelection(QRectF(2000, 1500, 2000, 1000));
        view->setScaleFactor(1.0);
        QApplication::processEvents();
    }
    // Draws what the viewport shows, as a repaint does.
    void redraw(QImage& target)
    {
        const QRect visible(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value(),
            area.viewport()->width(), area.viewport()->height());
        QPainter painter(&target);
        view->render(&painter, QPoint(), QRegion(visible));
    }
    QScrollArea area;
    CCImageEditorView* view = new CCImageEditorView;
};

void BM_EditorZoomSteps6000x4000(benchmark::State& state)
{
    EditorBed bed;
    QImage target(bed.area.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Slider values -16 … 16 in steps of 8, there and back.
    const double steps[] = { -16, -8, 0, 8, 16, 8, 0, -8 };
    size_t step = 0;
    for (auto _ : state) {
        bed.view->setScaleFactor(CCImageEditorController::scaleForSliderValue(steps[step++ % std::size(steps)]));
        bed.redraw(target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_EditorZoomSteps6000x4000)->Unit(benchmark::kMillisecond);

} // namespace

QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
