#pragma once

// The live-link service of Linux: allowed editors only, started with an
// argument list on two files of a private exchange folder, whose picture
// file is watched for the edits (see LiveLinkService.h).

#include "platform/LiveLinkService.h"

#include <QString>

class ExchangeFileLiveLinkService : public LiveLinkService {
public:
    // Exchange folders are made inside this folder (a private one of the
    // run: the caller's temporary folder).
    explicit ExchangeFileLiveLinkService(QString folder = QString());

    bool isEditorAvailable(const QString& bundleIdentifier) const override;
    // The editor is started as: program, "--source-name", name,
    // "--item-key", key, picture path, data path.
    std::shared_ptr<LiveLink> openItemForEditing(const QString& bundleIdentifier, const QByteArray& data,
        const QByteArray& image, const QString& sourceName, LiveLinkDelegate* delegate,
        const QString& itemKey) override;

    // The editor's program of the identifier in the setting; empty when
    // it names none, or names no executable file by an absolute path.
    static QString editorProgram(const QString& bundleIdentifier);

private:
    QString mFolder;
};
