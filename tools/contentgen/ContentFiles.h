#pragma once

// The files the content generator writes below one root folder. Every file
// is recorded as it is written, so that the library's list of files is
// exactly what the generator made; the first failure is kept and later
// writes are refused.

#include <QByteArray>
#include <QString>
#include <QStringList>

class CCDDocument;
class QImage;

class ContentFiles {
public:
    explicit ContentFiles(QString root);

    const QString& root() const { return mRoot; }
    // The absolute path of a path relative to the root; its folder is made.
    QString preparedPath(const QString& relative);

    // Each writes the file (or package) at the path relative to the root
    // and records it; false (with the reason kept) when it fails or an
    // earlier write failed.
    bool writeBytes(const QString& relative, const QByteArray& bytes);
    // The picture in the format ("PNG", "JPG") at the quality (-1: the
    // writer's default).
    bool writeImage(const QString& relative, const QImage& image, const char* format, int quality = -1);
    // A "tldoc" package: the document writer's files, every one recorded.
    bool writePackage(const QString& relative, CCDDocument& document);

    bool failed() const { return !mError.isEmpty(); }
    const QString& error() const { return mError; }
    // The recorded files, relative to the root, in the order written.
    const QStringList& written() const { return mWritten; }
    // Their sizes added up.
    qint64 byteCount() const { return mBytes; }

private:
    bool fail(const QString& reason);
    void record(const QString& relative);

    QString mRoot;
    QString mError;
    QStringList mWritten;
    qint64 mBytes = 0;
};
