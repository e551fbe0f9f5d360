#pragma once

#include "kernel/foundation/AngleFormatter.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/foundation/PaperFormatLookup.h"

#include <QCursor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class PictureImage;
class QObject;

// The application environment: what belongs to the whole run rather than
// to a document. The run flags, the measurement units and the workflow
// runner are operations of the one shared instance; everything else (paths,
// temporary files, data-field tags, settings, calibration, cursors) is a
// class operation. Main thread only, except the two stop flags, which
// worker threads read.
class CAEnvironment {
public:
    // ---- Shared instance and run flags ----

    // Created on the first call (seeds the C random generator, takes the
    // print paper size, chooses the run number and, on the first start,
    // the measurement units) and kept for the run.
    static CAEnvironment& sharedEnvironment();

    // The image-filter plug-in instance, made by the factory the program
    // installs at start and kept once made; null without a factory or while
    // the factory answers null (asked again on the next call). Installing a
    // factory forgets the instance the previous one made.
    using CIFPlugInFactory = std::function<QObject*()>;
    static void setCIFPlugInFactory(CIFPlugInFactory factory);
    static QObject* sharedCIFInstance();

    // ---- The image-filter plug-in (CAEnvironmentCIF.cpp) ----

    // The plug-in file in the program's plug-in folder: the setting
    // "CIFPlugInPath" when set (a relative path is taken inside the folder),
    // else "CoreImageFilter.bundle" of the folder when it exists; empty
    // otherwise. A file that does not lie inside the folder (symbolic links
    // followed) or does not exist is refused with a log line: empty.
    static QString plugInCIFPath(const QString& plugInsFolder);
    // The plug-in's root object when the file of plugInCIFPath loads as a Qt
    // plugin with the interface id "ICoreImageFilter" and the object
    // implements ICoreImageFilter; null otherwise (with a log line when a
    // file was there). The plug-in loader keeps the object for the run: the
    // caller never deletes it.
    static QObject* createCIFPlugInInstance(const QString& plugInsFolder);
    // "CFBundleVersion" of the plug-in's metadata; empty without a plug-in
    // file or without the value.
    static QString plugInCIFBundleVersion(const QString& plugInsFolder);
    static int plugInCIFVersionMajor() { return 0; }
    static int plugInCIFVersionMinor() { return 0; }

    NSSize defSize() const { return _defSize; }
    static NSSize defaultPageSize();

    bool isFirstLaunch() const { return _firstLaunch; }
    void setFirstLaunch(bool flag) { _firstLaunch = flag; }
    unsigned currentImportRecordIndex() const { return _currImportRecordIndex; }
    void setCurrentImportRecordIndex(unsigned index) { _currImportRecordIndex = index; }
    unsigned importRecordCount() const { return _importRecordCount; }
    void setImportRecordCount(unsigned count) { _importRecordCount = count; }
    // Clearing a stop flag also resets the record index and count to 0.
    bool isTerminateScriptExecutionFlag() const { return _terminateScriptExecutionFlag.load(); }
    void setTerminateScriptExecutionFlag(bool flag);
    bool isTerminateLightScribePrintingFlag() const { return _terminateLightScribePrintingFlag.load(); }
    void setTerminateLightScribePrintingFlag(bool flag);
    bool fixAspectRatio() const { return _fixAspectRatio; }
    void setFixAspectRatio(bool flag) { _fixAspectRatio = flag; }
    bool loadAutoSavedFiles() const { return _loadAutoSavedFiles; }
    void setLoadAutoSavedFiles(bool flag) { _loadAutoSavedFiles = flag; }
    bool isAutoSavedDialogRunning() const { return _isAutoSavedDialogRunning; }
    void setIsAutoSavedDialogRunning(bool flag) { _isAutoSavedDialogRunning = flag; }
    const AngleFormatter& angleFormatter() const { return _angleFormatter; }

    // Runs the workflow folder at the path on the files; true when it
    // reports success.
    bool processWorkflow(const QString& workflowPath, const QStringList& files);

    static bool orderFirstLast() { return true; }
    // The environment has no country lookup of its own (see CDDString).
    static QString getCountryCodeFromString(const QString& string);

    static int recentExportSaveType();
    static void setRecentExportSaveType(int type);

    // ---- Measurement units ----

