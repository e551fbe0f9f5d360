#pragma once

#include "document/CCDPrintInfo.h"
#include "document/CCDocumentChanging.h"
#include "kernel/foundation/ArchiveValue.h"
#include "kernel/foundation/FoldLine.h"
#include "kernel/foundation/NSGeometry.h"
#include "platform/ScriptingBridge.h"
#include "platform/UndoManager.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDDArchive;
class CFTCDDocument;
class CFTCDDocumentController;
class CFTComponent;
class CCBitmapImageRep;
class CCRenderingView;
class QObject;
class CCDDesignElementFormat;
class CCDPaperFormat;
class LiveLink;
class PictureImage;

// One open project: owns the kernel project, names its active design
// element for everybody else, forwards the geometry of that element, and
// reads and writes the document package ("tldoc" folder holding
// "doc.thread", the picture files and "Preview/") or, with "FTSaveAsFile",
// one flat property-list file. Main thread only.
class CCDDocument : public CCDocumentChanging {
public:
    static const QString documentTypeName; // "TessalineDocumentType"
    static const QString packageExtension; // "tldoc"
    // The folder of the user's own templates in a content library.
    static const QString myTemplatesFolderName; // "My Templates"
    // No document of ours comes near this; anything larger is refused
    // unread.
    static constexpr qint64 maximumDocumentSize = qint64(1) << 30;
    // The largest side of a design element that rendering accepts, in
    // points; a stored size beyond it (or not positive, or not finite)
    // gives the element its kind's default size on reading.
    static constexpr double maximumElementSide = 14400.0;
    // Previews are drawn at most this many pixels on their longer side.
    static constexpr int maximumPreviewSide = 2048;
    // A size of an element read from a document that rendering cannot take
    // (not positive, not finite, a side beyond maximumElementSide) becomes
    // the default size of the element's kind, with a log line naming the
    // element by its 1-based number.
    static void boundStoredElementSize(CFTCDDocument* element, int number);

    // A new untitled document: the project prepared by the assistant when
    // the document controller holds one, else one disc-label element.
    CCDDocument();
    // A document around the element (which the project then owns); null
    // for a null element.
    static std::unique_ptr<CCDDocument> documentWithFTDoc(CFTCDDocument* element);
    // A document that adopts the project.
    explicit CCDDocument(std::unique_ptr<CFTCDDocumentController> project);
    ~CCDDocument() override;
    CCDDocument(const CCDDocument&) = delete;
    CCDDocument& operator=(const CCDDocument&) = delete;

    // ---- Project and active element ----
    CFTCDDocumentController* ftDocumentController() const { return mProject.get(); }
    int designElementsCount() const;
    CFTCDDocument* designByIndex(int index) const;
    int currentDesignElementIndex() const;
    void setDesignElementIndex(int index);
    int activeDocument() const override;
    // Null when the current index names no element.
    CFTCDDocument* ftDocument() const;
    // Makes the index current: the element's text-wrap outlines are
    // dropped and the paper selection panel follows it (through the
    // follower the panel's owner installs) with the first layout holding a
    // label of the element's kind.
    void changeDesignElementDoc(int index);
    using PaperSelectionFollower
        = std::function<void(const QString& paperID, int documentType, const CFTCDDocument* element)>;
    static void setPaperSelectionFollower(PaperSelectionFollower follower);
    // Places and sizes the canvas of the document's window for its visible
    // area and redraws it; nothing without a window.
    void updateDocView();
    int addDesignElement(CFTCDDocument* element);
    // Puts the element back at the index (appended when the index lies
    // past the end); the new index, -1 when it is on the list already.
    int insertDesignElement(CFTCDDocument* element, int index);
    int deleteDesignElement(CFTCDDocument* element);
    // The index of the element on the list, -1 when absent.
    int indexOfDesignElement(const CFTCDDocument* element) const;
    QList<int> availableDocumentTypes() const override;
    int documentTypeByDocIndex(int index) const override;
    QString descriptionByDocIndex(int index) const override;
    int docType() const;
    void setDefTextSize();

