#pragma once

class CCDPaperFormat;

// What receives the layout chosen in the paper selection panel when the
// panel runs for it: the print sheet or the calibration dialog. The panel
// calls it after either OK with the layout, the layout's paper-size type
// and YES.
class CCDPrintViewDelegate {
public:
    virtual ~CCDPrintViewDelegate() = default;
    // The format is the registry's (or the user's) layout; the receiver
    // keeps a copy of it when it keeps one at all. Null: no layout.
    virtual void setPaperFormat(const CCDPaperFormat* format, int paperSize, bool changePageSize) = 0;
};
