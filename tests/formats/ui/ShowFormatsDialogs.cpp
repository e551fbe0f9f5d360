// Shows one of the formats dialogs window-modal over a plain window on a
// real display, for the virtual-display test: "custom" (the custom element
// dialog), "preset" (the preset name sheet), "panel" (the paper selection
// panel), "editor" (the panel's custom layout editor, on a new layout
// holding one cover label) or "calibration" (the printer calibration dialog). Writes where its controls
// lie (global coordinates of their centres, and the preview's rectangle)
// into <folder>/widgets.txt once the dialog is up (the rectangle's fields
// into fields.txt once they show), and what the dialog ended with into
// <folder>/result.txt.
#include "formats/CCDCustomElementList.h"
#include "formats/ui/CCDCustomElementController.h"
#include "formats/ui/CCDCustomElementEditor.h"
#include "formats/ui/CCDPresetDialog.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperPreviewSheet.h"
#include "formats/ui/CCDCalibrationController.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "formats/ui/CCDCustomPaperView.h"
#include "formats/CCDLabelFormat.h"
#include "document/CCDPrintInfo.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

namespace {

// Opens one dialog over a plain window, chosen by the first program argument, and leaves text
// files in the folder given by the second. In each case a single-shot timer is queued first and
// then the dialog is run, which blocks; the timer fires inside the dialog's loop and writes widget
// positions while the dialog is on screen. Once the dialog has ended, its code and the resulting
// values go to result.txt. The small helpers turn widget coordinates into lines of a name followed
// by numbers. The process answers 0 however the dialog ended, so the outcome has to be read from
// the file.
QString centre(const char* name, const QWidget* widget)
{
    const QPoint p = widget->mapToGlobal(widget->rect().center());
    return QStringLiteral("%1 %2 %3\n").arg(QLatin1String(name)).arg(p.x()).arg(p.y());
}

// Replaces the whole file on each call, so everything for one file is joined into one text
// beforehand. If the file cannot be opened, nothing is written and the caller is not told.
void write(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

// The area is in the widget's own coordinates. Only its top left corner is mapped to the screen;
// width and height are passed on as they are.
QString rect(const char* name, const QWidget* widget, QRect area)
{
    const QPoint p = widget->mapToGlobal(area.topLeft());
    return QStringLiteral("%1 %2 %3 %4 %5\n").arg(QLatin1String(name)).arg(p.x()).arg(p.y()).arg(area.width()).arg(area.height());
}

// Serves both as the panel's current format and as the id looked up for the calibration sheet.
const QString kSheet = QStringLiteral("Avery 5931 CD/DVD Labels");

// The panel prepared for a letter sheet of discs and spines; the preview's
// spine, the search field and OK are named.
int showPanel(QWidget* window, const QString& folder)
{
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    // The panel is a shared object, so its modes are set before the run instead of being taken as
    // found.
    panel->setSelectable(true);
    panel->setAddElements(false);
    panel->setCurrentFormat(kSheet, 3, nullptr, true);
    // The delay leaves time for the dialog to appear and be laid out; positions mapped earlier
    // could still change. The captured locals stay valid because runOnWindow below keeps this
    // function on the stack.
    QTimer::singleShot(1500, [&] {
        CCDPaperPreview* preview = panel->paperView();
        const CCDPaperFormat* format = preview->paperFormat();
        const int spine = format->labelIndexWithType(8);
        // The scale that fits the sheet into the preview. The label rectangle has to be computed
        // with the same k, or the point would miss the drawn spine.
        const double k = CCDPaperPreviewSheet::scaleFor(*format, preview->contentsRect().size()).k;
        // Three steps lead to the screen: the label's centre within the scaled image, shifted by
        // where the image starts in the widget, then mapped to global coordinates.
        const QPoint at = preview->mapToGlobal(
            preview->imageOrigin() + CCDPaperPreviewSheet::labelRect(*format->labelAtIndex(spine), k).center().toPoint());
        // Taken from the Active group by name, so the value does not depend on whether the window
        // has the focus at this moment.
        const QColor selection = preview->palette().color(QPalette::Active, QPalette::Highlight);
        // The panel's replace button is the one reported under the name "ok".
        write(folder + QStringLiteral("/widgets.txt"),
            centre("search", panel->searchTextField()) + centre("ok", panel->replaceButton())
                + QStringLiteral("spine %1 %2\n").arg(at.x()).arg(at.y())
                + rect("preview", preview, QRect(preview->imageOrigin(), preview->image().size()))
                + rect("table", panel->predefinedTableView(), panel->predefinedTableView()->rect())
                + QStringLiteral("selection %1 %2 %3\n").arg(selection.red()).arg(selection.green()).arg(selection.blue()));
    });
    const int code = panel->runOnWindow(window);
    // Null when no format is selected; the spine line of the result then reads -1.
    const auto format = panel->getSelectedFormat();
    write(folder + QStringLiteral("/result.txt"),
        QStringLiteral("code %1\nrows %2\nlabel %3\nspine %4\n")
            .arg(code)
            .arg(panel->predefinedTableView()->rowCount())
            .arg(panel->selectedLabelIndex())
            .arg(format ? format->labelIndexWithType(8) : -1));
    return 0;
}

// The calibration dialog on the sheet with a red disc design and the
// stored offset (1, −0.5) of the printer "Office".
int showCalibration(QWidget* window, const QString& folder)
{
    // Replaces the list of system printers, so the run does not depend on those installed on the
    // machine.
    CCDCalibrationController::systemPrinterNames = [] { return QStringList { QStringLiteral("Office") }; };
    // Stored before the dialog is requested, so the offset for "Office" is in place when the
    // dialog is set up for that printer.
    UserDefaults::setObject(QStringLiteral("FTCalibrationDictionary"),
        QVariantMap { { QStringLiteral("Office"), QVariantMap { { QStringLiteral("x"), 1.0f }, { QStringLiteral("y"), -0.5f } } } });
    CFTCDDocument element;
    element.setDocumentType(documentType(3));
    element.setDocumentSize(333, 333);
    element.setOuterDiameter(333);
    element.setInnerDiameter(117);
    // Starts at -10 and uses 353 for a document of 333, so the red reaches past the edges and
    // leaves no unfilled rim.
    auto* box = new CFTBoxField(-10, -10, 353, 353, nullptr);
    const CDDColor red(QColor(Qt::red));
    box->SetFillColor(&red);
    box->SetFilled(true);
    box->SetStroked(false);
    element.AddObject(box, 0, false, false, 0, nullptr);
    const auto format = CCDPaperFormats::getShared()->paperFormatById(kSheet);
    CCDPrintInfo info;
    // The print info gets the size of the very sheet being calibrated, so page and format agree.
    info.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(format.get()));
    // The dialog receives plain pointers to the format and the element. Both are owned by this
    // function and must live until runOnWindow has returned.
    CCDCalibrationController* dialog = CCDCalibrationController::sharedCalibrationDialogWithPaperFormat(
        format.get(), 0, QStringLiteral("Office"), &element, info);
    QTimer::singleShot(1500, [&] {
        // The viewport is the visible part of the scroll area, so the rectangle covers what is on
        // screen and not the full extent of the scrolled page.
        QWidget* page = dialog->scrollView()->viewport();
        write(folder + QStringLiteral("/widgets.txt"),
            centre("horizontal", dialog->hPositionField()) + centre("ok", dialog->okButton())
                + rect("page", page, page->rect()));
    });
    const int code = dialog->runOnWindow(window);
    // Read after the run, so it shows the position as the dialog left it. Only x is reported.
    write(folder + QStringLiteral("/result.txt"),
        QStringLiteral("code %1\nx %2\n").arg(code).arg(dialog->topImagePosition().x()));
    return 0;
}

// The panel's Custom tab, Create..., a cover label put on the sheet: the
// label's centre, the sheet view's rectangle, the selection colour and OK
// are named; the result is the ending and where the label lies.
int showEditor(QWidget* window, const QString& folder)
{
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    panel->setSelectable(true);
    panel->setAddElements(false);
    panel->setCurrentFormat(kSheet, 3, nullptr, true);
    CCDCustomPaperFormatEditor* editor = panel->customPage()->editor();
    // Declared outside the timers because the first one fills it and the second one and the result
    // read it. Holding it shared keeps the layout alive after the editor is done with it.
    std::shared_ptr<CCDPaperFormat> layout;
    // Must fire before the timer at 2500 ms, which uses the layout without a check. The steps
    // depend on each other as well: the new layout has to exist before a label can be added to it.
    QTimer::singleShot(1000, [&] {
        panel->selectCustomTab();
        panel->customPage()->createFormat();
        editor->addLabelWithType(4, QString(), QPointF(200, 600));
        layout = editor->paperFormat();
    });
    // Leaves 1.5 seconds after the label was added for the editor to show and settle before
    // positions are read.
    QTimer::singleShot(2500, [&] {
        CCDCustomPaperView* view = editor->paperView();
        const auto& label = *layout->labelAtIndex(0);
        // Labels are measured from the bottom of a sheet 792 high, while the view counts from the
        // top, so y is flipped. A label at y 600 with height 100 has its centre at 792 - 600 - 50
        // = 142 from the top. The transform then applies the view's placement and zoom.
        const QPoint at = view->mapToGlobal(view->sheetToView()
                                                .map(QPointF(label.x() + label.width() / 2, 792 - label.y() - label.height() / 2))
                                                .toPoint());
        const QColor selection = view->palette().color(QPalette::Active, QPalette::Highlight);
        // "start" holds the label's place before any dragging, to be compared with x and y in
        // result.txt; "zoom" relates a distance on the screen to one on the sheet.
        write(folder + QStringLiteral("/widgets.txt"),
            centre("ok", editor->okButton()) + QStringLiteral("label %1 %2\n").arg(at.x()).arg(at.y())
                + rect("sheet", view, view->rect()) + QStringLiteral("zoom %1\n").arg(view->zoom())
                + QStringLiteral("start %1 %2\n").arg(label.x()).arg(label.y())
                + QStringLiteral("selection %1 %2 %3\n").arg(selection.red()).arg(selection.green()).arg(selection.blue()));
    });
    const int code = panel->runOnWindow(window);
    // Fetched after the panel has ended, so the count reflects what the run left stored.
    const auto stored = CCDPaperFormats::sharedCustomFormats();
    // Without a layout, as when the panel ended before the first timer fired, x and y are written
    // as 0.
    write(folder + QStringLiteral("/result.txt"),
        QStringLiteral("code %1\nstored %2\nx %3\ny %4\n")
            .arg(code)
            .arg(stored.size())
            .arg(layout ? layout->labelAtIndex(0)->x() : 0.0)
            .arg(layout ? layout->labelAtIndex(0)->y() : 0.0));
    return 0;
}

} // namespace

