#pragma once

// The design canvas of a document window: the active design element of a
// CCDDocument drawn at the current zoom and edited with the mouse, inside
// its CCDDocScrollView.

#include "canvas/CCCoreDocView.h"
#include "canvas/CCDropProperties.h"
#include "canvas/CircleTextCanvasCommands.h"
#include "canvas/CCDTextRulerClient.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/TextEditEvent.h"
#include "document/CCDDocument.h"
#include "platform/NotificationCenter.h"

#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QTimer>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>

class CCDDocScrollView;
class CCDDocViewWindowLink;
class CCDDesignElementFormat;
class CCDPaperFormat;
class CCTextView;
class CFTCDDocument;
class CFTCDDocumentController;
class CFTCDView;
class CFTLayoutGuideline;
class QMimeData;
// Content into the design.
class AttributedString;
class CCDDocViewContentLinks;
class ImageEditing;
class QMenu;
class QUrl;

// Coordinates. The canvas is one widget inside the scroll view's viewport
// (the "superview"), as large as the visible area, the element and the
// selection need. Design units are points of the element, origin at its
// top-left corner, y downward. A canvas pixel p is m_DocOrigin + s × point,
// s being the scale (device pixels per point, kept by the kernel view, so
// convertToPoint(1) answers it); the origin is always at a half pixel, so
// that one-pixel lines at whole points are crisp. The resolution is 72: at a
// display factor of 1, 100 % is one point per logical pixel.
//
// Mouse. A press hands the kernel the point shifted by half a device pixel
// and acts on its answer; while the button is held every move is a drag
// step (Command added while "FTSnap" is off) and a timer goes on
// scrolling while the pointer rests outside the visible area; the release
// (or a lost mouse grab, which ends as a release) ends the operation and
// registers its undo: one undo step per gesture, each inverse registering
// its own inverse so that Redo works. An Alt-drag (Ctrl+Alt as well) of a
// pressed or moving selection carries it out as a QDrag.
//
// The canvas is the host of the in-place text editors: it paints the
// hosted editor, hands it the keys and hears of its changes.
//
// No exception leaves an event handler: a failure is logged and the
// gesture ends.
class CCDDocView : public CCCoreDocView,
                   public CCTextEditingHost,
                   public CircleTextCanvasCommands,
                   public CCDropProperties {
public:
    // Pasteboard (MIME) types of the drag-out.
    static const QString productDocumentMimeType; // "ProductDocumentType"
    static const QString pdfMimeType;
    static const QString tiffMimeType;
    static const QString dragStartXMimeType; // "DragAndDropStartX"
    static const QString dragStartYMimeType; // "DragAndDropStartY"

    // The editors a press opens; a later stage fills them. Each gets the
    // component concerned (the new smart field for openSmartFieldEditorForObject,
    // which then owns it).
    struct EditorHooks {
        std::function<void(CFTComponent*)> openSmartFieldEditor;
        std::function<void(CFTComponent*)> openSmartFieldEditorForObject;
        std::function<void(CFTComponent*)> openImageEditorDialog;
        std::function<void(CFTComponent*)> editTetherItems;
    };

    explicit CCDDocView(QWidget* parent = nullptr);
    ~CCDDocView() override;

    // ---- Binding ----
    // Binds the canvas to the document (not owned: it must outlive the
    // binding, or the canvas be unbound first), sets it up and posts "Page
    // Count Changed" with the document as object. Null logs "m_Document is
    // nil" and unbinds the canvas (no kernel view, nothing drawn).
    void setDocument(CCDDocument* document);
    CCDDocument* document() const { return m_Document; }
    CFTCDDocumentController* ftDocumentController() const;
    // The active design element, null without one.
    CFTCDDocument* ftDocument() const;
    CFTCDView* ftView() const { return m_ftView.get(); }
    CFTACoreView* ftCoreView() const override;
    CFTACoreDoc* ftCoreDoc() const override;
    UndoManager* undoManager() const override;
    int currentDesignElementIndex() const override;
    // The enclosing scroll view, null when the canvas is not in one.
    CCDDocScrollView* scrollView() const;
    // The document window's side of the canvas; null talks to nobody.
    void setMainWindowController(CCDDocViewWindowLink* link) { m_mainWindowController = link; }
    CCDDocViewWindowLink* mainWindowController() const { return m_mainWindowController; }
    void setEditorHooks(EditorHooks hooks) { mEditorHooks = std::move(hooks); }
    // The default box component of the current element (the catalogs
    // style inserted shapes by it); null without a kernel view.
    CFTComponent* getDefComponent() const override;
    // Device pixels per inch of the display the canvas assumes: 72.
    static double resolution();
    // Rebuilds the kernel view at 100 % and places the element (nothing
    // without a document).
    void setupView();
    // Marks the whole canvas for redisplay.
    void updateComponents();
    bool editBackgroundMode() const;
    // Selection tool, nothing selected, the layer chosen, the canvas refitted.
    void setEditBackgroundMode(bool on);
    using CCCoreDocView::selectAll;
    void selectAll();
    void deselectAll();
    // A web picture has arrived: the objects showing that address redraw.
    void updateImage(const QString& url);

    // ---- Sizes for new objects (points) ----
    NSSize prepareShapeSize(int compType) const;
    NSSize getComponentSizeByComponentType(int compType) const { return prepareShapeSize(compType); }
    NSSize prepareImageSize(NSSize size) const;
    float getPointAfterConvertation(float length) const { return convertToPoint(length); }
    // What a drag into the canvas asks of it (CCDropProperties).
    QSizeF getComponentSizeByComponentType(compType kind) const override
    {
        const NSSize size = prepareShapeSize(kind);
        return { size.width, size.height };
    }
    double getPointAfterConvertation(double length) const override { return convertToPoint(float(length)); }

    // ---- Geometry (sizes in viewport pixels) ----
    QPointF docOrigin() const { return { m_DocOriginX, m_DocOriginY }; }
    // The canvas pixel of a design point and back.
    QPointF canvasPointFromDesign(QPointF point) const;
    QPointF designPointFromCanvas(QPointF pixel) const;
    // Centres the element in the visible area (20 pixels from the edge
    // when it does not fit).
    void adobtPositionToViewSize(QSizeF visible);
    // Makes the canvas cover the visible area, the element and the
    // selection, scrolling when the origin had to move.
    void adobtSizeToDocumentSize(QSizeF visible);
    // Fits the zoom: 1 the width, 2 the height, any other mode the page.
    void adobtZoomToDocumentSize(int mode);
    void resizeWithOldSuperviewSize(QSizeF oldSize);
    int fitSizeMode() const { return _fitSizeMode; }

    // ---- Zoom ----
    // Total scale × 100 / display factor.
    double zoomPercent() const;
    void zoomIn(QObject* sender);
    void zoomOut(QObject* sender);
    float zoomValueBoundaryTo(float percent, bool stepUp);
    void setZoomByValue(float percent);
    void setZoom100(QObject* sender);
    // The sender's "tag" (a fit mode) or, with tag 0, its "text" ("150%").
    void setZoom(QObject* sender);
    void zoomFit(QObject* sender);

    // ---- Tool modes ----
    void selectMode(QObject* sender);
    void fieldMode(QObject* sender);
    void separatorMode(QObject* sender);
    void textExtMode(QObject* sender);
    void circleTextMode(QObject* sender);
    void textExtNextMode(QObject* sender);
    void textExtPrevMode(QObject* sender);
    void smartFieldMode(QObject* sender);
    void circleMode(QObject* sender);
    void bindSelectedRadioMode(QObject* sender);
    bool textColorFlag() const { return m_bText; }
    bool fieldColorFlag() const { return m_bField; }
    bool separatorColorFlag() const { return m_bSep; }

    // ---- Colour panel ----
    // The sender's "color" on the styled selection ("CHANGE_FORECOLOR")
    // and, without undo, on the element's defaults; nothing while the
    // inspector's colour well is active.
    void changeColor(QObject* sender);
    // Whether the inspector's colour well takes the colour panel's
    // changes; false until the inspector installs its answer.
    static void setColorActiveProvider(std::function<bool()> provider);
    static bool colorActive();

    // ---- View toggles ----
    // Toggles the scroll view's rulers and stores "FTRulersVisible".
    void showRuler(QObject* sender);
    void showMargins(QObject* sender);
    void setDrawObjectBorders(QObject* sender);
    void showGuidesAndMarginsAndObjectBorders(QObject* sender);
    void showGuidelineAreas(QObject* sender);
    // The sender's "editBackground" property chooses the layer.
    void editBack(QObject* sender);
    void setSelectedAttributes(QObject* sender);
    void changeDocumentBackgroundColor(QObject* sender);
    void onClick(QObject* sender);

    // ---- Mouse operations ----
    // Registers the undo of a finished operation by its answer.
    void endOperation(int flags);
    // Starts in-place editing of the operated component at the point.
    void startEditTextWithEvent(const TextEditEvent* event, FTPoint point);
    void endEditText();
    // The cursor of the canvas over a canvas pixel (tool, then the
    // selection's rectangles with the selection tool).
    QCursor cursorAt(QPointF pixel) const;
    int cursorTypeAt(QPointF pixel) const;
    static int cursorTypeForTool(int tool);
    bool isTracking() const { return mTracking != Tracking::None; }
    // Interval of the autoscroll timer (ms).
    static constexpr int autoscrollInterval = 30;

    // ---- Undoable guideline primitives ----
    void addLayoutGuidelineOnPage(CFTLayoutGuideline* guideline, int page);
    void deleteLayoutGuidelineOnPage(CFTLayoutGuideline* guideline, int page);

    // ---- The editor host ----
    void addEditor(CCFieldEditor* editor) override;
    void removeEditor(CCFieldEditor* editor) override;
    bool hasWindow() const override { return true; }
    void makeFirstResponder(CCFieldEditor* editor) override;
    void textDidChange() override;
    void textStorageDidProcessEditing() override;
    void setupRulerView() override;
    CCFieldEditor* hostedEditor() const { return mEditor; }

    // ---- In-place text editing: keys, clicks, commands, ruler (CCDDocViewTextEditing.cpp) ----
    // The editor ends its edit: the kernel ends it; with the tab movement
    // editing starts again at once on the same component.
    void textDidEndEditing(CCFieldEditor* editor, int movement) override;
    // Whether an edited text shows its ruler: the scroll view's rulers.
    bool isViewNeedsRulers() const override;
    // The hosted editor of a flowing text's frame, null for none.
    CCTextView* hostedTextView() const;
    // The commands the canvas hands to the hosted editor while a text is
    // edited (clipboard, deletes, field commands), and the ruler menu's.
    bool takesTextCommand(const QString& id) const;
    void performTextCommand(const QString& id, QObject* sender);
    void validateTextCommand(const QString& id, CommandState& state) const;
    // The ruler menu's item (its represented object and tag): a tab of
    // the item's kind at the marker's place; the old marker goes unless a
    // new one is to be added.
    void changeRulerFromMenu(QObject* sender);
    // The font change goes to the hosted editor while a text is edited.
    void changeFont(QObject* sender) override;
    // The horizontal ruler shows the markers of the edited paragraph.
    void updateRulerMarkers();

    // ---- Drag-out ----
    // The drag data of the selection in z-order, with the press point
    // (unshifted, design units); null without a selection or a document.
    std::unique_ptr<QMimeData> dragDataForSelection(QPointF pressPoint, QImage* image, QPointF* hotSpot) const;
    // Runs a QDrag; a test installs its own runner to see the data.
    using DragRunner = std::function<void(std::unique_ptr<QMimeData>, const QImage&, QPoint hotSpot)>;
    void setDragRunner(DragRunner runner) { mDragRunner = std::move(runner); }

    // ---- Commands ----
    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;
    void validateCommand(const QString& id, CommandState& state) const override;

    // ==== Content into the design (CCDDocViewContent*.cpp) ====
    // Outside content made into components of the active element, the
    // clipboard, drops, creation and replacement commands, the context
    // menu and the data holders. Points are design units.

    // MIME types of the program's own pasteboard types, and of the
    // platform's that the canvas reads.
    static QString mimeTypeForPasteboardType(const char* type);
    static const QString tessalineDocumentMimeType; // "TessalineDocumentType"
    static const QString attributedTextMimeType; // "MireltorAttributedText"
    static const QString namedImageMimeType; // "Named Image PasteBoard Type"
    static const QString dataReferenceMimeType; // "Data Reference PasteBoard Type"
    static const QString backgroundMimeType; // "Background PasteBoard Type"
    static const QString collageMimeType; // "Collage PasteBoard Type"
    static const QString liveLinkMimeType; // "LiveLink PasteBoard Type": item data (property list)
    static const QString rtfMimeType; // "text/rtf"
    static const QString rtfdMimeType; // flat RTFD
    static const QString vCardMimeType; // "text/vcard"
    // A plain string ("text/plain"; a list of URLs alone is none).
    static const QString plainTextMimeType;

    // -- Made from outside content --
    // Loads a component archive and inserts each component moved by the
    // offset; the kernel's load result (false for data that loads nothing).
    bool makeNewObjectsWithData(const QByteArray& data, QPointF offset);
    // A linked text from RTFD, RTF or plain text at the point; false
    // without text.
    bool makeNewTextFromPasteboard(const QMimeData* pasteboard, QPointF point);
    // An image of the pasteboard into the object (a picture's image kept
    // in its frame) or the shape's picture fill, else a new picture.
    bool makeNewImageFromPasteboard(
        const QMimeData* pasteboard, QPointF point, CFTComponent* object, CFTComponent* shape, bool isBasicShape);
    // File URLs only; false for other URLs and unreadable images (which
    // the user is told about, naming the file).
    bool makeNewImageFromURL(const QUrl& url, QPointF point);
    bool makeNewImageFromContentsOfFile(const QString& path, QPointF point);
    // The picture covering the element, at the back.
    bool makeNewBackgroundFromContentsOfFile(const QString& path);
    // A picture with the live-link data of the data file (an XML property
    // list dictionary).
    bool makeNewImageFromURLFromTetherDataFile(const QUrl& image, const QUrl& data, QPointF point);
    // Opens a live-linked picture in its application; true (and nothing
    // done) for any other component; false when no editor may open it.
    bool editTetherForObject(CFTComponent* c);
    // Merge field n of every text of every element gets string n.
    void fillTextMergeFieldsWithArray(const QStringList& strings);
    // The image of a file: the one registered as "PREFIX_FILE" + path, else
    // the file read and registered so; null when it cannot be read.
    static Image imageForFile(const QString& path);

    // -- Clipboard and duplication --
    // The clipboard the commands use (the application's unless set).
    void setClipboardMimeProvider(std::function<const QMimeData*()> reader, std::function<void(QMimeData*)> writer);
    void copy(QObject* sender);
    void cut(QObject* sender);
    void paste(QObject* sender);
    void pasteAsPlainText(QObject* sender);
    void duplicate(QObject* sender);
    // The copy data of the components (own archive, PDF, TIFF).
    std::unique_ptr<QMimeData> copyDataForComponents(ComponentList components) const;
    // Centre of the visible area in design units (the paste point).
    QPointF pastePoint() const;

    // -- Creation --
    void createTextExt(QObject* sender);
    void createCircleText(QObject* sender);
    // The sender's "tag" is the merge field's number.
    void createMergeText(QObject* sender);
    void insertSmartField(QObject* sender);
    void openSmartFieldEditorForObject(CFTComponent* field);
    void openSmartFieldEditor(QObject* sender);
    // The end of the smart-field sheet (0 accepts); the context is the new
    // field or null; the format is the editor's.
    void smartFieldSheetDidEnd(const QString& dataFormat, int returnCode, CFTComponent* context);
    // A new picture of the image centred on the point, or null.
    CFTComponent* insertImageAtPoint(const Image& image, QPointF point);
    // Asks for a picture file; the first chosen goes to the design centre.
    void insertImage(QObject* sender);
    void insertBackGroundImage(const Image& image);
    CFTComponent* insertBasicShapeAtPoint(int type, QPointF point);
    void vexmor(QObject* sender);
    void editTetherItems(QObject* sender);
    // The data reference of a new picture of the image: its source file's
    // temporary copy (none for a web picture not loaded yet).
    static QString recordTemporaryCopy(const Image& image);
    // (W / 2 + 1, H / 2).
    QPointF designCentrePoint() const;

    // -- Replacement, image editing, libraries --
    // The sender's "imageName" (and "image", "imageRef") as a catalog
    // cell gives them.
    void replaceImage(QObject* sender);
    void replaceGeneratorImage(const Image& image);
    void replaceImageInSelection(const Image& image);
    // The sender's "imageName".
    void replaceBasicShape(QObject* sender);
    // The sender's represented object's "shapeName", else its "text".
    void replaceBasicShapeWithMenu(QObject* sender);
    void replaceBasicShapeWithName(const QString& name);
    void replaceBasicShapeForObject(int type, CFTComponent* c);
    void replaceImageForObject(const Image& image, CFTComponent* c);
    void replaceImageSavingBoundForObject(const Image& image, CFTComponent* c);
    void setSourceRectIsClearForObject(QRectF rect, bool clear, CFTComponent* c);
    void setImageReplaceableFlagForObject(bool flag, CFTComponent* c);
    void setImageReplaceableFlagAction(QObject* sender);
    using ImageEditorProvider = std::function<ImageEditing*()>;
    // Where the image editor comes from; without one the command logs
    // "Can't load image editor".
    void setImageEditorProvider(ImageEditorProvider provider) { mImageEditorProvider = std::move(provider); }
    void openImageEditorDialog(QObject* sender);
    // The first picture of the selection as name.pdf / name.tif; false
    // (nothing posted) when nothing was written, with a message to the user.
    bool addSelectionToLibraryWithName(const QString& folder, const QString& name);
    // The whole document as a package name.tldoc, written atomically.
    bool addSelectionToBackgroundLibraryWithName(const QString& folder, const QString& name);

    // -- Text, fields, data holders --
    void setStringForTextBoxForObject(const QString& string, CFTComponent* c);
    void setAttrStringForObject(const AttributedString& string, CFTComponent* c);
    void setDataFormatForObject(const QString& format, CFTComponent* c);
    // The manager's conversion run by run; undo restores every run.
    void setFontAttrForObject(const FontManager* manager, CFTComponent* c);
    // The font panel's change: the element's text defaults, then each
    // selected text ("CHANGE_FONT").
    void changeAttributes(QObject* sender);
    void replaceTextWithFormatStringWithDelimiterStringForObject(
        const AttributedString& text, const QString& format, const QString& delimiter, CFTComponent* c);
    // The circle-text sheet's change: the text replaced, undo restoring
    // the formatted text it had.
    void setAtributedStringForCircleText(const AttributedString& string, CFTComponent* c) override;
    // Circle texts only, and only when the direction differs
    // ("SET_CIRCLE_TEXT_DIRECTION").
    void setRightCircleTextDirectionForObject(bool clockwise, CFTComponent* c);
    // A check box: its state on the styled selection.
    void setRightCircleTextDirectionAction(QObject* sender);
    // Sender: a ReplaceTextSource.
    void replaceText(QObject* sender);
    // Sender: an ImportDataSource.
    void rearrangeDataHolders(QObject* sender);

    // -- Column tab stops, counter and file fields --
    // The component's formatting onto the text: a linked text's attributes
    // and its tab stops (fitted to the columns when its columns flag is
    // set, else the default ones), a circle text's attributes; nothing for
    // other components.
    static void copyTextFormattingToString(const CFTComponent* c, AttributedString* text);
    // Linked texts with a text only: the default tab stops
    // ("DEFAULT_ARRANGEMENT", columns flag off) or stops fitted to the
    // columns ("COLUMNS_ARRANGEMENT", flag on); undone with the text.
    void defaultTabstopsForObject(CFTComponent* c);
    void adjustTabstopsForObject(CFTComponent* c);
    void defaultTabstopsAction(QObject* sender);
    void adjustTabstopsAction(QObject* sender);
    // The default shadow on the styled selection.
    void setDefaultShadowFromMenu(QObject* sender);
    // Undoable field settings; each notifies the inspector. The counter's
    // label (start and increment) and the file field's (file and column)
    // are rebuilt where they show the value. Other components are left
    // alone.
    void setShowNamedForObject(bool flag, CFTComponent* c);
    void setCounterStartNumberForObject(int start, CFTComponent* c);
    void setCounterIncrementForObject(int increment, CFTComponent* c);
    void setCounterNumberOfDigitsForObject(int digits, CFTComponent* c);
    void setCounterLeadingZerosForObject(bool flag, CFTComponent* c);
    void setFileCountFieldsForObject(int mode, CFTComponent* c);
    void setFileNumberFieldForObject(int column, CFTComponent* c);
    // Reads the file and rebuilds the label.
    void setFileFieldFileNameForObject(const QString& path, CFTComponent* c);
    void setDelimeterForObject(const QString& delimiter, CFTComponent* c);
    // The circle-text sheet ended: the kernel view leaves text editing.
    void circleTextSheetDidEnd(CFTComponent* circleText) override;

    // -- Drops --
    // The operation a drag of that data offers over the point.
    Qt::DropAction dragOperationForDraggingInfo(const QMimeData* data, QPointF point);
    // Performs a drop of the data at the point; `imageOrigin` is the top-left
    // design point of the dragged image when known.
    void concludeDragOperation(const QMimeData* data, QPointF point, std::optional<QPointF> imageOrigin = {});
    // The component marked as drop target, or null.
    CFTComponent* dropTarget() const { return _pObjectEnteredIn; }
    void replaceBackgroundConcludeDND(const QString& package, bool fromDrop);
    void replaceCollageConcludeDND(const QString& package, bool fromDrop);
    // The sender's "imageName" is the package path.
    void replaceBackgroundByAction(QObject* sender);
    void replaceCollageByAction(QObject* sender);

    // -- Context menu, validation, centring --
    // The menu of a secondary click at the canvas pixel (null for none);
    // the canvas keeps it.
    QMenu* menuForEvent(QPointF pixel, Qt::KeyboardModifiers modifiers);
    // A new menu of a's items followed by b's (null when both are null).
    static QMenu* concatenateMenus(QMenu* a, QMenu* b, QWidget* parent);
    // Enables the window's zoom buttons by the scale.
    void validateToolbarItem();
    // Tag 101 centres vertically, others horizontally, by panel.
    void alignComponentsToDocumentCenterByPanel(QObject* sender);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    bool takesContentCommand(const QString& id) const;
    bool performContentCommand(const QString& id, QObject* sender);
    bool validateContentCommand(const QString& id, CommandState& state) const;
    // ==== end of content into the design ====

    // ==== The inspector's text and image panes (CCDDocViewInspector*.cpp) ====
    // The first component of the styled selection whose data-field list is
    // not empty, null for none.
    CFTComponent* firstTextWithDataFields() const;
    // The text pane's data-field row: the tag becomes the highlighted field
    // of that text; a text not being edited starts in-place editing on it
    // (the kernel view in text editing); the text redraws. Nothing without
    // such a text.
    void highlightDataFieldForEditing(int tag);
    // ==== end of the inspector's text and image panes ====

    // ==== Design elements and their geometry (CCDDocViewDesignElements.cpp) ====
    // Every change records its inverse with the document's undo manager;
    // the callers name most steps. Lengths are points, fold-line sizes and
    // positions millimetres.

    // -- Switching --
    // Makes the element at the index current (undoably once the undo stack
    // holds anything: switching in a document nothing was done to records
    // no step), deselecting everything; posts "Active Page Changed".
    void selectDesignElement(int index);
    // The page strip's (or the assistant's) choice: its "selectedPage";
    // nothing when its "tag" is the current index. Leaves background
    // editing and shows the foreground tab.
    void changeDesignElement(QObject* sender);

    // -- Adding and removing --
    // Adds the element (at the index; appended for -1) and makes it
    // current; posts "Page Count Changed".
    void insertDesignElement(CFTCDDocument* element, int index = -1);
    // Removes the element, making the one before it current; its undo puts
    // it back at the index it had ("DELETE_DESIGN_ELEMENT").
    void removeDesignElement(CFTCDDocument* element);
    // A new element of the format made for the paper layout (none: null),
    // whose page size the print info then takes. No step name.
    void addDesignElementWithFormat(const CCDDesignElementFormat* format, const CCDPaperFormat* paper);
    // A copy of the current element, added after the last. No step name.
    void duplicateDesignElement(QObject* sender);
    // The menu command: nothing for a single element; an empty current
    // element goes at once, another after the user said "Yes" to
    // "DoYouWant".
    void deleteDesignElement(QObject* sender);
    // The question's end: 1 ("Yes") removes the current element.
    void confirmationSheetDidEnd(int returnCode);

    // -- Reshaping --
    // The current element takes the format and the paper layout's id (its
    // page size too when the id names a layout); the components of its
    // first page move by half the change of size. The undo restores the
    // element exactly as it was: format, sizes, paper and preset name.
    void changeDesignElementFormat(const CCDDesignElementFormat* format, const QString& paperID);

    // -- Geometry of the current element --
    // A width or height change moves the first page's components by half
    // the change, so that the design stays centred.
    void changeDocumentWidth(double width);
    void changeDocumentHeight(double height);
    void changeDocumentCornerRadius(double radius);
    void changeDocumentHorizontal(bool horizontal);
    void changeDocumentOuterDiameter(double diameter);
    void changeDocumentInnerDiameter(double diameter);
    // The first fold line's size (millimetres).
    void changeDocumentFoldLineSize(double size);
    void changeDocumentPreset(const QString& name);
    // Margin diameters turn "Show Margins" on (their undo leaves it on).
    void changeOuterDiameterMargine(double diameter);
    void changeInnerDiameterMargine(double diameter);
    void setMarginCauseTextWrap(bool wrap);
    // Fold lines as dictionaries {"Size", "Size Type", "Type", "Position"}
    // (a missing key reads 0); an empty list removes every fold line.
    void changeDocumentFoldLines(const QVariantList& lines);
    static QVariantList foldLineDictionaries(const std::vector<_foldLine>& lines);
    static std::vector<_foldLine> foldLinesFromDictionaries(const QVariantList& lines);
    // ==== end of design elements ====

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseDown(QMouseEvent* event) override;
    void mouseDragged(QMouseEvent* event) override;
    void mouseUp(QMouseEvent* event) override;
    FTPoint convertFromWindow(QPointF point) const override;
    void selectMode() override { selectMode(nullptr); }
    // A press, drag or release inside the hosted editor is the editor's
    // (true: taken).
    bool editorMouseDown(QMouseEvent* event, int clickCount);
    bool editorMouseDragged(QMouseEvent* event);
    bool editorMouseUp(QMouseEvent* event);
    // A drag entering or moving over the hosted editor: copy for text,
    // rich text, a colour, files or an address card, none otherwise
    // (true: answered).
    bool editorDragEvent(QEvent* event);

private:
    enum class Tracking { None, Kernel, Rotation };
    using CommandAction = void (CCDDocView::*)(QObject*);
    static const QHash<QString, CommandAction>& viewCommandTable();

    // Set-up and geometry (CCDDocView.cpp).
    QSizeF superviewSize() const;
    NSSize elementSize() const;
    void setScale(double scale);
    static double halfPixel(double value);

    // Drawing (CCDDocViewDrawing.cpp).
    void drawContent(QPainter& painter, const QRectF& dirty);
    std::optional<QPainterPath> surfacePath(double scale) const;
    void drawSurface(QPainter& painter, const QPainterPath& surface, double scale);
    void drawSelectBox(QPainter& painter, NSRect rect, double scale);
    void drawFoldLines(QPainter& painter, double scale);
    void drawGuideLines(QPainter& painter, double scale);
    QImage surfaceShadow(const QPainterPath& surface, double scale);
    // The blurred silhouette of `surface` at `scale` (device pixels per
    // point), with a margin of the blur's reach; null when it would be
    // too large. Touches nothing of the view: runs on any thread.
    static QImage makeSurfaceShadow(const QPainterPath& surface, double scale);
    // Makes the shadow of the surface as it is now on a thread of its
    // own, so that the first paint finds it made (the start shows the
    // window sooner); does nothing once a shadow has been drawn.
    void startSurfaceShadow();

    // Mouse (CCDDocViewMouse.cpp).
    FTPoint shiftedPoint(QPointF pixel) const;
    static int modifierFlags(Qt::KeyboardModifiers modifiers);
    void press(QMouseEvent* event, int clickCount);
    // True when tracking follows.
    bool pressResult(int result, FTPoint at);
    void dragStep(QPointF pixel, Qt::KeyboardModifiers modifiers);
    void release(QPointF pixel, Qt::KeyboardModifiers modifiers);
    void linkedBoxRelease(int result, FTPoint at);
    void afterEvent(int result, bool ended);
    void endTracking();
    void autoscrollStep();
    void mouseGrabLost();
    void dragOut(QPointF pixel, Qt::KeyboardModifiers modifiers);
    void updateWebSearchBar();
    void refit();
    void openHook(const std::function<void(CFTComponent*)>& hook, CFTComponent* c);
    void updateCursor(QPointF pixel);
    void changeLayoutGuideline(CFTLayoutGuideline* guideline, int page, bool add);

    // Design elements (CCDDocViewDesignElements.cpp).
    // What every change of the element list or the current element ends
    // with: the fit mode again, the window's canvas, the notification, the
    // selection.
    void designElementsChanged(const char* notification);
    void leaveBackgroundEditing();
    // Moves every component of the current element's first page (the
    // background first) by the offset; a linked text frame by frame.
    void moveFirstPageComponents(double dx, double dy);
    // One geometry command: records the same command with the old value,
    // applies the new one, redraws.
    template <typename Arg, typename V>
    void changeGeometry(void (CCDDocView::*command)(Arg), V oldValue, const std::function<void()>& apply);
    void removeCurrentDesignElement();

    // Commands (CCDDocViewCommands.cpp).
    void setToolMode(int tool, bool text, bool field, bool separator);
    void toggleFit(int tag);
    void setProjectFlag(bool margins, bool borders);

    CCDDocument* m_Document = nullptr;
    double m_DocOriginX = 0.0;
    double m_DocOriginY = 0.0;
    double m_currOriginX = 0.0;
    double m_currOriginY = 0.0;
    std::unique_ptr<CFTCDView> m_ftView;
    QColor m_selectColor;
    CCDDocViewWindowLink* m_mainWindowController = nullptr;
    std::map<CFTCDDocument*, unsigned> m_pasteDelta;
    bool m_bText = false;
    bool m_bField = false;
    bool m_bSep = false;
    int _fitSizeMode = -1;
    NSRect prevSBUpdateRect {};
    bool mFitting = false;

    EditorHooks mEditorHooks;
    NotificationCenter::Token mImageObserver {};
    CCFieldEditor* mEditor = nullptr;
    DragRunner mDragRunner;
    // Text editing: the rulers' clients and a drag inside the editor.
    std::unique_ptr<CCDTextRulerClient> mTextRulerClient;
    std::unique_ptr<CCRulerClient> mCanvasRulerClient;
    bool mEditorTracking = false;

    Tracking mTracking = Tracking::None;
    FTPoint mPressPoint {};
    QPointF mPressDesignPoint;
    QPointF mLastPixel;
    Qt::KeyboardModifiers mLastModifiers {};
    QTimer mAutoscrollTimer;

    // ---- Content into the design ----
    void installContentHooks();
    // Moves the component (a linked text by all its frames) so that its
    // box starts at the point.
    void moveComponentTo(CFTComponent* c, QPointF origin);
    void putDataHolderImage(const Image& image, bool crop, const QString& reference, CFTComponent* c);
    void markDropTarget(CFTComponent* c);
    CFTComponent* selectedComponentAt(QPointF point, bool (CFTComponent::*test)() const);
    CFTComponent* currentComponentAt(QPointF point, bool (CFTComponent::*test)() const);
    bool pasteOwnData(const QMimeData* data);
    QByteArray tiffDataForComponents(ComponentList components, int resolution) const;
    void createTextObject(CFTComponent* c);
    void reportUnreadablePicture(const QString& path);
    void refitAndRedraw();
    void showVexmorAlert();
    std::unique_ptr<CFTCDDocumentController> loadPackageProject(const QString& package) const;
    void replaceDesignWithPackage(const QString& package, bool fromDrop, bool collage);
    CFTComponent* _pObjectEnteredIn = nullptr;
    ImageEditorProvider mImageEditorProvider;
    std::function<const QMimeData*()> mClipboardReader;
    std::function<void(QMimeData*)> mClipboardWriter;
    std::shared_ptr<QMenu> mContextMenu;
    std::shared_ptr<CCDDocViewContentLinks> mContentLinks;

    // The surface shadow, kept while the scale and the outline stay.
    QImage mShadowImage;
    QRectF mShadowBounds;
    double mShadowScale = 0.0;
    // The shadow being made on its thread, for this outline and scale; the
    // thread is joined when the paint takes the shadow or the view goes.
    std::future<QImage> mShadowMaking;
    std::thread mShadowThread;
    QRectF mShadowMakingBounds;
    double mShadowMakingScale = 0.0;
};