    // ---- Geometry of the active element (points) ----
    double getWidth() const;
    void setWidth(double width);
    double getHeight() const;
    void setHeight(double height);
    double getCornerRadius() const;
    void setCornerRadius(double radius);
    double getInnerDiameter() const;
    void setInnerDiameter(double diameter);
    double getOuterDiameter() const;
    void setOuterDiameter(double diameter);
    // 0 for the LightScribe label areas (types 25, 26, 27).
    double margineInnerDiameter() const;
    void setMargineInnerDiameter(double diameter);
    double margineOuterDiameter() const;
    void setMargineOuterDiameter(double diameter);
    bool getDocumentHorizontal() const;
    void setDocumentHorizontal(bool horizontal);
    QString presetName() const;
    void setPresetName(const QString& name);
    QString paperName() const;
    bool hasInnerHole() const;
    std::vector<_foldLine> getFoldLines() const;
    void setFoldLines(const std::vector<_foldLine>& lines);
    double getFoldLineSize() const;
    void setFoldLineSize(double size);

    void resetObjects();
    void nextStepObjects();
    void clearObjects();
    void setValueObjects(int n);

    bool hasCalHorizontal() const { return true; }
    bool hasCalVertical() const { return true; }
    bool hasCalScale() const { return true; }

    // ---- Format and placement ----
    static void setDesignElementFormat(
        const CCDDesignElementFormat* format, CFTCDDocument* element, const QString& paperID);
    // The rectangle (relative to the container's own origin) in which a
    // picture of the size is drawn inside the container.
    static NSRect imageRectForImage(NSSize imageSize, NSRect container);
    // Fills the merge texts of every element from one line of a
    // comma-delimited text file (the last line for a number past the end).
    void fillTextMergeFieldsWithFile(const QString& path, int lineNumber);

    // ---- The canvas of the document's window; live links ----
    // What the canvas showing the document does in its place.
    class DocView {
    public:
        virtual ~DocView() = default;
        virtual bool makeNewBackgroundFromContentsOfFile(const QString& path) = 0;
        virtual void fillTextMergeFieldsWithArray(const QStringList& fields) = 0;
    };
    // The canvas showing the document, held weakly: a canvas gone is none.
    void setDocView(std::weak_ptr<DocView> view) { mDocView = std::move(view); }
    std::shared_ptr<DocView> docView() const { return mDocView.lock(); }
    // The image registered as "PREFIX_FILE" + path, else the file's image
    // (then registered so); null for an empty path or an unreadable file.
    static std::shared_ptr<PictureImage> imageForFile(const QString& path);
    // The import sheet that finished inside the new-document assistant goes
    // to the document's window (its source panel takes the sheet's
    // records); nothing for null or without a window.
    void initImportSources(QObject* sheet);
    // The picture of the file as a new background covering the element,
    // behind everything: by the canvas when one shows the document, else
    // straight on the active element's first page. False only when the
    // picture cannot be read.
    bool makeNewBackgroundFromContentsOfFile(const QString& path);
    // The live links opened from the document's pictures; the document
    // closes those still open when it goes.
    void addActiveLink(std::shared_ptr<LiveLink> link);
    void removeActiveLink(LiveLink* link);
    const std::vector<std::shared_ptr<LiveLink>>& activeLinks() const { return mActiveLinks; }

    // ---- Surface outline ----
    // The outline of the element's printable surface fitted into the
    // rectangle (for the even-odd rule), built from the built-in format of
    // its kind with the element's own size and shape; none for a null
    // element or a shape without an outline.
    static std::optional<QPainterPath> documentSurfacePathForRect(
        NSRect rect, const CFTCDDocument* element, double innerBleed);
    // The built-in format of the element's kind with the element's own
    // size, diameters, corner radius, units, fold lines, indents, skews and
    // ellipse flag; null for a null element or a kind without a format.
    static std::shared_ptr<CCDDesignElementFormat> designElementFormatOfElement(const CFTCDDocument* element);
    // The same for the active element.
    std::optional<QPainterPath> documentSurfacePathForRect(NSRect rect, double innerBleed) const;

    // ---- Print info ----
    // The document's print info: printer, paper, margins, the sheet's mark
    // and mirror choices and job options.
    CCDPrintInfo& printInfo() { return mPrintInfo; }
    const CCDPrintInfo& printInfo() const { return mPrintInfo; }
    NSSize printInfoPaperSize() const { return mPrintInfo.paperSize(); }
    void setPrintInfoPaperSize(const CCDPaperFormat* format);
    // The built-in paper format of the id, else the custom one; false (the
    // print info unchanged) when neither exists.
    bool setPrintInfoPaperSizeForPaperID(const QString& paperID);
    // The paper format of the first element that names one gives the print
    // info's paper size (a project made from a template).
    void setPrintInfoPaperSizeOfFirstElement();