    cardUnits measurementUnits() const;
    // Stores the units, synchronises and posts "MeasurememtUnitsChangedNotify"
    // with the number, even when the units did not change.
    void setMeasurementUnits(cardUnits units);
    // The first start: without "FTMeasurementUnits" the system's units are
    // chosen and stored.
    void chooseInitialMeasurementUnits();
    // The units for the system's measurement-units name: absent or "Inches"
    // give inches, "Centimeters" millimetres, anything else inches.
    static cardUnits unitsForSystemMeasurementUnits(const QString& name);
    // The system's measurement-units name: "Centimeters" for a metric
    // locale, "Inches" otherwise.
    static QString systemMeasurementUnits();

    // ---- Paths (none of them creates a folder) ----

    static QString sharedContentLibraryPath();
    static QString contentLibraryPath();
    static QString userContentLibraryPath();
    static QString clipArtPath();
    static QString thumbClipArtPath();
    static QString clipArtIndexPath();
    static QString clipArtCategoriesIndexPath();
    static QString basicShapePath();
    static QString maskPath();
    static QString thumbMaskPath();
    static QString collagesPath();
    static QString templatePath();
    static QString backgroundPath();
    static QString generatorsPath();
    static QString userSettingsPath();
    static QString picturePath();
    static QString postArtPath();
    static QString backgroundsPath();
    // The shared library's backgrounds: sharedContentLibraryPath +
    // "Tessaline/Backgrounds" (backgroundsPath is the resources' folder).
    static QString predefinedBackgroundsPath();
    static QString localizedPath();
    static QString defaultTemplate();
    static QString systemTempPath();
    // The run's private temporary folder "mf_refimg.N"; the same for the
    // whole run.
    static QString tempPath();
    // The first preferred localisation ("English", "German", "Japanese" …).
    static QString preferredLocalization();

    // The target of a symbolic link (links followed); otherwise the path.
    static QString resolvedPathForAlias(const QString& path);

    // ---- Temporary files ----

    // The run number, 1 to 999; it names the temporary folder and files.
    static int runNumber();
    // "si<run>-<counter>", the counter growing on every call.
    static QString tempFileGUID();
    // The first free name for the file in the folder (the name itself, then
    // base-1.ext, base-2.ext …), inside the temporary folder. Null for a
    // name that is no single path component.
    static QString nextTempFileGUID(const QString& fileName, const QString& folder);
    static bool copyFilePathToPath(const QString& file, const QString& folder);
    static bool copyToTempPath(const QString& file);
    static bool copyFilePathToTempFilePath(const QString& file, const QString& tempFilePath);
    static bool removeFilePathFromTempPath(const QString& fileName);
    static bool isValidateTempFileGUID(const QString& file);
    // Copies the source file of the picture registered under the name
    // ("PREFIX_FILE" + path, a clip-art "FULLSIZE_" name …) into the
    // temporary folder and answers the picture's data reference: the plain
    // file name when an up-to-date copy was refreshed, the copy's full path
    // when it took a fresh name; empty for an empty name.
    static QString temporaryPictureReference(const QString& imageName);

    // ---- Full-size clip art ----

    // The clip-art library's picture of that file name, registered as
    // "FULLSIZE_" + name (an image already registered so is answered);
    // null for an empty name, a name that is no single path component or
    // when nothing is found.
    static std::shared_ptr<PictureImage> loadFullSizedImage(const QString& fileName);

    // ---- Data-field tags ----

    static textTagAttribute textTagAttributeFromFormatSpecifier(const QString& specifier);
    static QString formatSpecifierFromTextTagAttribute(int tag);
    static QString labelForTextTagAttribute(int tag);
    static AttributedString extendedLabelForTextTagAttribute(int tag);
    static QString keyForTextTagAttribute(int tag);
    static textTagAttribute textTagAttributeFromKey(const QString& key);
    // `formatType`: 1 music, 2 pictures, 3 files.
    static textTagAttribute textTagAttributeWithLabel(const QString& label, int formatType);
    static AttributedString appendTextTag(int tag, const AttributedString& format);

    // The names of the custom data fields (the column names of the last
    // imported delimited text), asked of the import pane.
    using CustomFieldsProvider = std::function<QStringList()>;
    static void setCustomFieldsProvider(CustomFieldsProvider provider);
    static QStringList customFields();

