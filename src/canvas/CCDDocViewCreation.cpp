// The commands that make new components without a drag: text frames,
// circle and merge texts of a standard size, smart fields through their
// sheet, pictures, backgrounds, basic shapes and text-art items; and the
// temporary copy of a picture's source file that becomes its data
// reference.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocViewContentLinks.h"
#include "canvas/CCImageEditorController.h"
#include "canvas/CCDDocViewWindowLink.h"
#include "canvas/SenderValues.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/text/CDDVariant.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDefComponentBox.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/ui/CSmartFieldEditor.h"
#include "kernel/view/CFTCDView.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"
#include "platform/UndoScope.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QUrl>

namespace {

// Where a new smart field waits, outside every design, for its sheet.
constexpr double kFieldParking = 1000000.0;

bool parked(const CFTComponent* c)
{
    // Exact comparison is sound here: the parking value is a whole number that even a float holds
    // exactly, so a field that was not moved compares equal.
    return c->GetOriginX() == kFieldParking && c->GetOriginY() == kFieldParking;
}

} // namespace

// ---- Hooks ------------------------------------------------------------------------

void CCDDocView::installContentHooks()
{
    // The hooks capture this canvas and must not be called after it is gone. Those that drop their
    // argument run the command with no sender; openSmartFieldEditorForObject passes its component
    // on, and with it the duty to delete it.
    mContentLinks = std::make_shared<CCDDocViewContentLinks>(this);
    mEditorHooks.openSmartFieldEditor = [this](CFTComponent*) { openSmartFieldEditor(nullptr); };
    mEditorHooks.openSmartFieldEditorForObject = [this](CFTComponent* c) { openSmartFieldEditorForObject(c); };
    mEditorHooks.openImageEditorDialog = [this](CFTComponent*) { openImageEditorDialog(nullptr); };
    mEditorHooks.editTetherItems = [this](CFTComponent*) { editTetherItems(nullptr); };
    // The shared editor is looked up when the provider is called, not when it is installed.
    mImageEditorProvider = [] { return static_cast<ImageEditing*>(CCImageEditorController::sharedImageEditor()); };
}

QPointF CCDDocView::designCentrePoint() const
{
    const CFTCDDocument* element = ftDocument();
    if (!element)
        return {};
    // The same point as the centre of standardTextBounds: a 600 by 400 element gives (301, 200).
    // Without an element the result is (0, 0).
    return { element->getDocumentSizeX() / 2 + 1, element->getDocumentSizeY() / 2 };
}

// ---- Text objects -------------------------------------------------------------------

void CCDDocView::createTextObject(CFTComponent* c)
{
    // Finishes a text component that the kernel view has just created: selects it alone, redraws
    // it and registers the undo. A null component, from a failed creation, is ignored.
    if (!c || !m_ftView)
        return;
    m_ftView->deselectAll();
    m_ftView->select(c);
    invalidateObject(c);
    selectionChanged();
    // Side, back flag and element index are read now and captured by value, because the canvas may
    // show another side when the undo runs.
    const int side = m_ftView->getCurrentSideSmart();
    const bool back = m_ftView->isBack();
    const int element = currentDesignElementIndex();
    // The entry holds a raw pointer, so the component has to stay alive for as long as this undo
    // can run. The deletion goes through the view handed to the lambda, not through this canvas.
    registerUndo([c, side, back, element](CCCoreDocView* view) {
        view->deleteObjectSideIsBackDeselectDocumentIndexWithSubComponents(c, side, back, true, element, true);
    });
    setActionName("CREATE_OBJECT");
}

namespace {

// The quarter-inset rectangle of the element: centred on its design centre.
QRectF standardTextBounds(const CFTCDDocument* element)
{
    // For a 600 by 400 element this gives x = 151, y = 100, width 300 and height 200.
    const double w = element->getDocumentSizeX();
    const double h = element->getDocumentSizeY();
    return { w / 4 + 1, h / 4, w / 2, h / 2 };
}

} // namespace

