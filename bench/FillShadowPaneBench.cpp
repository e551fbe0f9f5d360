// The inspector's Fill & Shadow pane rebuilt for 500 selected objects
// (colour and gradient fills, outlines and shadows, so every set is mixed)
// on a real canvas.
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDGraphicSubView.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/view/CFTCDView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The canvas and the pane are widgets, so the program needs a QApplication here and not a plain
// QGuiApplication. Qt keeps using argc and argv for as long as the application lives, which is why
// argc comes in by reference.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// Document, canvas, shapes and selection are built once before the loop, so the time covers
// updateWithView alone.
void BM_FillShadowPaneRebuild500(benchmark::State& state)
{
    CCDDocument document;
    CFTCDDocument* element = document.ftDocument();
    element->setDocumentSize(400, 400);
    CCDDocScrollView scroll;
    scroll.resize(500, 500);
    scroll.show();
    CCDDocView* canvas = scroll.docView();
    canvas->setDocument(&document);
    const CDDColor red(QColor(Qt::red)), blue(QColor(Qt::blue));
    // Twenty shapes to a row, 20 apart, with rows 15 apart: shape 499 starts at (380, 360) and
    // still ends inside the 400 by 400 document.
    for (int i = 0; i < 500; ++i) {
        auto* shape = new CFTFilledBasicShape(i % 20 * 20.0, i / 20 * 15.0, 15, 10, element->getDefComponentBox());
        shape->SetFilled(true);
        // Even shapes get a gradient and a shadow, odd ones a solid fill and no shadow.
        shape->SetFillingType(i % 2 ? fiSolid : fiLinearGradient);
        shape->SetFillColor(i % 3 ? &red : &blue);
        shape->SetFirstGradientFillColor(&red);
        shape->SetSecondGradientFillColor(&blue);
        shape->SetStroked(true);
        shape->SetLineWidth(1 + i % 4);
        shape->SetHasShadow(i % 2 == 0);
        element->AddObject(shape, 0, false, false, 0, nullptr);
        canvas->ftView()->select(shape);
    }
    CCDGraphicSubView pane;
    pane.show();
    for (auto _ : state)
        pane.updateWithView(canvas);
}
BENCHMARK(BM_FillShadowPaneRebuild500)->Unit(benchmark::kMillisecond);

} // namespace