    // ---- Printing (the print flow installs both hooks at start) ----
    // The document's print command: runs the print flow over the
    // document's window; nothing while no flow is installed.
    void printShowingPrintPanel(bool showPanel);
    using PrintFlowHook = std::function<void(CCDDocument& document)>;
    static void setPrintFlowHook(PrintFlowHook hook);
    // The printer maker's page set-up that follows a layout's page size in
    // setPrintInfoPaperSize (no printer name, no pop-up, page-size flag
    // off); none until installed.
    using PageSetUpHook = std::function<void(CCDPrintInfo& printInfo, const CCDPaperFormat* format)>;
    static void setPageSetUpHook(PageSetUpHook hook);

    // ---- Script commands (CCDDocumentAppleScript.cpp) ----
    // The commands other programs send the document (its object on the
    // session bus), with the argument keys "filename" (a path; a relative
    // one is taken from the working folder), "lineNumber", "resolution"
    // and "filetype". A missing "filename" or file, a value of the wrong
    // type, a "filetype" other than "jpg", "pdf", "tif" and "tiff", a
    // "resolution" that is no positive whole number or too large for a
    // picture, and a failed write answer an error with its reason, the
    // document unchanged.
    // The picture of "filename" as a new background behind everything.
    ScriptingBridge::Reply setImageAsBackgroundScriptCommand(const QVariantMap& arguments);
    // The merge texts from line "lineNumber" (0, the first, when absent;
    // the last one past the end) of the comma-delimited file "filename".
    ScriptingBridge::Reply setMergeFieldsFromFileScriptCommand(const QVariantMap& arguments);
    // The active element as "filetype" ("jpg" when absent) at "resolution"
    // dots per inch (600 when absent), written beside "filename" with the
    // type's extension ("jpg", "pdf", "tiff") in place of its own.
    ScriptingBridge::Reply exportDocumentToScriptCommand(const QVariantMap& arguments);
    // printCurrentDocumentWithDefaults without panels.
    ScriptingBridge::Reply printDocumentScriptCommand(const QVariantMap& arguments);
    // The four commands by their names, for the document's script object.
    ScriptingBridge::Handlers scriptCommands();
    // Prints the active element on a disc publisher's CD tray with fixed
    // settings (the tray layout, no marks, no mirror, no margins, 300 dots
    // per inch, a disc-publisher printer when one is listed), showing the
    // print panels only when asked; false when it could not be printed or
    // no printing is installed.
    bool printCurrentDocumentWithDefaults(bool showPanels);
    using DefaultPrintHook = std::function<bool(CCDDocument& document, bool showPanels)>;
    static void setDefaultPrintHook(DefaultPrintHook hook);

    // ---- Undo and dirty state ----
    UndoManager& undoManager() { return mUndo; }
    bool isDocumentEdited() const;
    // The current state becomes the saved one.
    void updateChangeCountCleared();
    // The document holds changes no undo step stands for (a reopened
    // autosaved copy).
    void markEdited();

    // ---- Files ----
    QString fileName() const { return mFileName; }
    void setFileName(const QString& path) { mFileName = path; }
    // The file's name without folder and extension; without one "Untitled",
    // or "Untitled N" for the Nth untitled document open at once.
    QString displayName() const;
    // Which untitled document this is (1 the first); the document
    // controller numbers them as it takes them.
    int untitledNumber() const { return mUntitledNumber; }
    void setUntitledNumber(int number) { mUntitledNumber = number; }
    QString fileType() const { return mFileType; }
    bool isPackage() const { return mIsPackage; }
    int saveAsTemplate() const { return mSaveAsTemplate; }
    void setSaveAsTemplate(int kind) { mSaveAsTemplate = kind; }
    bool isExport() const { return mExport; }
    void setExport(bool flag) { mExport = flag; }
    QString loadingFilePath() const { return mLoadingFilePath; }
    void setLoadingFilePath(const QString& path) { mLoadingFilePath = path; }