void CCDDocView::createTextExt(QObject*)
{
    if (!m_ftView || !ftDocument())
        return;
    const QRectF r = standardTextBounds(ftDocument());
    createTextObject(m_ftView->CreateTextExtBoxWithBounds(r.x(), r.y(), r.width(), r.height()));
}

void CCDDocView::createCircleText(QObject*)
{
    if (!m_ftView || !ftDocument())
        return;
    const QRectF r = standardTextBounds(ftDocument());
    createTextObject(m_ftView->CreateCircleTextWithBounds(r.x(), r.y(), r.width(), r.height()));
}

void CCDDocView::createMergeText(QObject* sender)
{
    if (!m_ftView || !ftDocument())
        return;
    const QRectF r = standardTextBounds(ftDocument());
    // The sender's tag selects which merge text the kernel creates, so one command serves several
    // menu items.
    createTextObject(m_ftView->CreateMergeTextWithBounds(r.x(), r.y(), r.width(), r.height(), SenderValues::tag(sender)));
}

// ---- Smart fields -------------------------------------------------------------------

void CCDDocView::insertSmartField(QObject*)
{
    CFTCDDocument* element = ftDocument();
    if (!element)
        return;
    // The field is created at the parking position and as a date. It belongs to no design yet;
    // ownership passes to openSmartFieldEditorForObject.
    CFTComponent* field
        = CFTTextServices::shared().newSmartField(kFieldParking, kFieldParking, element->getDefComponentBox(), tcDateTime);
    if (field)
        openSmartFieldEditorForObject(field);
}

namespace {

// Sample values for the sheet. Sides count from 0 and pages from 1, so side 0 is shown as page 1.
// Without a view or an element, page number and page count fall back to 1.
QVariantMap editorDescription(const CFTCDView* view, const CFTCDDocument* element)
{
    return { { QStringLiteral("DateTime"), QDateTime::currentDateTime() },
        { QStringLiteral("PageNumber"), view ? view->getSide() + 1 : 1 },
        { QStringLiteral("PageCount"), element ? element->getSidesCount(false) : 1 } };
}

} // namespace

// Takes ownership of the field. It is deleted here if it is no smart field or if the sheet does
// not start; otherwise smartFieldSheetDidEnd inserts or deletes the field it gets as context.
void CCDDocView::openSmartFieldEditorForObject(CFTComponent* field)
{
    auto* smart = dynamic_cast<CFTSmartField*>(field);
    if (!smart) {
        delete field;
        return;
    }
    QVariantMap description = editorDescription(m_ftView.get(), ftDocument());
    description.insert(QStringLiteral("CreateNewField"), true);
    // The reference keeps the temporary empty list alive to the end of the method when there is no
    // view.
    const ComponentList& selection = m_ftView ? m_ftView->getSelection() : ComponentList();
    // Placing on the master page is offered unless the first selected component is being edited,
    // when the field would go into its text.
    description.insert(
        QStringLiteral("AllowPlaceOnMasterPage"), !(!selection.empty() && selection.front()->isEditing()));
    if (!CSmartFieldEditor::sharedSmartFieldEditor().startSmartFieldEditor(smart, window(), mContentLinks.get(), description))
        delete field;
}

// Edits a field that is already in the design, and looks at the first selected object alone.
// Unlike a new field, it is not deleted when the sheet fails to start, since the design still uses
// it.
void CCDDocView::openSmartFieldEditor(QObject*)
{
    if (!m_ftView || m_ftView->getSelection().empty())
        return;
    auto* smart = dynamic_cast<CFTSmartField*>(m_ftView->getSelection().front());
    if (!smart)
        return;
    CSmartFieldEditor::sharedSmartFieldEditor().startSmartFieldEditor(
        smart, window(), mContentLinks.get(), editorDescription(m_ftView.get(), ftDocument()));
}

void CCDDocViewContentLinks::smartFieldEditorSheetDidEnd(CSmartFieldEditor* editor, int returnCode, CFTSmartField* context)
{
    // The sheet's end arrives as a callback, so it opens an undo scope of its own and does not
    // rely on the command that showed the sheet.
    UndoScope scope(mCanvas->undoManager());
    mCanvas->smartFieldSheetDidEnd(editor ? editor->dataFormat() : QString(), returnCode, context);
}

