/*
 * Answers the program's questions with Qt dialogs over the active window, each call blocking until
 * the user is done. Document panels are left to DocumentFileDialog, while folders, typed saves and
 * exports set up a QFileDialog here, with Qt's own panel instead of the platform's. A cancelled
 * QFileDialog gives an empty path, which callers must take as "no". The export also lends the
 * accessory's view to the dialog for the length of the call and gives it back before returning.
 */
#include "app/WidgetPrompter.h"

#include "app/DocumentFileDialog.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

// The result is the index into buttons: with "Save" and "Cancel", a click on Cancel gives 1. With
// an empty list Qt adds its own OK button, which is not in made, so the answer is -1.
int WidgetPrompter::alert(const QString& title, const QString& message, const QStringList& buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::WindowModal);
    box.setText(title);
    box.setInformativeText(message);
    QList<QAbstractButton*> made;
    // The first button accepts and is the default for Return; the others reject. With two buttons
    // Escape therefore picks the second.
    for (const QString& text : buttons)
        made << box.addButton(text, made.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (!made.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(made.first()));
    box.exec();
    return int(made.indexOf(box.clickedButton()));
}

QString WidgetPrompter::savePath(const QString& title, const QString& folder, const QString& proposedName)
{
    DocumentFileDialog dialog(
        QApplication::activeWindow(), DocumentFileDialog::Purpose::Save, title, folder, proposedName);
    // value(0) turns an empty choice into an empty string instead of reading past the list.
    return dialog.choose().value(0);
}

QStringList WidgetPrompter::openPaths(const QString& title, const QString& folder)
{
    DocumentFileDialog dialog(QApplication::activeWindow(), DocumentFileDialog::Purpose::Open, title, folder);
    return dialog.choose();
}

QString WidgetPrompter::folderPath(const QString& title, const QString& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in the Directory mode set just above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, Localization::text("Choose"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString WidgetPrompter::savePathOfType(
    const QString& title, const QString& folder, const QString& proposedBaseName, const QStringList& types, int* type)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(types);
    dialog.selectFile(proposedBaseName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A filter not found in types gives -1, which is raised to 0, the first type. After a cancel
    // *type is not written, and type may be null.
    const int chosen = std::max(0, int(types.indexOf(dialog.selectedNameFilter())));
    if (type)
        *type = chosen;
    QString path = dialog.selectedFiles().first();
    // The extensions of the chosen filter, "PDF (*.pdf)" → "pdf".
    QStringList extensions;
    // "JPEG (*.jpg *.jpeg)" yields jpg and jpeg. A filter such as "All (*)" yields none, and the
    // name then stays as typed.
    const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    for (auto it = pattern.globalMatch(types.value(chosen)); it.hasNext();)
        extensions << it.next().captured(1);
    // Lower case, so that "photo.JPG" counts as jpg. A foreign extension is kept and the first of
    // the filter added: "photo.png" becomes "photo.png.jpg".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!extensions.isEmpty() && !extensions.contains(suffix))
        path += QLatin1Char('.') + extensions.first();
    return path;
}

QString WidgetPrompter::exportSavePath(
    const QString& title, const QString& folder, const QString& proposedBaseName, SavePanelAccessory& accessory)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder);
    // Needed for more than looks: a native panel would offer neither the layout that takes the
    // view nor the name field looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(accessory.requiredFileType());
    dialog.selectFile(proposedBaseName + QLatin1Char('.') + accessory.requiredFileType());
    // The view is only borrowed, so its parent is remembered for the way back. Without a view the
    // panel works as a plain save panel.
    auto* view = qobject_cast<QWidget*>(accessory.accessoryView());
    QWidget* oldParent = view ? view->parentWidget() : nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && view)
        grid->addWidget(view, grid->rowCount(), 0, 1, grid->columnCount());
    // The name typed keeps its stem and takes the new format's extension.
    accessory.fileTypeChanged = [&dialog, &accessory] {
        // Covers names typed later without an extension, while the text already in the field is
        // rewritten below. Only the last extension goes: "disc.v2.pdf" becomes "disc.v2.png" when
        // the format changes to png.
        dialog.setDefaultSuffix(accessory.requiredFileType());
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(name->text()).completeBaseName() + QLatin1Char('.') + accessory.requiredFileType());
    };
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The callback refers to the local dialog, so it must be cleared before this method returns.
    accessory.fileTypeChanged = nullptr;
    // The view belongs to its controller, not to the panel.
    if (view) {
        // Must happen before the dialog is destroyed, since Qt deletes a dialog's children with
        // it. This runs after a cancel too, which is why the check of chosen comes later.
        view->hide();
        view->setParent(oldParent);
    }
    if (!chosen)
        return {};
    return pathOfAccessoryType(dialog.selectedFiles().first(), accessory);
}
