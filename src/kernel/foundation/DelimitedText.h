#pragma once

#include <QString>
#include <QStringList>

// The fields of one line of delimited text. Only the delimiter's first
// character separates; separators inside double quotes do not count, and a
// field wholly enclosed in quotes loses them (doubled quotes inside are kept
// as they are). Empty fields stay; after a quote left open the rest of the
// line is the last field. A null or empty delimiter gives the line alone.
QStringList DivideString(const QString& line, const QString& delimiter);
