#pragma once

// What the side-panel tests share: a content library and a user data
// folder of their own, a receiver of the commands the panel sends, and
// saved documents made by the document writer as gallery fixtures.

#include "document/CCDDocument.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "platform/CommandRouter.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>
#include <vector>

// Takes every command of its list and records it with its sender.
class CommandRecorder : public CommandResponder {
public:
    explicit CommandRecorder(QStringList commands)
        : mCommands(std::move(commands))
    {
        CommandRouter::shared().setResponder(CommandRouter::Slot::Window, this);
    }
    ~CommandRecorder() override { CommandRouter::shared().setResponder(CommandRouter::Slot::Window, nullptr); }
    bool takesCommand(const QString& id) const override { return mCommands.contains(id); }
    void performCommand(const QString& id, QObject* sender) override { sent.emplace_back(id, sender); }

    std::vector<std::pair<QString, QObject*>> sent;

private:
    QStringList mCommands;
};

struct GalleryFolders {
    GalleryFolders()
    {
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), shared.path());
    }
    ~GalleryFolders() { UserDefaults::removeObject(QStringLiteral("FTSharedContentLibraryPath")); }

    // A saved document at the path (folders made): one disc element
    // covered by a filled box of the colour.
    static QString document(const QString& path, const CDDColor& colour)
    {
        QDir().mkpath(QFileInfo(path).path());
        CCDDocument document;
        document.ftDocument()->setDocumentSize(120, 120);
        document.ftDocument()->setInnerDiameter(37);
        auto* box = new CFTBoxField(0, 0, 120, 120, nullptr);
        box->SetStroked(false);
        box->SetFilled(true);
        box->SetFillColor(&colour);
        document.ftDocument()->AddObject(box, 0, false, false, 0, nullptr);
        document.writeToPath(path, false, nullptr);
        return path;
    }
    static QString file(const QString& path, const QByteArray& content = "x")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    QTemporaryDir shared;
};
