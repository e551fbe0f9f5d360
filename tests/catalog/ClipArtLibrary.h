#pragma once

// The tests' clip-art content: category index files written by Python's
// plistlib (make-category-index.py), full-text indexes made by the swish-e
// program from documents given here, and the shipped library's script run
// over the fixture SVGs.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace ClipArtLibrary {

inline QString sourceDir()
{
    return qEnvironmentVariable("TL_SOURCE_DIR");
}

// Runs a program with arguments (and standard input); its exit code, the
// output in `output`.
inline int run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
    QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Category files (folders made), each path with its JSON tree, written by
// one run of the helper.
inline bool writeCategoryFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QByteArray json = "{";
    for (size_t i = 0; i < files.size(); ++i) {
        QDir().mkpath(QFileInfo(files[i].first).path());
        json += (i ? ", " : "") + QJsonDocument(QJsonArray { files[i].first }).toJson(QJsonDocument::Compact).mid(1).chopped(1)
            + ": " + files[i].second;
    }
    json += "}";
    return run(QStringLiteral("python3"),
               { QDir(sourceDir()).filePath(QStringLiteral("tests/catalog/make-category-index.py")) }, json)
        == 0;
}

inline bool writeCategoryFile(const QString& path, const QByteArray& json)
{
    return writeCategoryFiles({ { path, json } });
}

// The tree {"values": [{"name", "hint"}...]} of a category.
inline QByteArray categoryTree(const std::vector<std::pair<QString, QString>>& items)
{
    QJsonArray values;
    for (const auto& [name, hint] : items)
        values.append(QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("hint"), hint } });
    return QJsonDocument(QJsonObject { { QStringLiteral("values"), values } }).toJson(QJsonDocument::Compact);
}

// A full-text index at the path made by the swish-e program from
// (document path, text) pairs, both in Latin-1.
inline bool writeIndex(const QString& path, const std::vector<std::pair<QString, QString>>& documents, QByteArray* log = nullptr)
{
    QDir().mkpath(QFileInfo(path).path());
    QByteArray stream;
    for (const auto& [docPath, text] : documents) {
        const QByteArray body = text.toLatin1();
        stream += "Path-Name: " + docPath.toLatin1() + "\nContent-Length: " + QByteArray::number(body.size())
            + "\nDocument-Type: TXT*\n\n" + body;
    }
    return run(QStringLiteral("swish-e"), { QStringLiteral("-S"), QStringLiteral("prog"), QStringLiteral("-i"),
                                              QStringLiteral("stdin"), QStringLiteral("-f"), path },
               stream, log)
        == 0;
}

// The shipped library's script over the fixture SVGs into the folder.
inline int buildLibrary(const QString& output, QByteArray* log = nullptr)
{
    return run(QStringLiteral("python3"),
        { QDir(sourceDir()).filePath(QStringLiteral("scripts/build-clipart")), QStringLiteral("--source"),
            QDir(sourceDir()).filePath(QStringLiteral("tests/fixtures/clipart")), QStringLiteral("--output"), output,
            QStringLiteral("--jobs"), QStringLiteral("2") },
        {}, log);
}

} // namespace ClipArtLibrary
