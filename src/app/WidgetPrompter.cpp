#include "WidgetPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, QDir(folder).filePath(proposedName),
        QStringLiteral("Tessaline (*.tldoc)"));
}

QStringList WidgetPrompter::openPaths(const QString& title, const QString& folder)
{
    // Packages are folders: the dialog lets the user pick either.
    QFileDialog dialog(QApplication::activeWindow(), title, folder, QStringLiteral("Tessaline (*.tldoc)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}
