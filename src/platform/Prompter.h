#pragma once

#include <QString>
#include <QStringList>

// Every question the program asks the user goes through the shared
// prompter: the application installs one that shows dialogs, tests install
// one that answers from a script. Without one installed, the default
// answers every alert with its first button and every file panel with
// nothing (as a cancel), writing the question to the log.
class Prompter {
public:
    virtual ~Prompter();

    // An alert with a title, a message and its buttons, the default button
    // first; answers the index of the button chosen (-1 when closed
    // without one).
    virtual int alert(const QString& title, const QString& message, const QStringList& buttons) = 0;
    // A save panel opened on the folder with a proposed file name; the
    // chosen path, or empty when cancelled.
    virtual QString savePath(const QString& title, const QString& folder, const QString& proposedName) = 0;
    // A save panel offering file types, each a name with its extensions
    // ("PDF (*.pdf)"); the chosen path and, in `type`, the index of the type
    // chosen. The default asks savePath with the first type's extension and
    // takes the type from the chosen name's extension (the first type when
    // none matches).
    virtual QString savePathOfType(const QString& title, const QString& folder, const QString& proposedBaseName,
        const QStringList& types, int* type);
    // An open panel on the folder; the chosen paths, empty when cancelled.
    virtual QStringList openPaths(const QString& title, const QString& folder) = 0;
    // A panel that chooses one folder, opened on `folder`; the chosen
    // folder, or empty when cancelled. The default writes the question to
    // the log and answers as a cancel.
    virtual QString folderPath(const QString& title, const QString& folder);

    static Prompter& shared();
    // Null puts the default back; the caller keeps the prompter alive while
    // it is installed.
    static void setShared(Prompter* prompter);
};
