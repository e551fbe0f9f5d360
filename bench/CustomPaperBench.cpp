// The custom paper-layout editor: a label dragged by 100 mouse events on
// a layout of 40 labels, each event moving the label, bringing the
// controls up to date and redrawing the sheet (the target: well under a
// frame, 16 ms, per event).
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "formats/ui/CCDCustomPaperView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

// The editor and its view are widgets, so a QApplication is needed. argc is passed on by reference
// because Qt keeps referring to it.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

static void DragALabelOnAFortyLabelSheet(benchmark::State& state)
{
    auto format = std::make_shared<CCDPaperFormat>();
    format->setId(QStringLiteral("Forty"));
    format->setPaperSize(pstLetter);
    // Five columns, 115 apart, and eight rows, 95 apart. For i = 7: x = 250, y = 115, type 4, 100
    // by 80, no hole.
    for (int i = 0; i < 40; ++i) {
        auto label = std::make_shared<CCDLabelFormat>();
        label->setLabelType(i % 2 ? 4 : 3);
        label->setX(float(20 + (i % 5) * 115));
        label->setY(float(20 + (i / 5) * 95));
        label->setWidth(100);
        label->setHeight(i % 2 ? 80 : 100);
        label->setHoleDiameter(i % 2 ? 0 : 30);
        format->addLabel(label);
    }
    CCDCustomPaperFormatEditor editor(nullptr);
    editor.resize(1100, 700);
    editor.startEditorSheetWithPaperFormat(format);
    CCDCustomPaperView* view = editor.paperView();
    QImage canvas(view->size(), QImage::Format_ARGB32_Premultiplied);
    const CCDLabelFormat& dragged = *format->labelAtIndex(0);
    for (auto _ : state) {
        // Subtracting from 792, the height of a Letter sheet in points, turns the y axis over. A
        // label at (20, 20) gives the sheet point (30, 722), which is then mapped to the view.
        const QPointF inside = view->sheetToView().map(QPointF(dragged.x() + 10, 792 - dragged.y() - 50));
        QMouseEvent press(QEvent::MouseButtonPress, inside, view->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &press);
        for (int step = 1; step <= 100; ++step) {
            // The offset climbs from 1 to 10 over ten steps and falls back to 0 over the next ten:
            // step 9 gives 9, step 10 gives 10, step 11 gives 9. Step 100 gives 0, so the drag
            // ends where it was pressed.
            const QPointF at = inside + QPointF(step % 20 < 10 ? step % 10 : 10 - step % 10, 0);
            // A move names no button of its own; the held left button is what marks it as a drag.
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            // sendEvent returns only once the event has been handled, so the drawing below follows
            // the move.
            QApplication::sendEvent(view, &move);
            QPainter painter(&canvas);
            painter.scale(view->zoom(), view->zoom());
            view->drawSheet(painter, false);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, inside, view->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &release);
        benchmark::DoNotOptimize(dragged.x());
    }
    // Items are the mouse moves; the press and release are timed but not counted.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(DragALabelOnAFortyLabelSheet)->Unit(benchmark::kMillisecond);
