/*
 * Finds the templates below a folder, either in one blocking call or on a worker thread that
 * reports in batches. Both ways share walkTemplates, which hands each template to a callback that
 * enforces the limit. The worker posts its batches to the lister's own thread, where deliver()
 * drops those of an outdated generation and emits the signals. cancel() ends a listing by raising
 * the generation, setting the stop flag and joining the worker; start() and the destructor both
 * rely on it.
 */
#include "document/CCDTemplateLister.h"

#include "document/CCDDocument.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// A batch goes to the main thread after this many templates or this long.
constexpr int kBatchSize = 200;
constexpr qint64 kBatchMilliseconds = 100;

// Walks the folder depth first; `found` gets every template and answers
// false to stop. Answers whether the walk was cut short by `found`.
bool walkTemplates(const QString& folder, const std::function<bool(const QString&)>& found,
    const std::atomic<bool>* stop = nullptr)
{
    // An explicit stack replaces recursion. A folder is read to its end before a subfolder is
    // entered, and the last one pushed goes first: with A then B found, B is walked before A.
    QStringList pending { folder };
    while (!pending.isEmpty()) {
        const QString current = pending.takeLast();
        QDirIterator entries(current, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            if (stop && stop->load())
                return true;
            const QString path = entries.next();
            const QFileInfo info = entries.fileInfo();
            // Tested before the folder check, so a package that is a directory is reported and not
            // entered.
            if (CCDTemplateLister::isTemplatePath(path)) {
                if (!found(path))
                    return true;
                continue;
            }
            // Skipping symbolic links also keeps a link to a parent folder from making the walk
            // endless.
            if (info.isDir() && !info.isSymLink())
                pending << path;
        }
    }
    return false;
}

} // namespace

bool CCDTemplateLister::sortByFileName(const QString& a, const QString& b)
{
    return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
}

bool CCDTemplateLister::isTemplatePath(const QString& path)
{
    const QFileInfo info(path);
    return !info.fileName().startsWith(QLatin1Char('.'))
        && info.suffix().compare(CCDDocument::packageExtension, Qt::CaseInsensitive) == 0;
}

QStringList CCDTemplateLister::templatesInFolder(const QString& folder, bool* truncated)
{
    QStringList templates;
    bool cut = false;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        cut = walkTemplates(folder, [&](const QString& path) {
            // Exactly 10000 templates do not count as cut short; only finding one more stops the
            // walk and sets the flag.
            if (templates.size() >= maximumTemplates)
                return false;
            templates << path;
            return true;
        });
    }
    std::stable_sort(templates.begin(), templates.end(), &CCDTemplateLister::sortByFileName);
    if (truncated)
        *truncated = cut;
    return templates;
}

CCDTemplateLister::CCDTemplateLister(QObject* parent)
    : QObject(parent)
{
}

CCDTemplateLister::~CCDTemplateLister()
{
    // A std::thread destroyed while joinable terminates the program, so the worker has to be
    // joined first.
    cancel();
}

void CCDTemplateLister::cancel()
{
    // Batches already queued carry the old number and are ignored by deliver().
    ++mGeneration;
    mListing = false;
    // Set before the join, which would otherwise wait for the whole walk to end.
    if (mStop)
        mStop->store(true);
    if (mWorker.joinable())
        mWorker.join();
    mStop.reset();
}

void CCDTemplateLister::start(const QString& folder)
{
    // Also needed because assigning to a joinable std::thread terminates the program.
    cancel();
    mListing = true;
    mStop = std::make_shared<std::atomic<bool>>(false);
    const quint64 generation = mGeneration;
    const std::shared_ptr<std::atomic<bool>> stop = mStop;
    // The lister outlives the worker: it joins it before it goes.
    CCDTemplateLister* lister = this;
    mWorker = std::thread([lister, folder, generation, stop] {
        QStringList batch;
        int count = 0;
        QElapsedTimer clock;
        clock.start();
        const auto send = [&](bool done, bool truncated) {
            std::stable_sort(batch.begin(), batch.end(), &CCDTemplateLister::sortByFileName);
            // The lambda holds its own copy of the batch, so clearing it below does not affect
            // what was posted.
            QMetaObject::invokeMethod(
                lister, [lister, generation, batch, done, truncated] { lister->deliver(generation, batch, done, truncated); },
                Qt::QueuedConnection);
            batch.clear();
            clock.restart();
        };
        bool cut = false;
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            cut = walkTemplates(
                folder,
                [&](const QString& path) {
                    if (count >= maximumTemplates)
                        return false;
                    batch << path;
                    ++count;
                    // The time is checked only when a template turns up, so a batch can wait
                    // longer than the limit in a sparse folder.
                    if (batch.size() >= kBatchSize || clock.elapsed() >= kBatchMilliseconds)
                        send(false, false);
                    return true;
                },
                stop.get());
        }
        if (stop->load())
            return;
        // Sent even with an empty batch, so a missing or empty folder still leads to finished().
        send(true, cut);
    });
}

void CCDTemplateLister::deliver(quint64 generation, const QStringList& batch, bool done, bool truncated)
{
    if (generation != mGeneration)
        return;
    // Cleared before the signals, so a slot called with the last batch already sees isListing() as
    // false.
    if (done)
        mListing = false;
    if (!batch.isEmpty())
        emit templatesFound(batch);
    if (done) {
        if (mWorker.joinable())
            mWorker.join();
        emit finished(truncated);
    }
}
