// The program's plug-ins: Qt plugins taken only from the program's own
// plug-in folder, each checked for the interface it must offer before its
// object is used.
#pragma once

#include <QString>

#include <functional>

class QObject;

class PlugInFile {
public:
    // The plug-in file in the folder: the file the setting names when it is
    // set (a relative name is taken inside the folder), else `fileName` of
    // the folder when it exists; empty otherwise. A file that does not lie
    // inside the folder (symbolic links followed) or does not exist is
    // refused with a log line naming the plug-in as `what` ("image-filter
    // plug-in"): empty.
    static QString pathInFolder(
        const QString& plugInsFolder, const QString& setting, const QString& fileName, const QString& what);

    // The plug-in's root object when the file loads as a Qt plugin whose
    // metadata names the interface id `iid` and whose object `implements`
    // answers true for; null otherwise, with a log line. The plug-in loader
    // keeps the object for the run: the caller never deletes it.
    static QObject* rootObject(const QString& path, const char* iid, const QString& what,
        const std::function<bool(QObject*)>& implements);

    // The value under `key` of the plug-in's own metadata; empty without one.
    static QString metaDataValue(const QString& path, const QString& key);
};
