/*
 * Reads and writes the export settings of PDF, TIFF and JPEG, each kept as one dictionary in the
 * user defaults. An export type is mapped to its key, the dictionary under that key is fetched,
 * and fromDictionary() turns it into the struct. Absent values are treated differently on the way:
 * the export takes the struct's own defaults when the whole dictionary is missing, the panel fills
 * in two values by itself, and every other gap reads as zero, false or empty.
 */
#include "document/CCDExportOptions.h"

#include "kernel/foundation/UserDefaults.h"

const QString CCDExportOptions::pdfOptionsKey = QStringLiteral("FTExportOptions");
const QString CCDExportOptions::tiffOptionsKey = QStringLiteral("FTExportTIFFOptions");
const QString CCDExportOptions::jpegOptionsKey = QStringLiteral("FTExportJPEGOptions");

namespace {

const QString kBleedsSize = QStringLiteral("BleedsSize");
const QString kPrintCutMarks = QStringLiteral("PrintCutMarks");
const QString kUseBleeds = QStringLiteral("UseBleeds");
const QString kResolution = QStringLiteral("Resolution");
const QString kCompressionFactor = QStringLiteral("CompressionFactor");
const QString kUseTIFFCompression = QStringLiteral("UseTIFFCompression");
const QString kColorModel = QStringLiteral("ColorModel");
const QString kConvertTextToCurves = QStringLiteral("ConvertTextToCurves");
const QString kPDFFilterName = QStringLiteral("PDFFilterName");
const QString kPDFFilterPath = QStringLiteral("PDFFilterPath");

} // namespace

// The bleed size and the cut marks are common to all three; the rest depends on the file type,
// such as 600 dpi for PDF and TIFF but 150 for JPEG. An unknown key gives an empty map, without
// the common values.
QVariantMap CCDExportOptions::defaultsForKey(const QString& key)
{
    QVariantMap d {
        { kBleedsSize, 9.0 },
        { kPrintCutMarks, false },
    };
    if (key == pdfOptionsKey) {
        d.insert(kUseBleeds, true);
        d.insert(kResolution, 600);
        d.insert(kConvertTextToCurves, false);
    } else if (key == tiffOptionsKey) {
        d.insert(kUseBleeds, false);
        d.insert(kResolution, 600);
        d.insert(kUseTIFFCompression, false);
        d.insert(kColorModel, 0);
    } else if (key == jpegOptionsKey) {
        d.insert(kUseBleeds, false);
        d.insert(kResolution, 150);
        d.insert(kCompressionFactor, 7.0);
        d.insert(kColorModel, 0);
    } else {
        return {};
    }
    return d;
}

void CCDExportOptions::storeMissingDefaults()
{
    // Checked key by key, so a dictionary already stored is left as it is, even when some of its
    // entries are missing.
    for (const QString& key : { pdfOptionsKey, jpegOptionsKey, tiffOptionsKey })
        if (!UserDefaults::hasStoredValue(key))
            UserDefaults::setObject(key, defaultsForKey(key));
    UserDefaults::synchronize();
}

QString CCDExportOptions::keyForType(const QString& type)
{
    if (type == QLatin1String("JPEGImage"))
        return jpegOptionsKey;
    if (type == QLatin1String("NSTIFFPboardType"))
        return tiffOptionsKey;
    return pdfOptionsKey;
}

CCDExportOptions CCDExportOptions::read(const QString& type, bool exporting)
{
    CCDExportOptions options;
    if (!exporting)
        return options;
    const QString key = keyForType(type);
    // Without this check an absent dictionary would go through fromDictionary() and give a
    // resolution of 0 in place of 600.
    if (!UserDefaults::hasStoredValue(key))
        return options;
    return fromDictionary(UserDefaults::dictionaryForKey(key));
}

// Overwrites every field, so the struct's initial values do not survive: a missing key gives an
// invalid QVariant, which converts to 0, false or an empty string.
CCDExportOptions CCDExportOptions::fromDictionary(const QVariantMap& d)
{
    CCDExportOptions options;
    options.bleedsSize = d.value(kBleedsSize).toDouble();
    options.useBleeds = d.value(kUseBleeds).toBool();
    options.printCutMarks = d.value(kPrintCutMarks).toBool();
    options.resolution = d.value(kResolution).toInt();
    options.compressionFactor = d.value(kCompressionFactor).toDouble();
    options.useTIFFCompression = d.value(kUseTIFFCompression).toBool();
    options.colorModel = d.value(kColorModel).toInt();
    options.convertTextToCurves = d.value(kConvertTextToCurves).toBool();
    options.pdfFilterName = d.value(kPDFFilterName).toString();
    options.pdfFilterPath = d.value(kPDFFilterPath).toString();
    return options;
}

CCDExportOptions CCDExportOptions::readForPanel(const QString& key)
{
    QVariantMap d = UserDefaults::dictionaryForKey(key);
    // Asks whether the key is there, not what it holds: a stored 0 stays 0.
    if (!d.contains(kResolution))
        d.insert(kResolution, 600);
    if (!d.contains(kCompressionFactor))
        d.insert(kCompressionFactor, 7.0);
    return fromDictionary(d);
}

// Builds the dictionary anew from the options, without merging in what is stored under the key.
void CCDExportOptions::store(const QString& key, const CCDExportOptions& options)
{
    UserDefaults::setObject(key,
        QVariantMap { { kBleedsSize, options.bleedsSize }, { kPrintCutMarks, options.printCutMarks },
            { kUseBleeds, options.useBleeds }, { kResolution, options.resolution },
            { kCompressionFactor, options.compressionFactor }, { kUseTIFFCompression, options.useTIFFCompression },
            { kPDFFilterName, options.pdfFilterName }, { kPDFFilterPath, options.pdfFilterPath },
            { kColorModel, options.colorModel } });
    UserDefaults::synchronize();
}
