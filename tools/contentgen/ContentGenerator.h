#pragma once

// Builds the shared content library's shapes, masks, backgrounds, collages
// and templates into a library folder. Everything is made in a work folder
// beside them and then put in place folder by folder, so that a failed run
// leaves the previous library, and the rest of the library (the clip art)
// is never touched. The library records the generator that built it (a
// stamp) and the files it wrote; a run with the same stamp over a library
// that still holds those files does nothing.

#include <QString>

class ContentGenerator {
public:
    static const QString stampFileName; // ".contentgen-stamp", in the library folder
    static const QString listFileName; // ".contentgen-files": one written path a line

    struct Result {
        bool ok = false;
        bool upToDate = false; // nothing was made
        int fileCount = 0;
        qint64 byteCount = 0;
        double seconds = 0;
        QString error;
    };

    // Builds into the library folder (made when missing) unless it is up
    // to date for the stamp.
    static Result generate(const QString& library, const QString& stamp);

    // The recorded files of a library, empty when it holds no list.
    static QStringList recordedFiles(const QString& library);
};
