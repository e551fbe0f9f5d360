// The templates of a folder of the template library: every document (a
// "tldoc" package or flat file) at any depth whose name does not start
// with ".", sorted by file name without regard to case. A folder is listed
// at once for the library's own categories, or off the main thread for a
// folder the user picks, its templates arriving as they are found.
#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

class CCDTemplateLister : public QObject {
    Q_OBJECT
public:
    // No listing holds more templates; what lies beyond is left out and
    // the listing says it was cut short.
    static constexpr int maximumTemplates = 10000;

    // The order of the listings: the last path components compared without
    // regard to case.
    static bool sortByFileName(const QString& a, const QString& b);
    // The path names a template: its extension is "tldoc" (in any case) and
    // its name does not start with ".".
    static bool isTemplatePath(const QString& path);
    // The templates of the folder, sorted; empty for a folder that does not
    // exist or cannot be read. Templates are not looked for inside a
    // template package, nor below a folder reached through a symbolic link.
    // `truncated` tells whether templates were left out.
    static QStringList templatesInFolder(const QString& folder, bool* truncated = nullptr);

    explicit CCDTemplateLister(QObject* parent = nullptr);
    ~CCDTemplateLister() override;

    // Lists the folder off the main thread: `templatesFound` brings the
    // templates in batches (each sorted), then `finished`. A listing still
    // under way is stopped first; nothing of it arrives afterwards.
    void start(const QString& folder);
    // Stops the listing under way; nothing of it arrives afterwards.
    void cancel();
    bool isListing() const { return mListing; }

signals:
    void templatesFound(const QStringList& templates);
    void finished(bool truncated);

private:
    void deliver(quint64 generation, const QStringList& batch, bool done, bool truncated);

    std::thread mWorker;
    std::shared_ptr<std::atomic<bool>> mStop;
    quint64 mGeneration = 0;
    bool mListing = false;
};
