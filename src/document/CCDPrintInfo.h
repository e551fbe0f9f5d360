#pragma once

// The print info of a document: the printer (its CUPS queue), the paper in
// points, margins and centring, the mark and mirror choices of the printed
// sheet, the job options handed to CUPS and the page offset of a print of
// CD pages. A plain value: copies are independent.

#include "kernel/foundation/NSGeometry.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

class CCDPrintInfo {
public:
    // The dictionary keys of the printed sheet's choices (also the user
    // defaults of the last choice); each holds a boolean, a missing key
    // reads as false.
    static const QString cutLinesKey; // "CutLines"
    static const QString dottedMarkKey; // "DottedMark"
    static const QString mirrorImageKey; // "MirrorImage"

    struct Margins {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
    };

    // The CUPS queue name; empty for the default printer.
    QString printerName() const { return mPrinterName; }
    void setPrinterName(const QString& name) { mPrinterName = name; }

    // The paper in points (612 × 792 until set).
    NSSize paperSize() const { return mPaperSize; }
    void setPaperSize(NSSize size) { mPaperSize = size; }

    Margins margins() const { return mMargins; }
    void setMargins(const Margins& margins) { mMargins = margins; }
    bool isHorizontallyCentered() const { return mHorizontallyCentered; }
    void setHorizontallyCentered(bool flag) { mHorizontallyCentered = flag; }
    bool isVerticallyCentered() const { return mVerticallyCentered; }
    void setVerticallyCentered(bool flag) { mVerticallyCentered = flag; }

    // The print info's dictionary of further values.
    const QVariantMap& dictionary() const { return mDictionary; }
    void setValue(const QString& key, const QVariant& value) { mDictionary.insert(key, value); }
    // The boolean under the key; false when it is missing.
    bool boolForKey(const QString& key) const;
    bool cutLines() const { return boolForKey(cutLinesKey); }
    bool dottedMark() const { return boolForKey(dottedMarkKey); }
    bool mirrorImage() const { return boolForKey(mirrorImageKey); }

    // Job options handed to CUPS with the print ("name" → "value").
    const QMap<QString, QString>& jobOptions() const { return mJobOptions; }
    void setJobOption(const QString& name, const QString& value) { mJobOptions.insert(name, value); }
    void clearJobOptions() { mJobOptions.clear(); }

    // The number of the first page of a print of CD pages (0 for others).
    int pageOffset() const { return mPageOffset; }
    void setPageOffset(int offset) { mPageOffset = offset; }

    // Where the sheet's origin lies on the paper, in points (a CD slot's
    // page centres its disc); (0, 0) until set.
    NSPoint sheetOffset() const { return mSheetOffset; }
    void setSheetOffset(NSPoint offset) { mSheetOffset = offset; }

private:
    QString mPrinterName;
    NSSize mPaperSize { 612.0f, 792.0f };
    Margins mMargins;
    bool mHorizontallyCentered = false;
    bool mVerticallyCentered = false;
    QVariantMap mDictionary;
    QMap<QString, QString> mJobOptions;
    int mPageOffset = 0;
    NSPoint mSheetOffset {};
};
