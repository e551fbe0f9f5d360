// The document panels: Open and Save As that treat a package as one item.
#include "app/DocumentFileDialog.h"

#include "document/CCDDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Makes a file dialog treat folders with the package extension as single documents. Accepting
// first asks documentChoice whether the selection is a document; if so takeChoice records it and
// closes the dialog, otherwise the stock behaviour runs. Entering a package by another route is
// caught through directoryEntered, which goes back out and takes the same path. choose then
// returns the recorded paths or, failing those, the dialog's own selection.
bool hasPackageExtension(const QString& path)
{
    return QFileInfo(path).suffix().compare(CCDDocument::packageExtension, Qt::CaseInsensitive) == 0;
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The outermost package among the path and the folders that hold it; empty
// when it lies in none.
QString outermostPackage(const QString& path)
{
    QString found;
    QString walk = cleanAbsolute(path);
    for (;;) {
        // Later hits overwrite earlier ones, so the highest folder wins: /a/x.tldoc/y.tldoc/z
        // gives /a/x.tldoc.
        if (DocumentFileDialog::isPackage(walk))
            found = walk;
        const QString up = QFileInfo(walk).absolutePath();
        // The root is its own parent, which ends the walk.
        if (up == walk || up.isEmpty())
            break;
        walk = up;
    }
    return found;
}

} // namespace

DocumentFileDialog::DocumentFileDialog(
    QWidget* parent, Purpose purpose, const QString& title, const QString& folder, const QString& proposedName)
    : QFileDialog(
        parent, title, folderOutsidePackages(folder), tr("Tessaline (*.%1)").arg(CCDDocument::packageExtension))
    , mPurpose(purpose)
{
    // The desktop's own dialog would step into packages unseen.
    setOption(QFileDialog::DontUseNativeDialog);
    if (purpose == Purpose::Save) {
        setAcceptMode(QFileDialog::AcceptSave);
        if (!proposedName.isEmpty())
            selectFile(proposedName);
    } else {
        setFileMode(QFileDialog::ExistingFiles);
    }
    connect(this, &QFileDialog::directoryEntered, this, &DocumentFileDialog::leavePackage);
}

bool DocumentFileDialog::isPackage(const QString& path)
{
    return hasPackageExtension(path) && QFileInfo(path).isDir();
}

QString DocumentFileDialog::folderOutsidePackages(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    const QString package = outermostPackage(folder);
    return package.isEmpty() ? folder : QFileInfo(package).absolutePath();
}

QStringList DocumentFileDialog::choose()
{
    // Drops the result of an earlier run, which would otherwise take precedence over a plain
    // accept.
    mChosen.clear();
    if (exec() != QDialog::Accepted)
        return {};
    return mChosen.isEmpty() ? selectedFiles() : mChosen;
}

void DocumentFileDialog::accept()
{
    const QStringList choice = documentChoice();
    if (choice.isEmpty())
        QFileDialog::accept();
    else
        takeChoice(choice);
}

QStringList DocumentFileDialog::documentChoice() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    if (mPurpose == Purpose::Save) {
        QString path = files.first();
        // An ordinary folder is left to the stock dialog, which steps into it.
        if (QFileInfo(path).isDir() && !isPackage(path))
            return {};
        // Only the last suffix counts: "Cover" becomes "Cover.tldoc" and "Cover.v2" becomes
        // "Cover.v2.tldoc".
        if (!hasPackageExtension(path))
            path += QLatin1Char('.') + CCDDocument::packageExtension;
        return { path };
    }
    bool package = false;
    // Packages and regular files may be mixed in one choice. A plain folder or a missing name
    // hands the whole selection back to the stock dialog, and so does a selection without a
    // package.
    for (const QString& file : files) {
        if (isPackage(file))
            package = true;
        else if (!QFileInfo(file).isFile())
            return {};
    }
    return package ? files : QStringList();
}

bool DocumentFileDialog::takeChoice(const QStringList& paths)
{
    const QFileInfo target(paths.value(0));
    if (mPurpose == Purpose::Save && target.exists()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
            tr("“%1” already exists. Do you want to replace it?").arg(target.fileName()), QMessageBox::NoButton, this);
        QPushButton* replace = box.addButton(tr("Replace"), QMessageBox::AcceptRole);
        // Cancel is the default, so pressing Enter by reflex does not replace the document.
        box.setDefaultButton(box.addButton(tr("Cancel"), QMessageBox::RejectRole));
        box.exec();
        if (box.clickedButton() != replace)
            return false;
    }
    mChosen = paths;
    // Calls the QDialog version on purpose: QFileDialog::accept would treat the package as a
    // folder and enter it.
    QDialog::accept();
    return true;
}

void DocumentFileDialog::leavePackage(const QString& entered)
{
    const QString package = outermostPackage(entered);
    if (package.isEmpty())
        return;
    // Moves out before asking, so if the user declines to replace, the panel already stands
    // outside the package with its name selected.
    setDirectory(QFileInfo(package).absolutePath());
    selectFile(QFileInfo(package).fileName());
    takeChoice({ package });
}
