#pragma once

#include "kernel/foundation/CDDString.h"

#include <QString>
#include <QStringList>

#include <optional>

// How a record is looked up: 0 the whole line, any other value one column.
enum fieldsCount : int {
    fcWholeLine = 0,
    fcColumn = 1
};

// The data source of mail-merge file fields: a text file whose lines are
// records and whose fields are separated by a delimiter. The file is read
// once, into lines trimmed of whitespace at both ends (empty lines stay).
class CDDFile {
public:
    CDDFile() = default;

    // Stores the name, then reads the file. When it cannot be read, or
    // holds no line, the lines read before (if any) stay.
    void SetFile(const CDDString& name);
    const CDDString& GetFile() const { return mFileName; }

    // The text for a record (counted from 1; numbers beyond the end wrap
    // around), a mode and a column (counted from 1, a larger one gives the
    // last field) split at the delimiter (a space when it is empty), empty
    // fields dropped. Null without lines, without fields or for a column
    // below 1.
    QString GetStringFromFile(unsigned record, int mode, int column, const CDDString& delimiter) const;

    // The lines read; none until a file with at least one line was read.
    const std::optional<QStringList>& lines() const { return mLines; }

private:
    CDDString mFileName;
    std::optional<QStringList> mLines;
};
