// The canvas's undoable edits at scale: one style, its Undo and its Redo
// over 500 selected objects, and a 100-step rotation drag of 200 objects.
#include "canvas/CCCoreDocView.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

class BenchCanvas : public CCCoreDocView {
public:
    explicit BenchCanvas(int objects)
        : mView(&mProject)
    {
        auto* element = new CFTCDDocument();
        mProject.AddDocument(element);
        mProject.setCurrentIndex(0);
        element->setDocumentSize(400, 400);
        for (int i = 0; i < objects; ++i) {
            auto* shape = new CFTFilledBasicShape(i % 20 * 20.0, i / 20 * 15.0, 15, 10, element->getDefComponentBox());
            element->AddObject(shape, 0, false, false, 0, nullptr);
            mView.select(shape);
        }
    }
    CFTACoreView* ftCoreView() const override { return &mView; }
    CFTACoreDoc* ftCoreDoc() const override { return mProject.getCurrentDocument(); }
    UndoManager* undoManager() const override { return &mUndo; }

private:
    CFTCDDocumentController mProject;
    mutable CFTCDView mView;
    mutable UndoManager mUndo;
};

void BM_StyleUndoRedo500(benchmark::State& state)
{
    BenchCanvas canvas(500);
    bool red = false;
    for (auto _ : state) {
        red = !red;
        {
            UndoScope scope(canvas.undoManager());
            canvas.performSelector(&CCCoreDocView::setFillColorForObject, ftStylingSituation,
                red ? QColor(Qt::red) : QColor(Qt::blue));
        }
        canvas.undoManager()->undo();
        canvas.undoManager()->redo();
    }
}
BENCHMARK(BM_StyleUndoRedo500)->Unit(benchmark::kMillisecond);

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
            const double t = i * M_PI / 200;
            send(&canvas, QEvent::MouseMove, QPointF(200 + 200 * std::cos(t), 200 + 200 * std::sin(t)));
        }
        send(&canvas, QEvent::MouseButtonRelease, QPointF(200, 400));
        canvas.undoManager()->undo();
    }
}
BENCHMARK(BM_RotationDrag200)->Unit(benchmark::kMillisecond);

} // namespace

// The canvas is a widget: this program runs on a QApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
