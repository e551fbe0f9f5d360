// The print flow by media type.
#include "print/ui/PrintFlow.h"

#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDPrintInfo.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/Localization.h"
#include "print/DiscPublisherPrint.h"
#include "print/EpsonDirectPrinting.h"
#include "print/LabelflashSheetDevice.h"
#include "print/LightScribeSheetDevice.h"
#include "print/PrintSettings.h"
#include "print/PrintSheetDevices.h"
#include "print/PrintSheetRules.h"
#include "print/PrintedSheet.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/CCDPrintingView.h"
#include "print/ui/PrintInfoPrinter.h"
#include "print/ui/SystemPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

using Localization::text;
namespace R = PrintSheetRules;

namespace {

// The layout maker whose page size always comes from the layout.
const QString kPrimeraTrayMaker = QStringLiteral("Primera (CD Tray)");
// A disc-surface bitmap's resolution.
constexpr int kBurnResolution = 300;

// Takes a document from its print command to paper or a burned disc. The hooks set by install lead
// to printShowingPrintPanel, which opens a sheet with what chooseStart picked; the sheet's
// finished signal then leads to sheetDidEnd, which prints or burns by the result code. The script
// path, printCurrentDocumentWithDefaults, goes to the printer without a sheet. The shell's
// callbacks, the dialog runner and the open sheet are function-local statics shared by these
// steps, so there is one open sheet for the whole program, not one per document.
PrintFlow::Shell& shell()
{
    static PrintFlow::Shell s;
    return s;
}

PrintFlow::PrintDialogRunner& printDialogRunner()
{
    static PrintFlow::PrintDialogRunner r;
    return r;
}

// Answers a reference, so callers both read and assign the pointer. It is set just before the
// sheet opens and cleared in sheetDidEnd; in between, printShowingPrintPanel opens no second
// sheet.
CCDPrintViewController*& openSheet()
{
    static CCDPrintViewController* sheet = nullptr;
    return sheet;
}

bool runPrintDialog(QPrinter* printer, QWidget* parent)
{
    if (printDialogRunner())
        return printDialogRunner()(printer, parent);
    QPrintDialog dialog(printer, parent);
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}

// The custom flag decides where the id is looked up. A null answer is allowed: chooseStart then
// starts with plain US Letter.
std::shared_ptr<CCDPaperFormat> layoutOf(const PaperFormatSummary& summary)
{
    return summary.custom ? CCDPaperFormats::customFormatByID(summary.idString)
                          : CCDPaperFormats::getShared()->paperFormatByIdOrNil(summary.idString);
}

void storeMediaType(int m)
{
    UserDefaults::setObject(PrintSettings::mediaTypeKey, m);
    UserDefaults::synchronize();
}

bool isDiscSurfaceType(int type)
{
    // A range test on the enum's order: a type inserted between these two values would count as a
    // disc surface too.
    return type >= dtLightScribeFull && type <= dtDiscT2;
}

// The common end of the plain-paper starts. It overwrites the paper size in the print info, and
// the entry is stored translated, the same form chooseStart compares the preferred paper with.
void plainStart(PrintFlow::Start& start, CCDPrintInfo& info, const char* entry, int paperSize)
{
    start.entry = text(entry);
    start.layout.reset();
    start.plainPaper = true;
    info.setPaperSize(CCDPaperFormat::paperSizeBySizeType(paperSize));
}

// Burns the disc's element with the LightScribe or Labelflash side.
void burn(CCDPrintViewController* c, CCDDocument* document, int code)
{
    // Any code other than LightScribe's is taken for Labelflash, so callers must filter the codes
    // first, as sheetDidEnd does.
    const bool lightScribe = code == CCDPrintViewController::codeLightScribe;
    const int index = lightScribe ? c->lightScribeImageIndex() : c->labelFlashImageIndex();
    if (index == -1 || !document)
        return;
    const NSRect rect = lightScribe ? c->lightScribeImageRect() : c->labelFlashImageRect();
    const auto bitmap = document->BMPDataForComponents(nullptr, index, 0.0f, false, kBurnResolution, rect);
    if (!bitmap)
        return;
    if (lightScribe)
        PrintSheetDevices::lightScribe().burn(c->lightScribeOptions(), *bitmap);
    else
        PrintSheetDevices::labelFlash().burn(*bitmap);
}

} // namespace

void PrintFlow::install(Shell s)
{
    shell() = std::move(s);
    SystemPrinters::install();
    CCDDocument::setPrintFlowHook([](CCDDocument& document) {
        // The window is looked up at each print, not at install. Without a callback it is null and
        // the sheet opens without a parent.
        QWidget* window = shell().windowOfDocument ? shell().windowOfDocument(&document) : nullptr;
        printShowingPrintPanel(document, window);
    });
    CCDDocument::setDefaultPrintHook(&PrintFlow::printCurrentDocumentWithDefaults);
    CCDDocument::setPageSetUpHook([](CCDPrintInfo& info, const CCDPaperFormat* format) {
        EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(info, format, QString(), {}, false);
    });
}

