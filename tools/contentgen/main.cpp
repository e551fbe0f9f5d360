// tl_contentgen: builds the shared content library's basic shapes, masks,
// predefined backgrounds, collages and templates with the program's own
// drawing. Run by the build (never installed), headless, with settings and
// temporary files of its own, so that nothing of the user's reaches it.
//
//   tl_contentgen --output FOLDER
//
// Ends with one line naming what was made, how many bytes and how long it
// took; exits with 1 (and a line saying why) when the library cannot be
// built, the previous library then being left as it was.
#include "ContentGenerator.h"
#include "DesignBuilder.h"
#include "MaskLibrary.h"
#include "BackgroundLibrary.h"
#include "CollageLibrary.h"
#include "TemplateLibrary.h"

#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTBoxField.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The fonts of the library's texts (fonts-dejavu-core).
const char* const kFontFiles[] = { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" };

// Settings, data, cache and run-time folders of the run's own.
void usePrivateFolders(const QTemporaryDir& home)
{
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
        const QString path = QDir(home.path()).filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, path.toLocal8Bit());
    }
}

bool installFonts()
{
    for (const char* file : kFontFiles)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return QFontDatabase::families().contains(DesignBuilder::fontFamily);
}

// The generator's own file: a rebuilt generator builds the library again.
QString ownStamp()
{
    QFile self(QCoreApplication::applicationFilePath());
    if (!self.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&self);
    return QString::fromLatin1(hash.result().toHex());
}

int usage()
{
    std::fprintf(stderr, "usage: tl_contentgen --output FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QString output;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--output") == 0 && i + 1 < argc)
            output = QString::fromLocal8Bit(argv[++i]);
        else
            return usage();
    }
    if (output.isEmpty())
        return usage();

    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "tl_contentgen: no private folder for the run\n");
        return 1;
    }
    usePrivateFolders(home);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    if (!installFonts()) {
        std::fprintf(stderr, "tl_contentgen: the font %s is missing (scripts/setup installs fonts-dejavu-core)\n",
            qPrintable(DesignBuilder::fontFamily));
        return 1;
    }
    // Packages, with their pictures as data.
    UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), false);
    UserDefaults::setObject(QStringLiteral("FTSaveAsTemplate"), false);

    const QString library = QDir(output).absolutePath();
    const ContentGenerator::Result result = ContentGenerator::generate(library, ownStamp());
    if (!result.ok) {
        std::fprintf(stderr, "tl_contentgen: %s\n", qPrintable(result.error));
        return 1;
    }
    if (result.upToDate) {
        std::printf("tl_contentgen: %s is up to date\n", qPrintable(library));
        return 0;
    }
    std::printf("tl_contentgen: %zu shapes, %lld masks, %lld backgrounds, %lld collages, %lld templates: "
                "%d files, %.1f MB in %.2f s into %s\n",
        basicShapeCatalogNames().size(), static_cast<long long>(MaskLibrary::maskNames().size()),
        static_cast<long long>(BackgroundLibrary::backgroundNames().size()),
        static_cast<long long>(CollageLibrary::collageNames().size()),
        static_cast<long long>(TemplateLibrary::templatePaths().size()), result.fileCount,
        double(result.byteCount) / (1024.0 * 1024.0), result.seconds, qPrintable(library));
    return 0;
}
