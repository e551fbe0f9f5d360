// The new-document assistant: a run over a library of 200 templates until
// the chosen template's preview has drawn, and the project made from a
// template of ten design elements filled from 400 imported records.
#include "app/CCDAssistantWindow.h"
#include "document/CCDDocument.h"
#include "document/TemplateLibrary.h"
#include "import/DataHolderFill.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocumentController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// A folder of the run's own for the shared and the user's content library.
QTemporaryDir& runFolder()
{
    static QTemporaryDir folder;
    static const bool placed = [] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), folder.filePath(QStringLiteral("library")));
        return true;
    }();
    (void)placed;
    return folder;
}

// A merge text of the track list on the element.
void addTrackList(CFTCDDocument* element, int)
{
    addMergeText(element, QRectF(40, 40, 300, 300), QStringLiteral("Tracks"), QStringLiteral("#SA\t-\t#SN"),
        QStringLiteral("\n"));
}

void BM_AssistantOn200TemplatesToFirstPreview(benchmark::State& state)
{
    const QString templates = templateLibraryFolder(runFolder().filePath(QStringLiteral("library")));
    const char* categories[] = { "Music", "Photos", "Files&Data", "DVD", "General" };
    if (!QFileInfo::exists(templates))
        for (int i = 0; i < 200; ++i) {
            const QString file = QStringLiteral("%1/%2/Template %3.tldoc")
                                     .arg(templates, QLatin1String(categories[i % 5]))
                                     .arg(i, 3, 10, QLatin1Char('0'));
            if (!writeTemplate(file, { 3, 4 }, addTrackList)) {
                state.SkipWithError("the templates cannot be written");
                return;
            }
        }
    for (auto _ : state) {
        // A window of its own each time: the library is listed, the first
        // template read and its preview drawn once the run is up.
        CCDAssistantWindow window(QString{});
        QTimer::singleShot(0, &window, [&window] {
            benchmark::DoNotOptimize(window.grab());
            window.stopModalWithCode(0);
        });
        benchmark::DoNotOptimize(window.runModal(QString{}, QString{}));
    }
}
BENCHMARK(BM_AssistantOn200TemplatesToFirstPreview)->Unit(benchmark::kMillisecond);

void BM_FillTenElementTemplateFrom400Records(benchmark::State& state)
{
    const QString file = runFolder().filePath(QStringLiteral("Ten elements.tldoc"));
    if (!writeTemplate(file, QList<int>(10, 3), addTrackList)) {
        state.SkipWithError("the template cannot be written");
        return;
    }
    QVariantList records;
    for (int i = 0; i < 400; ++i)
        records.append(QVariantMap { { QStringLiteral("Name"), QStringLiteral("Song %1").arg(i) },
            { QStringLiteral("Artist"), QStringLiteral("Artist %1").arg(i % 17) } });
    for (auto _ : state) {
        // What Finish in the import step does: the project read from the
        // template, then its merge texts filled.
        QString error;
        std::unique_ptr<CFTCDDocumentController> project = CCDDocument::readFTDocumentController(file, &error);
        if (!project) {
            state.SkipWithError("the template cannot be read");
            return;
        }
        DataHolderFill::fillDocumentControllerWithData(project.get(), records);
        benchmark::DoNotOptimize(project.get());
    }
}
BENCHMARK(BM_FillTenElementTemplateFrom400Records)->Unit(benchmark::kMillisecond);

} // namespace