bool PrintFlow::printCurrentDocumentWithDefaults(CCDDocument& document, bool showPanels)
{
    // The preparation comes before the print info is read for the sheet and the printer, since
    // both must see what it sets up. The shared pointer keeps the tray alive while the sheet,
    // given only a raw pointer, is in use.
    const std::shared_ptr<CCDPaperFormat> tray = DiscPublisherPrint::prepare(document.printInfo());
    const CCDPrintInfo& info = document.printInfo();
    PrintedSheet sheet(nullptr, &document, info, tray.get(), false, false, DiscPublisherPrint::resolution,
        PrintedSheet::viewModePrint);
    QPrinter printer(QPrinter::HighResolution);
    PrintInfoPrinter::setUpPrinter(info, &printer);
    QWidget* window = shell().windowOfDocument ? shell().windowOfDocument(&document) : nullptr;
    if (showPanels && !runPrintDialog(&printer, window))
        return false;
    const bool printed = PrintInfoPrinter::printSheet(sheet, &printer);
    sheet.clearPV();
    if (!printed)
        qWarning().noquote() << QStringLiteral("'%1' could not be printed on '%2'")
                                    .arg(document.displayName(), printer.printerName());
    return printed;
}

void PrintFlow::setPrintDialogRunner(PrintDialogRunner runner)
{
    printDialogRunner() = std::move(runner);
}

CCDPrintViewController* PrintFlow::currentSheet()
{
    return openSheet();
}

PrintFlow::Start PrintFlow::chooseStart(CCDDocument& document)
{
    Start start;
    CCDPrintInfo& info = document.printInfo();
    // The three marks are taken from the user defaults at each start, replacing what the
    // document's print info held.
    for (const QString& key : { CCDPrintInfo::dottedMarkKey, CCDPrintInfo::cutLinesKey, CCDPrintInfo::mirrorImageKey })
        info.setValue(key, UserDefaults::boolForKey(key));
    CFTCDDocument* element = document.ftDocument();
    const int type = element ? int(element->getDocumentType()) : dtMireltorDisc;
    if (type == dtCustomElement) {
        plainStart(start, info, R::usPlainEntry, R::usLetterPaperSize);
        return start;
    }
    const QString preferred = document.ftDocumentController()
        ? document.ftDocumentController()->getPreferredPaperID().getData()
        : QString();
    const QString layoutName = element ? element->getLayoutID().getData() : QString();
    // The preferred paper counts only for an element without a layout of its own. The plain
    // entries are compared as translated text, so one saved in a language with other wording does
    // not match and goes on to the lookup below.
    if (!preferred.isEmpty() && layoutName.isEmpty()) {
        if (preferred == text(R::usPlainEntry)) {
            plainStart(start, info, R::usPlainEntry, R::usLetterPaperSize);
            return start;
        }
        if (preferred == text(R::a4PlainEntry)) {
            plainStart(start, info, R::a4PlainEntry, R::a4PaperSize);
            return start;
        }
    }
    QStringList otherIds;
    for (int i = 0; i < document.designElementsCount(); ++i)
        if (CFTCDDocument* e = document.designByIndex(i); e && !e->getLayoutID().getData().isEmpty())
            otherIds << e->getLayoutID().getData();
    int m = UserDefaults::integerForKey(PrintSettings::mediaTypeKey);
    QString paperId = layoutName;
    int designType = type;
    // A stored medium of 2 or 3 leads here even for an ordinary element. With a LightScribe device
    // present, a stored 2 and an element that is neither a disc surface nor dtMireltorDisc, the
    // medium becomes 0, is stored, and the paper id stays the element's layout. With
    // dtMireltorDisc the 2 is kept. Labelflash is asked about only when no LightScribe device is
    // present.
    if (isDiscSurfaceType(type) || m == 2 || m == 3) {
        if (PrintSheetDevices::isLightScribeDevicePresent()) {
            if (type == dtLightScribeFull)
                paperId = text(R::lightScribeFullEntry);
            else if (type == dtLightScribeContent)
                paperId = text(R::lightScribeContentEntry);
            else if (type == dtLightScribeTitle)
                paperId = text(R::lightScribeTitleEntry);
            else if (type != dtMireltorDisc) {
                m = 0;
                storeMediaType(m);
            }
        } else if (PrintSheetDevices::isLabelFlashDevicePresent(type)) {
            if (type == dtLabelFlashFull)
                paperId = text(R::labelFlashFullEntry);
            else if (type == dtDiscT2)
                paperId = text(R::discT2Entry);
            else if (type != dtMireltorDisc) {
                m = 0;
                storeMediaType(m);
            }
        } else {
            // No burning device: a disc-surface element is looked up as an ordinary disc without a
            // layout id. For dtLightScribeTitle the lookup gets dtMireltorDisc, an empty id and
            // medium 0.
            if (isDiscSurfaceType(type)) {
                designType = dtMireltorDisc;
                paperId.clear();
            }
            m = 0;
            storeMediaType(m);
        }
    }
    const auto summary = CAEnvironment::paperFormatWithDesignElementType(designType, paperId, otherIds, preferred, m);
    std::shared_ptr<CCDPaperFormat> layout = summary ? layoutOf(*summary) : nullptr;
    if (!layout) {
        plainStart(start, info, R::usPlainEntry, R::usLetterPaperSize);
        return start;
    }
    start.entry = layout->idString();
    start.layout = layout;
    start.plainPaper = false;
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    panel->setCurrentFormat(layout->idString(), designType, element, false);
    panel->getSelectedFormatAndAddItToRecent();
    // A paper size already in the print info is kept. The layout's size replaces it when either
    // side is 0, as in 612 by 0, and for the Primera tray maker whatever was there.
    const NSSize size = info.paperSize();
    if (layout->manufacturer() == kPrimeraTrayMaker || size.width == 0 || size.height == 0)
        info.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(layout.get()));
    else if (R::isTattooLayout(layout->idString()))
        info.setValue(CCDPrintInfo::mirrorImageKey, true);
    return start;
}

