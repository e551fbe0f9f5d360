// The smart-field editor on a real display: a host window with the sheet
// run over it for a page-number field. Writes the screen position of the
// page table's fifth row to <folder>/row.txt once the sheet is up, and
// the sheet's return code and chosen format to <folder>/result.txt when it
// ends, then quits.
#include "kernel/model/CFTSmartField.h"
#include "kernel/text/ui/CSmartFieldEditor.h"
#include "kernel/text/ui/CSmartFieldEditorDelegate.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTimer>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

class Host : public CSmartFieldEditorDelegate {
public:
    explicit Host(QString folder)
        : mFolder(std::move(folder))
    {
    }
    void smartFieldEditorSheetDidEnd(CSmartFieldEditor* editor, int code, CFTSmartField*) override
    {
        writeFile(mFolder + QStringLiteral("/result.txt"),
            QStringLiteral("%1 %2\n").arg(code).arg(editor->dataFormat()).toUtf8());
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QString mFolder;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Localization::install();
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tessaline sheet host"));
    window.resize(640, 480);
    window.move(40, 40);
    window.show();

    CFTSmartField field(10, 10, nullptr, tcPageNumber);
    Host host(folder);
    CSmartFieldEditor& editor = CSmartFieldEditor::sharedSmartFieldEditor();
    editor.startSmartFieldEditor(&field, &window, &host, {});
    QTimer::singleShot(1500, &editor, [&editor, folder] {
        QTableWidget* table = editor.formatsTable(CSmartFieldEditor::PageTab);
        const QPoint centre = table->viewport()->mapToGlobal(table->visualRect(table->model()->index(4, 0)).center());
        writeFile(folder + QStringLiteral("/row.txt"), QStringLiteral("%1 %2\n").arg(centre.x()).arg(centre.y()).toUtf8());
    });
    return app.exec();
}
