#pragma once

#include <QString>
#include <QVariantMap>

// The export options of one file type as the export reads them from the
// user defaults: "FTExportOptions" (PDF), "FTExportTIFFOptions" and
// "FTExportJPEGOptions", each a dictionary of numbers (and the PDF filter's
// name and file).
struct CCDExportOptions {
    static const QString pdfOptionsKey; // "FTExportOptions"
    static const QString tiffOptionsKey; // "FTExportTIFFOptions"
    static const QString jpegOptionsKey; // "FTExportJPEGOptions"

    // The dictionary the export panel stores for a missing key.
    static QVariantMap defaultsForKey(const QString& key);
    // Stores the defaults of each of the three dictionaries that is missing
    // and synchronises (the first export of a run with empty defaults).
    static void storeMissingDefaults();
    // The key of an export type: "JPEGImage" → the JPEG options, the TIFF
    // type → the TIFF options, anything else the PDF options.
    static QString keyForType(const QString& type);

    // The options of the type. Without `exporting`, or without the stored
    // dictionary: no bleed, no cut marks, 600 dpi, factor 7.0, no LZW,
    // colour model 0. A key missing from a present dictionary reads 0 / NO.
    static CCDExportOptions read(const QString& type, bool exporting);
    // The options stored under the key as the export panel shows them: a
    // missing "Resolution" reads 600 and a missing "CompressionFactor" 7.0
    // (without a dictionary, the same and everything else 0 / NO).
    static CCDExportOptions readForPanel(const QString& key);
    // Stores the nine keys the export panel writes ("BleedsSize",
    // "PrintCutMarks", "UseBleeds", "Resolution", "CompressionFactor",
    // "UseTIFFCompression", "PDFFilterName", "PDFFilterPath", "ColorModel")
    // under the key, and synchronises.
    static void store(const QString& key, const CCDExportOptions& options);

    // The bleed used: "BleedsSize" when "UseBleeds", else 0.
    double bleed() const { return useBleeds ? bleedsSize : 0.0; }

    double bleedsSize = 0.0;
    bool useBleeds = false;
    bool printCutMarks = false;
    int resolution = 600;
    double compressionFactor = 7.0;
    bool useTIFFCompression = false;
    int colorModel = 0;
    bool convertTextToCurves = false;
    QString pdfFilterName;
    QString pdfFilterPath;

private:
    static CCDExportOptions fromDictionary(const QVariantMap& dictionary);
};
