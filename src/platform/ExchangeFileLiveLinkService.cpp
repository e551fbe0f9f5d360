// The Linux live-link service: an allowed editor started on exchange files.
#include "platform/ExchangeFileLiveLinkService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kPictureFile = QStringLiteral("item-picture");
const QString kDataFile = QStringLiteral("item-data.plist");
// Larger exchange files are not read back.
constexpr qint64 kMaximumExchangeFile = qint64(256) * 1024 * 1024;

// QSaveFile writes to a temporary file and puts it in place on commit. A failed write makes commit
// answer false, so the result of write needs no check of its own.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// A file that cannot be opened, one over the limit and one without content all come back as an
// empty array.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumExchangeFile)
        return {};
    return file.readAll();
}

// Ties one exchange folder to one open item. The folder is removed with the link, so the files
// exist only as long as somebody holds it.
class ExchangeLink : public LiveLink {
public:
    ExchangeLink(LiveLinkDelegate* delegate, std::unique_ptr<QTemporaryDir> folder)
        : mDelegate(delegate)
        , mFolder(std::move(folder))
    {
    }
    // Destroying a link without close() ends the watching but does not tell the delegate.
    ~ExchangeLink() override { mWatcher.reset(); }

    QString picturePath() const { return mFolder->filePath(kPictureFile); }
    QString dataPath() const { return mFolder->filePath(kDataFile); }

    void watch()
    {
        // Both paths must exist by now, since the watcher cannot add a missing file; the picture
        // is therefore written before watch() is called.
        mWatcher = std::make_unique<QFileSystemWatcher>(QStringList { mFolder->path(), picturePath() });
        auto changed = [this](const QString&) { pictureChanged(); };
        QObject::connect(mWatcher.get(), &QFileSystemWatcher::fileChanged, mWatcher.get(), changed);
        // An editor that writes beside the file and renames it changes the folder.
        QObject::connect(mWatcher.get(), &QFileSystemWatcher::directoryChanged, mWatcher.get(), changed);
        // The starting time and size are the baseline that keeps the program's own first write
        // from counting as an edit.
        mStamp = QFileInfo(picturePath()).lastModified();
        mSize = QFileInfo(picturePath()).size();
    }

    void close() override
    {
        if (mClosed)
            return;
        // Set before the delegate is called, so a close() made from within that call returns at
        // once.
        mClosed = true;
        mWatcher.reset();
        if (mDelegate)
            mDelegate->liveLinkDidClose(this);
    }

private:
    void pictureChanged()
    {
        if (mClosed)
            return;
        const QFileInfo info(picturePath());
        // One save can raise both the file and the folder signal. If a picture grows from 1000 to
        // 1200 bytes, the first signal records 1200 and the new time, and the second finds both
        // equal and stops. A file missing in the middle of a rename is left for the next signal.
        if (!info.exists() || (info.lastModified() == mStamp && info.size() == mSize))
            return;
        mStamp = info.lastModified();
        mSize = info.size();
        // The watcher drops a file that was removed or replaced by a rename, so the new file at
        // the same path has to be added again.
        if (!mWatcher->files().contains(picturePath()))
            mWatcher->addPath(picturePath());
        const QByteArray image = readFile(picturePath());
        if (image.isEmpty() || !mDelegate)
            return;
        // Only the picture's time and size are compared, so a change to the data file alone is not
        // reported. The data is read at this moment, so an editor has to write it before the
        // picture.
        mDelegate->liveLinkDidReceiveEdit(this, image, readFile(dataPath()), itemKey());
    }

    // A plain pointer, not owned: the delegate must stay alive until the link is closed or
    // destroyed.
    LiveLinkDelegate* mDelegate;
    std::unique_ptr<QTemporaryDir> mFolder;
    std::unique_ptr<QFileSystemWatcher> mWatcher;
    QDateTime mStamp;
    qint64 mSize = -1;
    bool mClosed = false;
};

} // namespace

ExchangeFileLiveLinkService::ExchangeFileLiveLinkService(QString folder)
    : mFolder(std::move(folder))
{
}

QString ExchangeFileLiveLinkService::editorProgram(const QString& bundleIdentifier)
{
    if (bundleIdentifier.isEmpty())
        return {};
    QSettings settings(QStringLiteral("Quorvane Software"), QStringLiteral("Tessaline"));
    const QString program = settings.value(QString::fromLatin1(editorsKey)).toMap().value(bundleIdentifier).toString();
    const QFileInfo info(program);
    // Requiring an absolute path keeps the search path and the current directory from deciding
    // which program starts.
    if (program.isEmpty() || !info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return {};
    return program;
}

bool ExchangeFileLiveLinkService::isEditorAvailable(const QString& bundleIdentifier) const
{
    return !editorProgram(bundleIdentifier).isEmpty();
}

std::shared_ptr<LiveLink> ExchangeFileLiveLinkService::openItemForEditing(const QString& bundleIdentifier,
    const QByteArray& data, const QByteArray& image, const QString& sourceName, LiveLinkDelegate* delegate,
    const QString& itemKey)
{
    const QString program = editorProgram(bundleIdentifier);
    if (program.isEmpty()) {
        qWarning().noquote() << QStringLiteral("No editor is allowed for the live-link item of '%1'").arg(bundleIdentifier);
        return nullptr;
    }
    QString base = mFolder;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    auto folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("livelink-XXXXXX")));
    if (!folder->isValid()) {
        qWarning().noquote() << "The live-link exchange folder could not be made";
        return nullptr;
    }
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto link = std::make_shared<ExchangeLink>(delegate, std::move(folder));
    link->setItemKey(itemKey);
    // On a failure here or below, the link is the folder's sole owner, so returning null also
    // removes the folder and its files.
    if (!writeFile(link->picturePath(), image) || !writeFile(link->dataPath(), data)) {
        qWarning().noquote() << "The live-link exchange files could not be written";
        return nullptr;
    }
    // Watching begins before the editor starts, so even its first save is noticed.
    link->watch();
    const QStringList arguments { QStringLiteral("--source-name"), sourceName, QStringLiteral("--item-key"), itemKey,
        link->picturePath(), link->dataPath() };
    // The editor runs detached: its exit neither closes the link nor is reported here.
    if (!QProcess::startDetached(program, arguments)) {
        qWarning().noquote() << QStringLiteral("The live-link editor '%1' could not be started").arg(program);
        return nullptr;
    }
    return link;
}
