/*
 * Reads a text file of limited size into trimmed lines and answers lookups of a whole line or one
 * column from them. SetFile passes the path through readText and splitLines, and replaces mLines
 * only when at least one line results. GetStringFromFile works from those lines alone, so changes
 * on disk show only after another SetFile. The stored name changes even when the read fails, so it
 * can differ from the file the lines came from.
 */
#include "kernel/foundation/CDDFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>

namespace {

// The largest file a file field reads.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// Whether the path names a regular file (after links) of at most the
// largest size. A FIFO, a device or a folder would block or never end.
bool isReadableRegularFile(const QString& path)
{
    std::error_code error;
    const std::filesystem::path p(QFile::encodeName(path).toStdString());
    if (!std::filesystem::is_regular_file(p, error) || error)
        return false;
    // The overloads with an error code report failure through it instead of throwing, so a file
    // that vanishes between the two checks just counts as unreadable.
    const std::uintmax_t size = std::filesystem::file_size(p, error);
    return !error && size <= std::uintmax_t(kMaxFileSize);
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029);
}

// The text in the encoding its byte-order mark names, else in the system's.
std::optional<QString> readText(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    if (!isReadableRegularFile(path)) {
        qWarning().noquote() << QStringLiteral("File field: '%1' is not a regular file of at most 16 MB; its lines are kept")
                                    .arg(QFileInfo(path).absoluteFilePath());
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file may have grown since it was looked at.
    const QByteArray data = file.read(kMaxFileSize + 1);
    // One byte more than the limit was asked for, so a file of exactly 16 MB passes and a longer
    // one is refused rather than cut short.
    if (file.error() != QFileDevice::NoError || data.size() > kMaxFileSize)
        return std::nullopt;
    // The decoder also drops the byte-order mark, so it does not end up in the first field.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
    QStringDecoder decoder(marked.value_or(QStringConverter::System));
    return QString(decoder.decode(data));
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // A line end that closes the text adds no further line: "a\n\nb\n" gives "a", "" and "b".
    while (start < n) {
        qsizetype end = start;
        while (end < n && !isLineEnd(text.at(end)))
            ++end;
        lines << text.mid(start, end - start).trimmed();
        // A carriage return followed by a line feed is one line end; without this step each such
        // pair would add an empty line.
        if (end < n && text.at(end) == QLatin1Char('\r') && end + 1 < n && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace

void CDDFile::SetFile(const CDDString& name)
{
    mFileName = name;
    const std::optional<QString> text = readText(name.getData());
    if (!text)
        return;
    const QStringList lines = splitLines(*text);
    if (!lines.isEmpty())
        mLines = lines;
}

QString CDDFile::GetStringFromFile(unsigned record, int mode, int column, const CDDString& delimiter) const
{
    if (!mLines || mLines->isEmpty())
        return {};
    const quint32 count = quint32(mLines->size());
    // The unsigned arithmetic keeps the index in range for any record: with 4 lines, record 5
    // gives 4 % 4 = 0, the first line, and record 0 wraps to 4294967295, whose remainder 3 is the
    // last line.
    const QString& line = mLines->at(qsizetype(quint32(record - 1u) % count));
    if (mode == fcWholeLine)
        return line;

    const QString separator = delimiter.getData().isEmpty() ? QStringLiteral(" ") : delimiter.getData();
    const QStringList fields = line.split(separator, Qt::SkipEmptyParts);
    if (fields.isEmpty() || column < 1)
        return {};
    // Dropped empty fields shift the later ones left: "a,,b" split at "," has two fields, so
    // column 2 gives "b", and so does column 5.
    return fields.at(std::min<qsizetype>(column, fields.size()) - 1);
}
