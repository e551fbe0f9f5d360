// Choosing and calibrating paper: the predefined list of 500 layouts
// filtered again for every keystroke of a search with the sheet preview
// redrawn (the target: well under a frame, 16 ms, per keystroke); the
// calibration page of a 100-object design rendered at zoom 4 and drawn.
#include "document/CCDPrintInfo.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatFilter.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperPreviewSheet.h"
#include "formats/ui/CCDCalibrationView.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// 500 layouts: the shipped ones again and again under new ids.
QList<std::shared_ptr<CCDPaperFormat>> fiveHundredLayouts()
{
    QList<std::shared_ptr<CCDPaperFormat>> layouts;
    const auto& shipped = CCDPaperFormats::getShared()->formatArray();
    for (int i = 0; layouts.size() < 500; ++i) {
        auto copy = shipped[i % shipped.size()]->copy();
        copy->setId(copy->idString() + QStringLiteral(" %1").arg(i));
        layouts << copy;
    }
    return layouts;
}

} // namespace

static void RefilterPerSearchKeystroke(benchmark::State& state)
{
    const auto layouts = fiveHundredLayouts();
    const QString search = QStringLiteral("avery disc 59");
    const QSizeF preview(300, 300);
    int keystroke = 0;
    for (auto _ : state) {
        keystroke = keystroke % search.size() + 1;
        CCDPaperFormatFilter filter;
        filter.search = search.left(keystroke);
        const auto listed = filter.filter(layouts);
        if (!listed.isEmpty())
            benchmark::DoNotOptimize(
                CCDPaperPreviewSheet::draw(*listed.first(), nullptr, 0, true, preview, Qt::blue).constBits());
    }
}
BENCHMARK(RefilterPerSearchKeystroke)->Unit(benchmark::kMillisecond);

static void CalibrationPageAtZoomFour(benchmark::State& state)
{
    CFTCDDocument element;
    element.setDocumentType(documentType(3));
    element.setDocumentSize(333, 333);
    element.setOuterDiameter(333);
    element.setInnerDiameter(117);
    for (int i = 0; i < 100; ++i) {
        auto* box = new CFTBoxField((i % 10) * 33, (i / 10) * 33, 30, 30, nullptr);
        const CDDColor fill(QColor::fromHsv(i * 3, 200, 220));
        box->SetFillColor(&fill);
        box->SetFilled(true);
        element.AddObject(box, 0, false, false, 0, nullptr);
    }
    const auto format = CCDPaperFormats::getShared()->paperFormatById(QStringLiteral("Avery 5931 CD/DVD Labels"));
    auto info = std::make_shared<CCDPrintInfo>();
    info->setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(format.get()));
    CCDCalibrationView view(format->copy(), 0, info, &element, nullptr);
    view.setZoom(3.5);
    QImage screen(int(612 * 4), int(792 * 4), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.createComponentsImage();
        QPainter painter(&screen);
        painter.scale(4, 4);
        view.drawPage(&painter, true);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(CalibrationPageAtZoomFour)->Unit(benchmark::kMillisecond);

// The calibration page is a widget: this program runs on a QApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