// Answers 2 when an argument is missing. Any first argument other than the four tested words, not
// just "preset", reaches the preset dialog at the end.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Both names are set before anything else is done, because Qt derives the places of settings
    // and application data from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    const QStringList args = app.arguments();
    // The list begins with the program's own name, so dialog and folder make three entries.
    if (args.size() < 3)
        return 2;
    const QString which = args.at(1);
    const QString folder = args.at(2);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaline dialogs"));
    window.resize(900, 700);
    // A fixed size and place keep the window in the same spot from run to run, as far as the
    // window manager follows the request.
    window.move(20, 20);
    window.show();

    if (which == QLatin1String("panel"))
        return showPanel(&window, folder);
    if (which == QLatin1String("editor"))
        return showEditor(&window, folder);
    if (which == QLatin1String("calibration"))
        return showCalibration(&window, folder);
    if (which == QLatin1String("custom")) {
        CCDCustomElementController* c = CCDCustomElementController::sharedCustomElementController();
        // Called before the timer and the run, so the shared controller starts from a fresh state
        // with a null name.
        c->prepareToRun(QString());
        QTimer::singleShot(1500, [&] {
            const QRect preview(c->preview()->mapToGlobal(QPoint(0, 0)), c->preview()->size());
            write(folder + QStringLiteral("/widgets.txt"),
                centre("rectangular", c->rectangularButton()) + centre("ok", c->okButton())
                    + QStringLiteral("preview %1 %2 %3 %4\n")
                          .arg(preview.x())
                          .arg(preview.y())
                          .arg(preview.width())
                          .arg(preview.height()));
        });
        // The rectangle's fields are laid out once their page shows.
        QObject::connect(c->rectangularButton(), &QRadioButton::toggled, [&](bool on) {
            // The signal also comes when the button is switched off. Only switching on shows the
            // fields, and they get half a second to be laid out.
            if (on)
                QTimer::singleShot(500, [&] { write(folder + QStringLiteral("/fields.txt"), centre("width", c->fieldWidth())); });
        });
        const int code = c->runOnWindow(&window);
        // Looked up only after the dialog has ended. If there is no element at index 0, the result
        // holds 0 for rectangular and 0.000 for the width.
        const auto element = CCDCustomElementList::getShared()->elementAtIndex(0);
        write(folder + QStringLiteral("/result.txt"),
            QStringLiteral("code %1\nrectangular %2\nwidth %3\n")
                .arg(code)
                .arg(element && element->isRectangular() ? 1 : 0)
                .arg(element ? element->width() : 0.0, 0, 'f', 3));
        return 0;
    }
    CCDPresetDialog* dialog = CCDPresetDialog::sharedPresetDialog();
    // "Custom 1" is the name the field starts with, and so the one reported if nothing is typed.
    dialog->setDialogType(0, QStringLiteral("Custom 1"), 4);
    QTimer::singleShot(1500, [&] {
        write(folder + QStringLiteral("/widgets.txt"), centre("name", dialog->nameField()) + centre("ok", dialog->okButton()));
    });
    const int code = dialog->runOnWindow(&window);
    write(folder + QStringLiteral("/result.txt"), QStringLiteral("code %1\nname %2\n").arg(code).arg(dialog->nameString()));
    return 0;
}