// Handles two cases. Without a context, the format goes to the first selected object. With one,
// the context is a new field owned here, which every path below either deletes or passes to
// insertObject.
void CCDDocView::smartFieldSheetDidEnd(const QString& dataFormat, int returnCode, CFTComponent* context)
{
    if (!context) {
        // A return code of 0 means that the sheet was accepted; any other code leaves the selected
        // object as it is.
        if (returnCode == 0 && m_ftView && !m_ftView->getSelection().empty()) {
            setDataFormatForObject(dataFormat, m_ftView->getSelection().front());
            setActionName("SET_DATA_FORMAT");
        }
        return;
    }
    CFTCDDocument* element = ftDocument();
    if (returnCode != 0 || !element || !m_ftView) {
        // A cancelled sheet, or a design that has gone meanwhile, would otherwise leak the field,
        // which no design holds.
        delete context;
        return;
    }
    context->SetDataFormat(CDDString(dataFormat));
    const int category = int(context->GetTextCategory());
    // The format is remembered under a separate key for dates and for page numbers, so neither
    // overwrites the other.
    if (category == tcDateTime) {
        UserDefaults::setObject(QString::fromLatin1(CSmartFieldEditor::recentDateTimeFormatKey), dataFormat);
        // The value is the time at which the sheet ends, not the time at which the field was
        // created.
        context->SetValue(CDDVariant(QDateTime::currentDateTime()));
    } else if (category >= tcPageNumber && category <= tcDocumentCategory) {
        // The range test above relies on the order of the category constants. The value is a pair:
        // the second of four sides gives 2 and 4.
        CDDVariant value;
        value.SetIntValues(m_ftView->getSide() + 1, element->getSidesCount(false));
        context->SetValue(value);
        UserDefaults::setObject(QString::fromLatin1(CSmartFieldEditor::recentPageNumberFormatKey), dataFormat);
    }
    // A field still at the parking position is centred, one with a real origin keeps it. This
    // comes after format and value are set, so the size read is the current one. A field 100 wide
    // on a 600 wide element gets x = 250.
    if (parked(context))
        context->SetOrigin((element->getDocumentSizeX() - context->GetSizeX()) / 2,
            (element->getDocumentSizeY() - context->GetSizeY()) / 2);
    if (mEditor && m_ftView->getOperMode() == omTextEditing) {
        // The text being edited takes the field's text; the field goes.
        mEditor->insertText(context->GetTextData().toString());
        delete context;
        update();
        return;
    }
    deselectAll();
    insertObject(context);
    update();
}

// ---- Temporary copies ---------------------------------------------------------------

QString CCDDocView::recordTemporaryCopy(const Image& image)
{
    // An empty reference is returned for no image and for names with the prefix of pictures still
    // to be loaded. The callers insert the picture all the same, with an empty data reference.
    if (!image || image->name().startsWith(PictureNames::urlNeedLoadPrefix))
        return {};
    return temporaryPictureReference(image);
}

// ---- Pictures and shapes ------------------------------------------------------------

CFTComponent* CCDDocView::insertImageAtPoint(const Image& image, QPointF point)
{
    // Runs before the image is checked, so a null image also hides the internet part of the
    // window.
    if (m_mainWindowController) {
        if (image && image->name().startsWith(PictureNames::urlPrefix))
            m_mainWindowController->updateInternet();
        else
            m_mainWindowController->hideInternet();
    }
    if (!image || !m_ftView)
        return nullptr;
    CFTComponent* c = m_ftView->CreatePicture(CDDPicture(image));
    if (!c)
        return nullptr;
    c->setDataRef(CDDString(recordTemporaryCopy(image)));
    // The image's own size is only the input; the component takes the size that prepareImageSize
    // returns.
    const NSSize size = prepareImageSize(NSSize { float(image->size().width()), float(image->size().height()) });
    c->SetSize(size.width, size.height);
    // The point is the centre of the picture, not its corner: a 100 by 50 picture at (300, 200)
    // gets the origin (250, 175).
    c->SetOrigin(point.x() - size.width / 2.0, point.y() - size.height / 2.0);
    if (CFTComponent* oper = m_ftView->getOperObject())
        invalidateObject(oper);
    m_ftView->deselectAll();
    insertObject(c);
    if (UserDefaults::boolForKey(QStringLiteral("FTShowImageName")))
        qInfo().noquote() << PictureNames::withoutFullSizePrefix(image->name());
    return c;
}

