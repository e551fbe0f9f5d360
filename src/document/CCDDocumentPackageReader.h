#pragma once

#include "kernel/foundation/ArchiveValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

// Reads what a document package (or a flat document file) holds: the
// document archive, the previews, and the picture and live-link files its
// archive names. Every file goes through one set of checks before a byte
// of it is read:
// - a name of the package is one path component, and the file it names,
//   links followed, lies inside the package;
// - only a plain file is opened (no pipe, device or socket), and it is
//   opened in a way that never waits (a pipe swapped in after the check is
//   refused, not waited on);
// - the file is no larger than the cap of its kind;
// - the archive is UTF-8 text of a property list, read by the bounded
//   parser; one that does not begin as one is refused after its first
//   bytes.
// What is refused is left out (pictures, previews) or refuses the whole
// document, always with a log line.
class CCDDocumentPackageReader {
public:
    static const QString threadFileName; // "doc.thread"
    static const QString previewFolderName; // "Preview"

    // The package folder or flat file at the path.
    explicit CCDDocumentPackageReader(const QString& path);

    QString path() const { return mPath; }
    // The path is a folder.
    bool isPackage() const { return mIsPackage; }

    // The stored document archive: "doc.thread" of a package, else the
    // flat file. Null when it cannot be read or is damaged, with the reason
    // (a sentence for the user) and the log line
    // "Document '<path>' is not read: <reason>".
    ArchiveDictionaryRef readDocumentRoot(QString* reason = nullptr) const;
    // The archive from stored bytes: null unless they are UTF-8 text of a
    // property list whose root is a dictionary.
    static ArchiveDictionaryRef documentRootFromData(const QByteArray& data);

    // The preview of that name in the package's "Preview" folder; a null
    // image when there is none, and with a log line when the file is
    // refused.
    QImage readPreview(const QString& name) const;

    // Picture, mask and live-link references of the archive that name no
    // plain file inside the package (or one too large) are dropped, each
    // with a log line, so that whoever reads the archive afterwards only
    // opens files that passed the checks. Nothing for a flat file.
    void checkPictureReferences(const ArchiveDictionaryRef& root) const;

    // How a file of the package fared.
    enum class FileCheck { Ok, Missing, Outside, NotPlainFile, TooLarge, Unreadable, WrongContent };
    // Says whether the first bytes read of a file (a few kilobytes, or the
    // whole of a shorter file) may begin a file of its kind.
    using HeadCheck = bool (*)(QByteArrayView head);
    // Checks the file `name` in the package (in its subfolder when one is
    // given) and, with `contents`, reads it: at most `cap` bytes. With a
    // head check, a file whose first bytes fail it is refused (WrongContent)
    // before the rest is read.
    FileCheck readPackageFile(const QString& subfolder, const QString& name, qint64 cap, QByteArray* contents,
        HeadCheck headCheck = nullptr) const;
    // The bytes may begin the text of an XML property list: after a UTF-8
    // byte-order mark and blanks, its declaration, doctype, root or a
    // comment (or the beginning of one, when the bytes end first).
    static bool beginsAsPropertyList(QByteArrayView head);

private:
    QString mPath;
    bool mIsPackage = false;
    QString mCanonicalPackage; // the package folder, links resolved
};
