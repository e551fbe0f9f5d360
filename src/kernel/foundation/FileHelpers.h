#pragma once

#include <QString>
#include <QVariantMap>

// Shared helpers on files and paths.

// The path with symbolic links resolved; the path itself when that fails
// (for example when nothing is there).
QString resolveSymLink(const QString& path);

// The colon-separated form of an absolute path: the name of the volume that
// holds the system, then the path with every "/" replaced by ":". Null for
// a path that does not begin with "/" or when the volume has no name.
QString ConvertPOSIXPath2HFS(const QString& path);

// Sort comparator of file extensions: 0 when equal ignoring case, else the
// order "hpi", "jpg", "pdf", any other after them: 1 when a comes after b,
// -1 otherwise (also for two extensions outside the list).
int compareFileExtensions(const QString& a, const QString& b, void* context);

// Sort comparator of catalog file descriptors ({"name", "hint"}): the
// extensions of the names, then the hints ignoring case.
int compareFileDescriptors(const QVariantMap& a, const QVariantMap& b, void* context);

// True when the name can stand as one path component inside a folder: not
// empty, no "/", not "." or "..", no NUL.
bool isSinglePathComponent(const QString& name);