void CCDDocView::insertImage(QObject*)
{
    // A cancelled dialog gives an empty list and leaves the action name alone. If several files
    // are chosen, the first is inserted.
    const QStringList paths = Prompter::shared().openPaths(Localization::text("Insert Picture"), QString());
    if (paths.isEmpty())
        return;
    makeNewImageFromURL(QUrl::fromLocalFile(paths.front()), designCentrePoint());
    setActionName("INSERT_OBJECT");
}

void CCDDocView::insertBackGroundImage(const Image& image)
{
    CFTCDDocument* element = ftDocument();
    // Validity is tested as well as null, because the image's size goes into the fitting below.
    if (!image || !image->isValid() || !element || !m_ftView)
        return;
    CFTComponent* c = m_ftView->CreatePicture(CDDPicture(image));
    if (!c)
        return;
    c->setDataRef(CDDString(recordTemporaryCopy(image)));
    const double w = element->getDocumentSizeX();
    const double h = element->getDocumentSizeY();
    const FTSize size = FTFitOut(FTSize { image->size().width(), image->size().height() }, FTSize { w, h });
    c->SetSize(size.width, size.height);
    // Centres the fitted picture on the element. Where it is larger, the origin is negative: a
    // width of 700 on a 600 wide element starts at -50 and overhangs equally on both sides.
    c->SetOrigin((w - size.width) / 2, (h - size.height) / 2);
    m_ftView->deselectAll();
    insertObject(c);
}

CFTComponent* CCDDocView::insertBasicShapeAtPoint(int type, QPointF point)
{
    CFTCDDocument* element = ftDocument();
    if (!element || !m_ftView)
        return nullptr;
    const NSSize size = prepareShapeSize(type);
    auto* shape = new CFTFilledBasicShape(0, 0, size.width, size.height, element->getDefComponentBox());
    shape->setType(compType(type));
    // Set again after the type, so the shape ends up with the prepared size whatever setType does
    // to it. The origin below is computed from that same size.
    shape->SetSize(size.width, size.height);
    shape->SetOrigin(point.x() - size.width / 2.0, point.y() - size.height / 2.0);
    m_ftView->deselectAll();
    insertObject(shape);
    return shape;
}

// ---- Text-art items -----------------------------------------------------------------

void CCDDocView::showVexmorAlert()
{
    Prompter::shared().alert(Localization::text("Vexmor"),
        Localization::text("This functionality requires Mac OS X 10.4 or higher"), { Localization::text("OK") });
}

// Inserts the standard text-art picture together with its data, then opens it for editing. Both
// resource files are required; if either is missing, nothing is inserted.
void CCDDocView::vexmor(QObject* sender)
{
    const QString image = BundleResources::pathForResource(QStringLiteral("VexmorImage"), QStringLiteral("pdf"));
    const QString data = BundleResources::pathForResource(QStringLiteral("VexmorData"), QStringLiteral("xml"));
    if (image.isEmpty() || data.isEmpty()) {
        qWarning().noquote() << "The text-art resources are missing";
        return;
    }
    if (!makeNewImageFromURLFromTetherDataFile(QUrl::fromLocalFile(image), QUrl::fromLocalFile(data), designCentrePoint()))
        return;
    // Works on the selection, so it depends on the insertion above having left the new picture
    // selected.
    editTetherItems(sender);
    setActionName("INSERT_OBJECT");
}

void CCDDocView::editTetherItems(QObject*)
{
    if (!m_ftView)
        return;
    // A copy, because editing an object may change the selection while the loop runs. Every object
    // that cannot be edited raises its own alert, so two failures show two.
    const ComponentList selection = m_ftView->getSelection();
    for (CFTComponent* c : selection)
        if (!editTetherForObject(c))
            showVexmorAlert();
}
