#pragma once

#include "platform/Prompter.h"

// The prompter of the running application: alerts as message boxes, file
// panels as the document panels (`DocumentFileDialog`), all modal.
class WidgetPrompter : public Prompter {
public:
    int alert(const QString& title, const QString& message, const QStringList& buttons) override;
    QString savePath(const QString& title, const QString& folder, const QString& proposedName) override;
    QStringList openPaths(const QString& title, const QString& folder) override;
    // A folder panel, one folder, no files; its prompt is "Choose".
    QString folderPath(const QString& title, const QString& folder) override;
    // A plain save panel with a type per name filter; the name gets the
    // chosen type's extension when it has none of them.
    QString savePathOfType(const QString& title, const QString& folder, const QString& proposedBaseName,
        const QStringList& types, int* type) override;
    // A save panel with the accessory's view below the file list; the
    // name's extension follows the format chosen there.
    QString exportSavePath(const QString& title, const QString& folder, const QString& proposedBaseName,
        SavePanelAccessory& accessory) override;
};
