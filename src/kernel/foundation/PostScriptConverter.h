#pragma once

#include <QByteArray>

// Turns EPS or PostScript data into PDF data through the Ghostscript
// library (never a shell): the safe interpreter (-dSAFER, -dBATCH,
// -dNOPAUSE), the EPS bounding box as the page, the files in the run's
// private temporary folder, and a bounded time after which the conversion
// is stopped. Main thread only (the library runs one instance at a time).
class PostScriptConverter {
public:
    // Seconds a conversion may take.
    static constexpr int timeLimitSeconds = 20;
    // The limit, changeable for tests; 0 or less restores the default.
    static void setTimeLimitSeconds(int seconds);

    // True for data that starts like PostScript ("%!") or a DOS EPS binary.
    static bool looksLikePostScript(const QByteArray& data);
    // The PDF data, or empty (with a log line) when the conversion fails.
    static QByteArray convertToPdf(const QByteArray& postScript);
};
