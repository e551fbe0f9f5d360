#pragma once

#include <QFileDialog>
#include <QStringList>

// The Open and Save As panels of documents. A document package is a folder
// ending in ".tldoc" that the user sees as one item: Enter, the accept
// button or a double click on a package chooses it and never steps into
// it, choosing an existing document to save over asks before replacing
// it, and the panel never starts inside a package. Always the widget
// dialog (never the desktop's own), whose choices these rules can see.
class DocumentFileDialog : public QFileDialog {
    Q_OBJECT
public:
    enum class Purpose { Open, Save };

    // A panel on the folder (or the folder outside its outermost package);
    // a save panel proposes the file name.
    DocumentFileDialog(QWidget* parent, Purpose purpose, const QString& title, const QString& folder,
        const QString& proposedName = QString());

    // Runs the panel modally: the chosen paths (one for a save, a
    // save path always ending in ".tldoc"), empty when cancelled.
    QStringList choose();

    // True for a folder whose name ends in ".tldoc".
    static bool isPackage(const QString& path);
    // The folder itself, or the folder that holds its outermost package
    // when it lies in one.
    static QString folderOutsidePackages(const QString& folder);

    void accept() override;

private:
    // The paths the accept button stands for when they name a package (or
    // a save over an existing document); empty when the plain dialog
    // handles them (a folder to step into, a file of an open).
    QStringList documentChoice() const;
    // Takes the choice, asking first when a save replaces a document;
    // false when the user keeps the panel up.
    bool takeChoice(const QStringList& paths);
    // Stepping into a package (a double click, the path box): back to the
    // folder that holds it, then the package is chosen.
    void leavePackage(const QString& entered);

    Purpose mPurpose;
    QStringList mChosen;
};
