#include "app/WidgetPrompter.h"

#include "document/CCDDocument.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool isPackage(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.suffix().compare(CCDDocument::packageExtension, Qt::CaseInsensitive) == 0;
}

// Packages are folders: a file dialog would step into them. Stepping into
// one chooses it instead.
QStringList runDialog(QFileDialog& dialog)
{
    QStringList chosen;
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&](const QString& folder) {
        if (isPackage(folder)) {
            chosen = { folder };
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        }
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return chosen.isEmpty() ? dialog.selectedFiles() : chosen;
}

} // namespace

int WidgetPrompter::alert(const QString& title, const QString& message, const QStringList& buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::WindowModal);
    box.setText(title);
    box.setInformativeText(message);
    QList<QAbstractButton*> made;
    for (const QString& text : buttons)
        made << box.addButton(text, made.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (!made.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(made.first()));
    box.exec();
    return int(made.indexOf(box.clickedButton()));
}

QString WidgetPrompter::savePath(const QString& title, const QString& folder, const QString& proposedName)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder, QStringLiteral("Tessaline (*.tldoc)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedName);
    const QStringList chosen = runDialog(dialog);
    if (chosen.isEmpty())
        return {};
    const QString path = chosen.first();
    // The dialog asks before replacing a file, not a package folder.
    if (isPackage(path)) {
        const int answer
            = alert(QCoreApplication::translate("WidgetPrompter", "“%1” already exists. Do you want to replace it?")
                        .arg(QFileInfo(path).fileName()),
                QString(),
                { QCoreApplication::translate("WidgetPrompter", "Replace"),
                    QCoreApplication::translate("WidgetPrompter", "Cancel") });
        if (answer != 0)
            return {};
    }
    return path;
}

QStringList WidgetPrompter::openPaths(const QString& title, const QString& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder, QStringLiteral("Tessaline (*.tldoc)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return runDialog(dialog);
}
