#include "app/WidgetPrompter.h"

#include "app/DocumentFileDialog.h"

#include <QApplication>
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
    DocumentFileDialog dialog(
        QApplication::activeWindow(), DocumentFileDialog::Purpose::Save, title, folder, proposedName);
    return dialog.choose().value(0);
}

QStringList WidgetPrompter::openPaths(const QString& title, const QString& folder)
{
    DocumentFileDialog dialog(QApplication::activeWindow(), DocumentFileDialog::Purpose::Open, title, folder);
    return dialog.choose();
}
