// Content into the design at scale: copying 200 objects (their archive, a
// 600-dpi PDF and a TIFF) and pasting them back; refilling the data holders
// of a project of 45 design elements from an import of 20 records and
// three artworks.
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/ImportRecordsDouble.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QApplication>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A document and its scroll view with a clipboard held in memory, so copying and pasting leave the
// desktop's clipboard alone.
struct Canvas {
    Canvas()
    {
        scroll.resize(800, 600);
        // The first function lends out the data held, null until something has been copied; the
        // second takes ownership of the new data and deletes what was there before.
        canvas()->setClipboardMimeProvider([this] { return clipboard.get(); },
            [this](QMimeData* data) { clipboard.reset(data); });
    }
    CCDDocView* canvas() { return scroll.docView(); }
    // Declared before the scroll view so that it is destroyed after it: the canvas shows this
    // document.
    CCDDocument document;
    CCDDocScrollView scroll;
    std::unique_ptr<QMimeData> clipboard;
};

void BM_CopyPaste200(benchmark::State& state)
{
    Canvas bed;
    CFTCDDocument* element = bed.document.ftDocument();
    element->setDocumentSize(400, 400);
    bed.canvas()->setDocument(&bed.document);
    for (int i = 0; i < 200; ++i) {
        // Twenty boxes to a row, ten rows: box 199 lies at x = 380, y = 135, within the 400-point
        // element.
        auto* shape = new CFTFilledBasicShape(i % 20 * 20.0, i / 20 * 15.0, 15, 10, element->getDefComponentBox());
        element->AddObject(shape, 0, false, false, 0, nullptr);
        bed.canvas()->ftView()->select(shape);
    }
    for (auto _ : state) {
        {
            // One scope spans the copy and the paste and closes before the undo below.
            UndoScope scope(bed.canvas()->undoManager());
            bed.canvas()->copy(nullptr);
            bed.canvas()->paste(nullptr);
        }
        state.PauseTiming();
        // Undo takes the pasted objects out and selectAll selects the originals again, both
        // untimed; without them the number of objects copied would change from pass to pass.
        bed.document.undoManager().undo();
        bed.canvas()->ftView()->selectAll();
        state.ResumeTiming();
    }
    // Read after the loop, from the data that the last copy left on the clipboard.
    state.counters["pdf_bytes"] = double(bed.clipboard->data(CCDDocView::pdfMimeType).size());
}
BENCHMARK(BM_CopyPaste200)->Unit(benchmark::kMillisecond);

void BM_RearrangeDataHolders45(benchmark::State& state)
{
    Canvas bed;
    CFTCDDocumentController* project = bed.document.ftDocumentController();
    QImage art(64, 64, QImage::Format_ARGB32);
    art.fill(Qt::red);
    // Made once and handed to all 180 pictures, four on each of the 45 elements.
    const auto image = PictureImage::fromBitmap(art);
    for (int e = 0; e < 45; ++e) {
        // The document already has its first element, so that one is used for e = 0 and only 44
        // are added.
        CFTCDDocument* element = e == 0 ? bed.document.ftDocument() : new CFTCDDocument();
        if (e > 0)
            bed.document.addDesignElement(element);
        element->setDocumentSize(340, 340);
        // The downcast is unchecked: it relies on newTextExt making a CFTTextExt, whose format and
        // delimiter are set below.
        auto* text = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
        CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, 10, 10, 200, 200);
        text->SetFormatString(CDDString(QStringLiteral("#SN - #AR")));
        text->SetDelimeterString(CDDString(QStringLiteral("\n")));
        element->AddObject(text, 0, false, false, 0, nullptr);
        for (int p = 0; p < 4; ++p) {
            auto* picture = new CFTPicture(CDDPicture(image));
            // The pictures stand in a column at y = 10, 70, 130 and 190, right of the text, which
            // ends at x = 210.
            picture->SetOrigin(220, 10 + 60 * p);
            picture->SetSize(50, 50);
            picture->setReplaceable(true);
            element->AddObject(picture, 0, false, false, 0, nullptr);
        }
    }
    (void)project;
    // The canvas gets the document only when its 45 elements are complete, so building them causes
    // no work in the view.
    bed.canvas()->setDocument(&bed.document);
    ImportRecordsDouble import;
    // The names differ while the artists repeat in threes: record 7 is "Song 7" by "Artist 1".
    for (int r = 0; r < 20; ++r)
        import.records << QVariantMap { { QStringLiteral("Name"), QStringLiteral("Song %1").arg(r) },
            { QStringLiteral("Artist"), QStringLiteral("Artist %1").arg(r % 3) } };
    for (int a = 0; a < 3; ++a) {
        QImage cover(120, 120, QImage::Format_ARGB32);
        // Hues 0, 100 and 200 keep the three covers apart.
        cover.fill(QColor::fromHsv(a * 100, 200, 200));
        import.artworks << QVariantMap { { QStringLiteral("image"), QVariant::fromValue(PictureImage::fromBitmap(cover)) } };
    }
    for (auto _ : state) {
        UndoScope scope(bed.canvas()->undoManager());
        // Nothing is undone between passes, so each pass after the first refills elements that the
        // one before has already filled.
        bed.canvas()->rearrangeDataHolders(&import);
    }
}
BENCHMARK(BM_RearrangeDataHolders45)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace because it has to be linked in place of the weak
// declaration in BenchMain.cpp.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
