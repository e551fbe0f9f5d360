#pragma once

#include "kernel/foundation/ArchiveValue.h"

#include <QByteArray>
#include <QString>

// Writes a document to disk without ever destroying the previous file:
// everything goes into a new file or folder beside the target, is flushed
// to the disk, and only then takes the target's place (for a folder by an
// atomic exchange of the two names where the file system allows it). A
// failure leaves the target as it was and tells why.
class CCDDocumentPackageWriter {
public:
    // The package folder: "doc.thread", then every content entry
    // ({"data", "dataRef"[, "bundlePreviewPath"]}) as a file under its
    // "dataRef" name, inside "Preview" for entries with "bundlePreviewPath",
    // else at the top level unless an entry of that name is already there
    // (the first wins). A name that is no plain file name is left out with
    // a log line. The "Preview" folder is always there.
    static bool writePackage(
        const QString& target, const QByteArray& documentData, const ArchiveArrayRef& content, QString* error);
    static bool writeFlatFile(const QString& target, const QByteArray& data, QString* error);

    // A save writes into a hidden saving folder beside the target, named
    // after the target and marked with the process that owns it:
    // ".<target name>.saving-<pid>@<host>-XXXXXX". This is the name up to
    // the random part, for the given process of this host.
    static QString savingFolderPrefix(const QString& target, qint64 pid);
    // A save where the file system cannot exchange two names moves the
    // target aside first (the saving name + ".previous") and then the new
    // version into its place. A flat file that replaces a package is
    // written under a saving name as well.
    //
    // Tidies up after the saves of the target whose process ended in the
    // middle: when the target is missing and such a save had set its old
    // version aside, that version is put back first (the newest of several;
    // a log line). Then the saving folders and files those saves left go,
    // the set-aside versions among them once the target is in place. Only
    // those of this host whose owner is gone, never one of a running
    // process (nor one without a mark); a log line for each. Opening and
    // saving call it first.
    static void recoverFromInterruptedSaves(const QString& target);

    // Called after each file of a package has been written (tests use it
    // to stop a save half way).
    static void setProgressHook(void (*hook)(int filesWritten));
};