CCDPrintViewController* PrintFlow::printShowingPrintPanel(CCDDocument& document, QWidget* window)
{
    if (openSheet())
        return nullptr;
    const Start start = chooseStart(document);
    auto* controller
        = new CCDPrintViewController(&document, &document.printInfo(), start.layout.get(), start.plainPaper);
    if (shell().endEditingEverywhere)
        shell().endEditingEverywhere();
    controller->awakeFromNib();
    controller->selectPaperPopupItemWithTitle(start.entry);
    QDialog* sheet = controller->window();
    sheet->setWindowTitle(document.displayName());
    if (window) {
        sheet->setParent(window, sheet->windowFlags() | Qt::Sheet);
        sheet->setWindowModality(Qt::WindowModal);
    } else {
        sheet->setWindowModality(Qt::ApplicationModal);
    }
    openSheet() = controller;
    // The controller is the context of both the connection and the queued call, so neither runs
    // once it has been deleted.
    QObject::connect(sheet, &QDialog::finished, controller, [controller](int code) {
        // The handler may delete the sheet: run it after the signal.
        QMetaObject::invokeMethod(controller, [controller, code] { sheetDidEnd(controller, code); }, Qt::QueuedConnection);
    });
    // Returns at once, with the sheet still open; the result arrives later through the finished
    // signal.
    sheet->open();
    controller->windowDidBecomeKey();
    return controller;
}

void PrintFlow::sheetDidEnd(CCDPrintViewController* c, int code)
{
    if (!c)
        return;
    // Ending some other controller leaves the record of the open sheet alone. The record is
    // cleared before any printing, so it no longer names this sheet while the print dialog runs.
    if (openSheet() == c)
        openSheet() = nullptr;
    CCDDocument* document = nullptr;
    if (CCDPrintingView* view = c->printView()) {
        document = view->sheet().document();
        CCDPrintInfo* q = c->printInfo();
        // Margins and centring are cleared before the copy is taken, so the copy used for printing
        // starts without them too. The Epson tray settings are then applied to the copy.
        q->setMargins({});
        q->setHorizontallyCentered(false);
        q->setVerticallyCentered(false);
        CCDPrintInfo printInfo = *q;
        if (code != 0 && c->isDirectCDPrinting())
            EpsonDirectPrinting::setEpsonDirectPrintingSettings(printInfo, c->paperFormat());
        // Stored on cancel as well; chooseStart reads it back for an element without a layout.
        if (document && document->ftDocumentController())
            document->ftDocumentController()->setPreferredPaperID(CDDString(c->paperFormatID()));
        if (code == CCDPrintViewController::codePrint) {
            PrintedSheet& sheet = view->sheet();
            // The sheet shown in the preview is the one printed. The mode and the print info
            // change first, then the image list is emptied and the elements are processed again
            // under the print settings.
            view->setPrintViewMode(PrintedSheet::viewModePrint);
            sheet.setPrintInfo(printInfo);
            sheet.clearImageList();
            sheet.processDesignElementsMap();
            QPrinter printer(QPrinter::HighResolution);
            PrintInfoPrinter::setUpPrinter(printInfo, &printer);
            // Cancelling here prints nothing, but the clean-up below still runs.
            if (runPrintDialog(&printer, c->window()->parentWidget()))
                PrintInfoPrinter::printSheet(sheet, &printer);
        } else if (code == CCDPrintViewController::codeLightScribe || code == CCDPrintViewController::codeLabelFlash) {
            burn(c, document, code);
        }
    }
    // Reached on cancel and without a view too. The deletion is deferred because this call may
    // come from a function queued on the controller itself.
    c->clearPVC();
    c->deleteLater();
}