    // The archive of the whole document, or the clipboard form of the
    // components of the active element.
    void serialize(CDDArchive& archive);
    struct PackageContent {
        QByteArray documentData; // empty when the property list failed
        ArchiveArrayRef documentPackageContent;
    };
    PackageContent documentPackageForComponents(std::vector<CFTComponent*>* components, bool forCollage);
    QByteArray documentDataForComponents(std::vector<CFTComponent*>* components);
    // The preview of an element: the one place previews are drawn, by
    // renderPreviewImage unless another renderer is installed (null puts
    // the real one back).
    static QImage createImageWithftDocument(CFTCDDocument* element, double resolution, bool forCollage);
    using PreviewRenderer = QImage (*)(CFTCDDocument* element, double resolution, bool forCollage);
    static void setPreviewRenderer(PreviewRenderer renderer);

    // ---- Off-screen rendering and export (CCDDocumentExport.cpp) ----
    using ComponentList = std::vector<CFTComponent*>;
    static const QString pdfTypeName; // "NSPDFPboardType"
    static const QString tiffTypeName; // "NSTIFFPboardType"
    static const QString JPEGImageType; // "JPEGImage"

    // A bitmap of the list (sized to its bounding box, no bleed offset) or,
    // without one, of the whole element i with the bleed b around it, at r
    // dots per inch; colour model 1 is CMYK without alpha, any other RGB with
    // alpha. Export clips to the surface outline; a whole element that is no
    // export is laid on white. Its size in points is the element's. Null for
    // an empty area or a bitmap that cannot be made.
    std::unique_ptr<CCBitmapImageRep> BitmapImageRepForComponents(const ComponentList* list, int index,
        float bleed, bool cutMarks, int resolution, int colorModel, bool forExport);
    QByteArray TIFFDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks,
        int resolution, bool useCompression, int colorModel, bool forExport);
    QByteArray TIFFDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks, int resolution);
    // JPEG at the quality factor / 10.
    QByteArray JPEGDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks,
        int resolution, double compressionFactor, int colorModel, bool forExport);
    // The centred area of the rectangle's size, mirrored top to bottom, for
    // labelling the disc surface; its size in points is the rectangle's.
    std::unique_ptr<CCBitmapImageRep> BMPDataForComponents(
        const ComponentList* list, int index, float bleed, bool cutMarks, int resolution, NSRect rect);
    // One PDF page of the list's bounding box or of element i with bleeds
    // (turned to landscape with `forceHorizontal` for a portrait element);
    // empty data when it cannot be made.
    QByteArray PDFDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks,
        bool forceHorizontral, bool drawBackground, int resolution, bool forExport);
    // The rendering view behind that PDF data, to draw the same page onto
    // any painter (text stays text); its frame is (W + 2b) × (H + 2b) for a
    // whole element. It points into the element's lists: it must not
    // outlive an edit of the element. Null (with a log line for a page too
    // large) when it cannot be made.
    std::unique_ptr<CCRenderingView> renderingViewForComponents(const ComponentList* list, int index, float bleed,
        bool cutMarks, bool forceHorizontral, int resolution, bool forExport);
    // The element D's pages of (W + 2b) × (H + 2b) points.
    QByteArray PDFDataForDocument(
        CFTCDDocument* element, float bleed, bool cutMarks, bool convertTextToCurves, bool forExport);
    // The same written to the file (clipped while exporting); false when
    // nothing could be written.
    bool writePDFDataForDocument(
        CFTCDDocument* element, float bleed, bool cutMarks, bool convertTextToCurves, const QString& path);
    // PDF data of a random pattern; the kind steps 1, 2, 0, 1 … over the
    // run. A size of (0, 0) means the active element's size.
    QByteArray createRandomImageWithSize(NSSize size, int* randomType = nullptr);
    // The export form of the active element for the type, read with the
    // stored export options while exporting; empty for other types.
    QByteArray dataRepresentationOfType(const QString& type);
    // Writes the file of the type: PDF directly (and through the chosen PDF
    // workflow), the image types from their data; the previous file is
    // replaced only when the new one is complete.
    bool writeToFileOfType(const QString& path, const QString& type);
    // The folder of the PDF workflows ("PDF Services" in the user's
    // application data folder).
    static QString pdfServicesPath();
    // "tif"/"tiff", "pdf" or "jpg" of the active element at the resolution,
    // written beside the path with the type's extension.
    bool exportDocumentToImageFile(const QString& path, const QString& fileType, int resolution);
    // The path with the extension in place of its own (added when it has
    // none).
    static QString exportFilePath(const QString& path, const QString& extension);

    // ---- Previews (CCDDocumentPreviews.cpp) ----
    // The real preview drawing behind createImageWithftDocument; an element
    // that would be larger than maximumPreviewSide pixels at the resolution
    // is drawn scaled down to it.
    static QImage renderPreviewImage(CFTCDDocument* element, double resolution, bool forCollage);
    // The element centred in the frame at 90 % with a soft shadow.
    static QImage createPreviewImageWithftDocument(CFTCDDocument* element, NSSize frameSize);
    struct PreviewEntry {
        QImage image; // "Document Preview"
        int documentType = 0; // "Document Type"
    };
    // The elements of the document at the path drawn at the resolution;
    // empty when it cannot be read. `index` receives the stored current
    // element.
    static QList<PreviewEntry> imageArrayWithPath(
        const QString& path, double resolution, bool drawFrame, int* index, bool fromAssistant);
    // The stored previews of a package, else the elements drawn at 72 dpi.
    // Empty when the document cannot be read (refused as by opening it).
    static QList<PreviewEntry> documentPreviewWithPath(
        const QString& path, bool drawFrame, int* index, bool fromAssistant);

    // Writes the document to the path, as a package or (with "FTSaveAsFile")
    // one file; the previous file is replaced only when all of it was
    // written. On success the path becomes the document's file (unless
    // `asCopy`). The message tells why it failed.
    bool writeToPath(const QString& path, bool asCopy, QString* error);
    // Reads the package folder or flat file through the package reader
    // (after removing what interrupted saves of it left behind); false
    // with a message when it cannot be read (the document is then
    // unusable).
    bool readFromPath(const QString& path, QString* error);
    // The project of the package or flat file at the path, read as
    // readFromPath reads it, with its first element current; null (with
    // the message) when it cannot be read. The caller owns it.
    static std::unique_ptr<CFTCDDocumentController> readFTDocumentController(const QString& path, QString* error);
    bool loadDataRepresentation(const QByteArray& data, const QString& type);
    // Reads the file again; false (document unchanged) when it fails.
    bool revertDocumentToSaved(QString* error);

    // ---- Save commands (questions through the prompter) ----
    // False when nothing was saved (cancelled or failed; a failure is
    // reported to the user).
    bool saveDocument();
    bool saveDocumentAs();
    bool saveDocumentTo();
    bool saveDocumentAsTemplate();
    bool saveDocumentAsCollage();
    // The first folder of the save panel for the save under way.
    QString savePanelFolder() const;

