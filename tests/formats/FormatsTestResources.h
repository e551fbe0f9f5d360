#pragma once

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDPageSizeFormats.h"
#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/BundleResources.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// A private bundle-resource folder for one test: the format registries read
// the files written into it, and forget what they read when it goes.
class FormatsTestResources {
public:
    FormatsTestResources()
    {
        BundleResources::setRootOverride(mDir.path());
        forget();
    }

    ~FormatsTestResources()
    {
        BundleResources::setRootOverride({});
        forget();
    }

    // Writes resource `name`.xml with the given text.
    void write(const QString& name, const QByteArray& text) const
    {
        QFile file(mDir.filePath(name + QStringLiteral(".xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    // Writes resource `name`.xml as the declaration and a root holding `body`.
    void writeRoot(const QString& name, const QByteArray& body) const
    {
        write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n" + body + "\n</Root>\n");
    }

    QString path() const { return mDir.path(); }

    static void forget()
    {
        CCDDesignElementFormat::releaseDesignElementFormats();
        CCDPageSizeFormats::releaseSharedPageSizeFormats();
    }

private:
    QTemporaryDir mDir;
};

// Removes the user-settings file and the formats' preferences, before and
// after a test.
class CleanUserSettings {
public:
    CleanUserSettings() { clean(); }
    ~CleanUserSettings() { clean(); }

    static void clean()
    {
        QFile::remove(formatsUserSettingsPath());
        QSettings settings;
        settings.remove(QStringLiteral("FTCustomPaperFormats"));
        settings.remove(QStringLiteral("CustomDesignElementList"));
        settings.sync();
    }
};