    // ---- Settings ----

    // Registers the defaults of the environment's settings (once; every
    // settings operation makes sure of it).
    static void registerDefaults();

    static QString defaultCountry();
    static void setDefaultCountry(const QString& country);
    static QFont defaultFont();
    static int openedDesignTab();
    static void setOpenedDesignTab(int tab);
    static int openedDesignPicturesPane();
    static void setOpenedDesignPicturesPane(int pane);
    static float openedDesignHeight();
    static void setOpenedDesignHeight(float height);
    static bool colorPanelVisible();
    static void setColorPanelVisible(bool visible);
    static bool fontPanelVisible();
    static void setFontPanelVisible(bool visible);
    static bool propertiesWindowVisible();
    static void setPropertiesWindowVisible(bool visible);
    static bool designWindowVisible();
    static void setDesignWindowVisible(bool visible);
    static QStringList getEncodingList();
    static QString catalogDesignItemId();
    static void setCatalogDesignItemId(const QString& itemId);
    static QString mediaViewItemId();
    static void setMediaViewItemId(const QString& itemId);
    static int mediaSubViewItemId();
    static void setMediaSubViewItemId(int itemId);
    static QString designViewItemId();
    static void setDesignViewItemId(const QString& itemId);
    static QString clipartViewItemId();
    static void setClipartViewItemId(const QString& itemId);
    // Keeps the paths that still exist and stores them when any is left.
    static void setRecentDocumentArray(const QStringList& recentDocuments);

    // The paper size of the shared print settings: set by printing, the
    // locale's usual paper (US Letter or A4) until then.
    static NSSize sharedPrintPaperSize();
    static void setSharedPrintPaperSize(NSSize size);
    // Inches for paper at most 792 points high, else millimetres.
    static cardUnits defaultUnits();

    // The main screen's width in points; a positive override replaces it.
    static double mainScreenWidth();
    static void setMainScreenWidthOverride(double width);

    // ---- Paper layouts and calibration ----

    // The registry the layout choice asks; not owned. None: no layouts.
    static void setPaperFormatLookup(PaperFormatLookup* lookup);
    static PaperFormatLookup* paperFormatLookup();
    static std::optional<PaperFormatSummary> paperFormatWithDesignElementType(int type, const QString& paperFormatID,
        const QStringList& otherIDs, const QString& preferredPaperID, int mediaType);
    // The stored calibrations: printer name → {"x", "y", "xd", "yd"}, the
    // offsets in the calibration dialog's steps (millimetres as set there).
    static const QString calibrationDictionaryKey; // "FTCalibrationDictionary"
    // Points per calibration step (not 72/25.4).
    static constexpr double calibrationFactor = 2.85;
    // The printer's calibration offset in points.
    static NSPoint calibrationVectorForPrinter(const QString& printer, bool directPrinting);

    // ---- Links ----

    static void gotoHomePage();
    static void sendFeedBack();
    static void gotoUsefulResources();
    static void gotoVexmor();
    static void gotoQuillane();
    // Opens a new mail message reporting the layout; nothing for none.
    static void sendPaperFormat(const PaperFormatSummary* format);
    static QString bundleVersion();

    // ---- Cursors ----

    // The cursor of a kind, made once and kept: the same object for every
    // call with that kind.
    static const QCursor& cursorFromType(int type);

private:
    CAEnvironment();
    ~CAEnvironment() = default;
    CAEnvironment(const CAEnvironment&) = delete;
    CAEnvironment& operator=(const CAEnvironment&) = delete;

    static bool ensureTempFolder();
    // Copies a plain file of at most a picture file's size (a larger one is
    // left out with a log line); nothing stays at the target on failure.
    static bool copyFile(const QString& source, const QString& target);

    NSSize _defSize;
    bool _firstLaunch = false;
    std::atomic<unsigned> _currImportRecordIndex{0};
    std::atomic<unsigned> _importRecordCount{0};
    std::atomic<bool> _terminateScriptExecutionFlag{false};
    std::atomic<bool> _terminateLightScribePrintingFlag{false};
    bool _fixAspectRatio = true;
    AngleFormatter _angleFormatter;
    bool _loadAutoSavedFiles = true;
    bool _isAutoSavedDialogRunning = false;
};
