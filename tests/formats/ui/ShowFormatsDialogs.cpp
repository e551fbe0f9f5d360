// Shows one of the formats dialogs window-modal over a plain window on a
// real display, for the virtual-display test: "custom" (the custom element
// dialog) or "preset" (the preset name sheet). Writes where its controls
// lie (global coordinates of their centres, and the preview's rectangle)
// into <folder>/widgets.txt once the dialog is up (the rectangle's fields
// into fields.txt once they show), and what the dialog ended with into
// <folder>/result.txt.
#include "formats/CCDCustomElementList.h"
#include "formats/ui/CCDCustomElementController.h"
#include "formats/ui/CCDCustomElementEditor.h"
#include "formats/ui/CCDPresetDialog.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QTimer>

namespace {

QString centre(const char* name, const QWidget* widget)
{
    const QPoint p = widget->mapToGlobal(widget->rect().center());
    return QStringLiteral("%1 %2 %3\n").arg(QLatin1String(name)).arg(p.x()).arg(p.y());
}

void write(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString which = args.at(1);
    const QString folder = args.at(2);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaline dialogs"));
    window.resize(900, 700);
    window.move(20, 20);
    window.show();

    if (which == QLatin1String("custom")) {
        CCDCustomElementController* c = CCDCustomElementController::sharedCustomElementController();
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
            if (on)
                QTimer::singleShot(500, [&] { write(folder + QStringLiteral("/fields.txt"), centre("width", c->fieldWidth())); });
        });
        const int code = c->runOnWindow(&window);
        const auto element = CCDCustomElementList::getShared()->elementAtIndex(0);
        write(folder + QStringLiteral("/result.txt"),
            QStringLiteral("code %1\nrectangular %2\nwidth %3\n")
                .arg(code)
                .arg(element && element->isRectangular() ? 1 : 0)
                .arg(element ? element->width() : 0.0, 0, 'f', 3));
        return 0;
    }
    CCDPresetDialog* dialog = CCDPresetDialog::sharedPresetDialog();
    dialog->setDialogType(0, QStringLiteral("Custom 1"), 4);
    QTimer::singleShot(1500, [&] {
        write(folder + QStringLiteral("/widgets.txt"), centre("name", dialog->nameField()) + centre("ok", dialog->okButton()));
    });
    const int code = dialog->runOnWindow(&window);
    write(folder + QStringLiteral("/result.txt"), QStringLiteral("code %1\nname %2\n").arg(code).arg(dialog->nameString()));
    return 0;
}
