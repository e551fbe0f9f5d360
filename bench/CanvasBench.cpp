// The canvas's undoable edits at scale: one style, its Undo and its Redo
// over 500 selected objects, and a 100-step rotation drag of 200 objects;
// the canvas view's full redraw of a page of 500 objects at 100 % and 400 %,
// and one drag step of them with the redraw it causes (aim: under 8 ms).
#include "CanvasViewBed.h"
#include "canvas/CCCoreDocView.h"
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Gives the base class the view, the current element and the undo manager through three overrides,
// so that its edits run without a scroll view or a CCDDocument around them.
class BenchCanvas : public CCCoreDocView {
public:
    explicit BenchCanvas(int objects)
        : mView(&mProject)
    {
        auto* element = new CFTCDDocument();
        mProject.AddDocument(element);
        // ftCoreDoc answers with the project's current document, so the new element has to be made
        // current before the canvas is used.
        mProject.setCurrentIndex(0);
        element->setDocumentSize(400, 400);
        for (int i = 0; i < objects; ++i) {
            // Twenty boxes to a row, with integer division giving the row: object 47 lies at x =
            // 140, y = 30. With 500 objects the last row starts at y = 360, still inside the
            // 400-point element.
            auto* shape = new CFTFilledBasicShape(i % 20 * 20.0, i / 20 * 15.0, 15, 10, element->getDefComponentBox());
            element->AddObject(shape, 0, false, false, 0, nullptr);
            mView.select(shape);
        }
    }
    CFTACoreView* ftCoreView() const override { return &mView; }
    CFTACoreDoc* ftCoreDoc() const override { return mProject.getCurrentDocument(); }
    UndoManager* undoManager() const override { return &mUndo; }

private:
    // Must stay declared before mView, which is constructed with its address; members are made in
    // the order of declaration and destroyed in reverse.
    CFTCDDocumentController mProject;
    // Mutable because the const overrides above hand out pointers through which callers may change
    // the view and the undo manager.
    mutable CFTCDView mView;
    mutable UndoManager mUndo;
};

void BM_StyleUndoRedo500(benchmark::State& state)
{
    BenchCanvas canvas(500);
    bool red = false;
    for (auto _ : state) {
        // The colour flips on each pass. Redo leaves the objects in the colour just set, so
        // setting the same one again would change nothing.
        red = !red;
        {
            // The inner braces end this scope before undo is called, so the style is a closed step
            // by then.
            UndoScope scope(canvas.undoManager());
            canvas.performSelector(&CCCoreDocView::setFillColorForObject, ftStylingSituation,
                red ? QColor(Qt::red) : QColor(Qt::blue));
        }
        canvas.undoManager()->undo();
        canvas.undoManager()->redo();
    }
}
BENCHMARK(BM_StyleUndoRedo500)->Unit(benchmark::kMillisecond);

// Delivers the event synchronously, so the handler's work falls inside the caller's timing. A
// release reports no buttons held, since Qt gives the state after the event.
void send(QWidget* target, QEvent::Type type, QPointF p)
{
    QMouseEvent event(type, p, p, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void BM_RotationDrag200(benchmark::State& state)
{
    BenchCanvas canvas(200);
    canvas.setRotateState(true);
    for (auto _ : state) {
        send(&canvas, QEvent::MouseButtonPress, QPointF(400, 200));
        for (int i = 1; i <= 100; ++i) {
            // A hundred steps of 0.9 degrees make a quarter turn around (200, 200), the middle of
            // the 400-point element: from the press at (400, 200) to (200, 400) at i = 100, where
            // the release follows.
            const double t = i * M_PI / 200;
            send(&canvas, QEvent::MouseMove, QPointF(200 + 200 * std::cos(t), 200 + 200 * std::sin(t)));
        }
        send(&canvas, QEvent::MouseButtonRelease, QPointF(200, 400));
        // Takes the rotation back, so that the next pass starts from the same angles.
        canvas.undoManager()->undo();
    }
}
BENCHMARK(BM_RotationDrag200)->Unit(benchmark::kMillisecond);

void BM_CanvasRedraw500(benchmark::State& state)
{
    CanvasViewBed bed;
    // The benchmark's argument is the zoom in percent, 100 or 400.
    bed.canvas()->setZoomByValue(float(state.range(0)));
    QImage target(bed.scroll->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The surface's shadow is made once per scale, at the first drawing.
    bed.redraw(target);
    for (auto _ : state)
        bed.redraw(target);
}
BENCHMARK(BM_CanvasRedraw500)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_CanvasDragStep500(benchmark::State& state)
{
    CanvasViewBed bed;
    CCDDocView* canvas = bed.canvas();
    // All 500 boxes are selected before the press, so that the drag moves them together.
    canvas->selectAll();
    QImage target(bed.scroll->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The middle of the bed's first box, which starts at (10, 10) and measures 10 by 12; the press
    // must land on an object to drag it.
    const QPointF grab = canvas->canvasPointFromDesign(QPointF(15, 16));
    bed.redraw(target);
    send(canvas, QEvent::MouseButtonPress, grab);
    // A move without displacement goes ahead of the loop, so the first timed step is not also the
    // first move of the drag.
    send(canvas, QEvent::MouseMove, grab);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The pointer swings between 3 pixels right of the grab point and the point itself: each
        // step displaces the objects, yet they do not drift away however many iterations run.
        send(canvas, QEvent::MouseMove, grab + QPointF(step % 2 ? 3 : 0, 0));
        bed.redraw(target);
    }
    send(canvas, QEvent::MouseButtonRelease, grab);
}
BENCHMARK(BM_CanvasDragStep500)->Unit(benchmark::kMillisecond);

} // namespace

// The canvas is a widget: this program runs on a QApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    // BenchMain.cpp declares this function weak and calls it when a program defines it; main keeps
    // the result in a unique_ptr, so it has to come from new.
    return new QApplication(argc, argv);
}