private:
    void commonInit();
    void loadSerialized(CDDArchive& archive);
    // Reads the document from its stored archive (picture references of a
    // package checked first).
    void loadDocumentRoot(const ArchiveDictionaryRef& root);
    bool saveDocumentAsKind(int kind);
    bool runSavePanel(int kind, const QString& context);
    void didSave(bool saved, const QString& context);

    // ---- Previews reused by saves (CCDDocumentFiles.cpp) ----
    // The PNG preview of each element as the last package save wrote it,
    // under the fingerprint of what the element stored then (with the
    // pictures of the package, the collage flag and the renderer): a save
    // that stores an element exactly as before takes its PNG from here
    // instead of drawing and encoding it again.
    struct SavedPreview {
        quint64 first = 0;
        quint64 second = 0;
        QByteArray png;
    };
    // The element's PNG preview for the save: the saved one when its
    // fingerprint is given and matches, else drawn and encoded anew.
    // The fingerprints of the elements in a whole document's stored root,
    // in order; empty when the root does not hold one archive per element.
    static std::vector<SavedPreview> elementFingerprints(
        const ArchiveDictionary& root, const ArchiveArray& pictures, bool forCollage, int count);
    QByteArray previewPngForSave(int index, const std::optional<SavedPreview>& fingerprint, bool forCollage) const;
    std::vector<SavedPreview> mSavedPreviews;

    std::unique_ptr<CFTCDDocumentController> mProject;
    bool mExport = false;
    int mSaveAsTemplate = 0;
    QString mLoadingFilePath;
    bool mIsPackage = false;
    QString mFileName;
    int mUntitledNumber = 1;
    QString mFileType;
    CCDPrintInfo mPrintInfo;
    UndoManager mUndo;
    uint64_t mSavedToken = 0;
    std::weak_ptr<DocView> mDocView;
    std::vector<std::shared_ptr<LiveLink>> mActiveLinks;
};

// The object of the document's notifications ("Page Count Changed" …).
Q_DECLARE_METATYPE(CCDDocument*)
