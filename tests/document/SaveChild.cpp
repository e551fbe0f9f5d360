// Saves a large project to the package named on the command line. With
// "--stall" it stops for good after the first files of the save are
// written, announcing "WRITING" on its output, so that a test can kill it
// in the middle of the save. With "--stop-between-renames" the save takes
// the two-rename path of file systems that cannot exchange two names and
// stops for good between the renames (the writer's test hook).
#include "AppTestProject.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageWriter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace {
void stall(int filesWritten)
{
    if (filesWritten == 3) {
        std::fputs("WRITING\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const int elements = args.at(2).toInt();
    if (args.contains(QStringLiteral("--stall")))
        CCDDocumentPackageWriter::setProgressHook(stall);
    if (args.contains(QStringLiteral("--stop-between-renames")))
        qputenv("TL_TEST_SAVE_FALLBACK", "stop-between-renames");
    auto document = makeProjectDocument(elements, 100);
    QString error;
    if (!document->writeToPath(args.at(1), false, &error)) {
        std::fputs(error.toUtf8().constData(), stderr);
        return 1;
    }
    return 0;
}
