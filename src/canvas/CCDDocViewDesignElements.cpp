// The canvas commands of the design elements: switching the current one,
// adding, duplicating and removing elements, reshaping the current one to
// another format or layout label, and its dimensions, disc diameters,
// margins, fold lines and text wrap. Each change records its inverse, so
// that Undo restores and Redo reapplies it.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocViewWindowLink.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDPaperFormat.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/view/CFTCDView.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Prompter.h"

#include <QVariantMap>

namespace {

const QString kActivePageChanged = QStringLiteral("Active Page Changed");
const QString kPageCountChanged = QStringLiteral("Page Count Changed");

// These keys are shared by foldLineDictionaries() and foldLinesFromDictionaries(). Undo of a fold
// line change passes through both, so a key changed in only one of them would lose that value.
const QString kSize = QStringLiteral("Size");
const QString kSizeType = QStringLiteral("Size Type");
const QString kType = QStringLiteral("Type");
const QString kPosition = QStringLiteral("Position");

// The element's format as it stands: its kind's format with the element's
// own sizes, diameters, fold lines and shape, its id and description.
std::shared_ptr<CCDDesignElementFormat> currentFormatOf(const CFTCDDocument* element)
{
    // The result may be null when the element yields no format, so the id and description are
    // filled in only after the test.
    std::shared_ptr<CCDDesignElementFormat> format = CCDDocument::designElementFormatOfElement(element);
    if (format) {
        format->setID(element->getLayoutID().getData());
        format->setDescription(element->getDescription().getData());
    }
    return format;
}

} // namespace

// ---- Shared endings ------------------------------------------------------------------

void CCDDocView::designElementsChanged(const char* notification)
{
    // A negative mode means that no fit is in force and the zoom stays as it is. Otherwise the
    // zoom is computed again, because the current element may now have another size.
    if (_fitSizeMode >= 0)
        adobtZoomToDocumentSize(_fitSizeMode);
    if (m_Document) {
        m_Document->updateDocView();
        NotificationCenter::defaultCenter().post(QString::fromLatin1(notification), QVariant::fromValue(m_Document));
    }
    update();
    selectionChanged();
}

// Leaves background mode in the canvas and tells the main window too, so that its foreground state
// agrees with the canvas.
void CCDDocView::leaveBackgroundEditing()
{
    setEditBackgroundMode(false);
    if (m_mainWindowController)
        m_mainWindowController->setForeground(false);
}

// ---- Switching -------------------------------------------------------------------------

void CCDDocView::selectDesignElement(int index)
{
    if (!m_Document || !m_ftView)
        return;
    // A switch is recorded only when there is already something to undo or redo. Geometry inverses
    // act on whichever element is current, so the switch has to sit between them on the stack.
    // After widening element 0 and switching to element 1, the first Undo returns to element 0 and
    // the second narrows it. With no history, a mere switch leaves nothing to undo.
    if (UndoManager* undo = undoManager(); undo && (undo->canUndo() || undo->canRedo())) {
        const int current = m_Document->currentDesignElementIndex();
        registerUndo([current](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->selectDesignElement(current); });
    }
    // Editing and selection belong to the element being left, so both end before the document
    // changes its current element.
    endEditText();
    deselectAll();
    m_Document->changeDesignElementDoc(index);
    if (_fitSizeMode >= 0)
        adobtZoomToDocumentSize(_fitSizeMode);
    // Asks for the current element again after the switch, so the one now shown is validated and
    // not the one just left.
    if (CFTCDDocument* element = ftDocument())
        element->validateObjectsValue(false);
    m_Document->updateDocView();
    NotificationCenter::defaultCenter().post(kActivePageChanged, QVariant::fromValue(m_Document));
    update();
    selectionChanged();
}

void CCDDocView::changeDesignElement(QObject* sender)
{
    if (!m_Document || !sender)
        return;
    if (SenderValues::tag(sender) == m_Document->currentDesignElementIndex())
        return;
    selectDesignElement(sender->property("selectedPage").toInt());
    // Mirrors the condition under which selectDesignElement() records a step, so a name is not
    // given when there is no history.
    if (UndoManager* undo = undoManager(); undo && (undo->canUndo() || undo->canRedo()))
        setActionName("CHANGE_DESIGN_ELEMENT");
    leaveBackgroundEditing();
}

// ---- Adding and removing -----------------------------------------------------------------

void CCDDocView::insertDesignElement(CFTCDDocument* element, int index)
{
    if (!m_Document || !element)
        return;
    // Insertion and removal are each other's inverse, and each records the other when it runs. The
    // entries hold the bare element pointer, so a removed element must stay alive while Undo or
    // Redo can still bring it back.
    registerUndo([element](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->removeDesignElement(element); });
    endEditText();
    deselectAll();
    // A negative index appends the element; any other inserts it at that place. A negative result
    // leaves the current index unchanged.
    const int added = index < 0 ? m_Document->addDesignElement(element) : m_Document->insertDesignElement(element, index);
    if (added >= 0)
        m_Document->setDesignElementIndex(added);
    designElementsChanged("Page Count Changed");
    if (m_mainWindowController)
        m_mainWindowController->updateCatalogMatrix();
}

void CCDDocView::removeDesignElement(CFTCDDocument* element)
{
    if (!m_Document || !element)
        return;
    // Undo puts the element back where it was, not after the last one.
    const int oldIndex = m_Document->indexOfDesignElement(element);
    // The index is read before the deletion, while the element still has one. If B is removed from
    // A, B, C, index 1 is recorded and Undo inserts B between A and C again.
    registerUndo([element, oldIndex](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->insertDesignElement(element, oldIndex);
    });
    endEditText();
    deselectAll();
    // The deletion returns the index that should become current; a negative one is not applied.
    const int current = m_Document->deleteDesignElement(element);
    if (current >= 0)
        m_Document->setDesignElementIndex(current);
    designElementsChanged("Page Count Changed");
    setActionName("DELETE_DESIGN_ELEMENT");
    if (m_mainWindowController)
        m_mainWindowController->updateCatalogMatrix();
}

// The format is required, the paper optional; without a paper, the element gets an empty paper id
// and the print settings keep their paper size.
void CCDDocView::addDesignElementWithFormat(const CCDDesignElementFormat* format, const CCDPaperFormat* paper)
{
    if (!m_Document || !format)
        return;
    auto* element = new CFTCDDocument();
    // The format is applied before insertion, so the zoom and the notification in
    // insertDesignElement() already meet the final size.
    CCDDocument::setDesignElementFormat(format, element, paper ? paper->idString() : QString());
    if (paper)
        m_Document->setPrintInfoPaperSize(paper);
    insertDesignElement(element);
    leaveBackgroundEditing();
}

void CCDDocView::duplicateDesignElement(QObject*)
{
    CFTCDDocument* current = ftDocument();
    if (!m_Document || !current)
        return;
    // Text editing ends before the element is stored, so the copy is not taken in the middle of an
    // edit.
    endEditText();
    // The copy is made by a round trip through an archive: the element writes itself into a
    // storing archive, the loading one takes over its contents, and a new element reads them. The
    // bytes can be detached only after the first Serialize().
    CDDArchive storing(true, ptOrdinary);
    current->Serialize(storing);
    CDDArchive loading(false, ptOrdinary);
    loading.Attach(storing.Dettach());
    auto* copy = new CFTCDDocument();
    copy->Serialize(loading);
    insertDesignElement(copy);
    leaveBackgroundEditing();
}

void CCDDocView::removeCurrentDesignElement()
{
    removeDesignElement(ftDocument());
    leaveBackgroundEditing();
}

void CCDDocView::deleteDesignElement(QObject*)
{
    // The last remaining element cannot be deleted, so a project that has elements keeps at least
    // one.
    if (!m_Document || m_Document->designElementsCount() < 2 || !ftDocument())
        return;
    // An empty element has nothing to lose and is removed without asking.
    if (ftDocument()->isEmpty()) {
        removeCurrentDesignElement();
        return;
    }
    const int answer = Prompter::shared().alert(Localization::text("DoYouWant"), Localization::text("YouMayCancel"),
        { Localization::text("Yes"), Localization::text("No") });
    // The first button is the default return.
    confirmationSheetDidEnd(answer == 0 ? 1 : 0);
}

void CCDDocView::confirmationSheetDidEnd(int returnCode)
{
    if (returnCode == 1)
        removeCurrentDesignElement();
}

// ---- Reshaping ------------------------------------------------------------------------------

void CCDDocView::changeDesignElementFormat(const CCDDesignElementFormat* format, const QString& paperID)
{
    CFTCDDocument* element = ftDocument();
    if (!m_Document || !element)
        return;
    // The format, paper, preset and size are all read before the element is reshaped. The first
    // three feed the inverse, the size feeds the shift of the components.
    const std::shared_ptr<CCDDesignElementFormat> old = currentFormatOf(element);
    const QString oldPaper = element->getPaperFormatName().getData();
    const QString oldPreset = element->getPresetName().getData();
    const double oldWidth = element->getDocumentSizeX();
    const double oldHeight = element->getDocumentSizeY();
    // Capturing the shared pointer by value keeps the old format alive until the entry is dropped,
    // which the bare pointer passed on below depends on.
    registerUndo([old, oldPaper, oldPreset](CCCoreDocView* view) {
        auto* canvas = static_cast<CCDDocView*>(view);
        canvas->changeDesignElementFormat(old.get(), oldPaper);
        // The preset name goes back after the nested call, which clears it. It is set on the
        // document directly, since changeDocumentPreset() would record a further step.
        if (CCDDocument* document = canvas->document())
            document->setPresetName(oldPreset);
    });
    // A newly chosen format no longer matches the preset, so its name is cleared.
    element->setPresetName(CDDString(QString()));
    CCDDocument::setDesignElementFormat(format, element, paperID);
    if (!paperID.isEmpty())
        m_Document->setPrintInfoPaperSizeForPaperID(paperID);
    // Half of the growth on each axis keeps the contents centred. Going from 300 to 400 wide moves
    // them by 50; Undo goes from 400 to 300 and moves them by -50, back to where they were.
    moveFirstPageComponents(
        (element->getDocumentSizeX() - oldWidth) / 2.0, (element->getDocumentSizeY() - oldHeight) / 2.0);
    designElementsChanged("Page Count Changed");
}

// Moves background and foreground components of the first page by the same distance. It records no
// undo step itself: its callers reverse the shift by running again with the old size.
void CCDDocView::moveFirstPageComponents(double dx, double dy)
{
    CFTCDDocument* element = ftDocument();
    if (!element || (dx == 0.0 && dy == 0.0))
        return;
    for (const bool background : { true, false }) {
        const ComponentList* list = element->GetComponentsPtr(0, background, false, 0);
        if (!list)
            continue;
        for (CFTComponent* c : *list) {
            if (auto* text = dynamic_cast<CFTTextExt*>(c)) {
                // A linked text is moved through its frames, each by the full distance, instead of
                // through the text object.
                for (CFTComponent* frame : text->getSubComponents())
                    frame->Move(dx, dy, m_ftView.get());
            } else if (c) {
                c->Move(dx, dy, m_ftView.get());
            }
        }
    }
}

// ---- Geometry --------------------------------------------------------------------------------

template <typename Arg, typename V>
void CCDDocView::changeGeometry(void (CCDDocView::*command)(Arg), V oldValue, const std::function<void()>& apply)
{
    // The argument type and the value type are deduced separately because a command may take a
    // const reference: for changeDocumentPreset() Arg is const QString& while V is QString. The
    // entry thus stores its own copy of the old value.
    if (!m_Document || !ftDocument())
        return;
    // The inverse is the command itself called with the old value, so running it records the value
    // it replaces. Callers have to read oldValue before calling, and apply must not run before the
    // entry is registered.
    registerUndo([command, oldValue](CCCoreDocView* view) { (static_cast<CCDDocView*>(view)->*command)(oldValue); });
    apply();
    m_Document->updateDocView();
    update();
    selectionChanged();
}

void CCDDocView::changeDocumentWidth(double width)
{
    // The old value is evaluated before changeGeometry() checks the document, hence the fallback
    // to zero here and in the commands below.
    const double old = m_Document ? m_Document->getWidth() : 0.0;
    changeGeometry(&CCDDocView::changeDocumentWidth, old, [this, width, old] {
        // Growing from 300 to 360 shifts the components by 30 to keep them centred; Undo runs the
        // same code from 360 to 300 and shifts them by -30. The captured old width is used, so the
        // result does not depend on when the document is resized.
        moveFirstPageComponents((width - old) / 2.0, 0.0);
        m_Document->setWidth(width);
    });
}

void CCDDocView::changeDocumentHeight(double height)
{
    const double old = m_Document ? m_Document->getHeight() : 0.0;
    changeGeometry(&CCDDocView::changeDocumentHeight, old, [this, height, old] {
        // Same centring as for the width, but only along the vertical axis.
        moveFirstPageComponents(0.0, (height - old) / 2.0);
        m_Document->setHeight(height);
    });
}

void CCDDocView::changeDocumentCornerRadius(double radius)
{
    changeGeometry(&CCDDocView::changeDocumentCornerRadius, m_Document ? m_Document->getCornerRadius() : 0.0,
        [this, radius] { m_Document->setCornerRadius(radius); });
}

void CCDDocView::changeDocumentHorizontal(bool horizontal)
{
    changeGeometry(&CCDDocView::changeDocumentHorizontal, m_Document && m_Document->getDocumentHorizontal(),
        [this, horizontal] { m_Document->setDocumentHorizontal(horizontal); });
}

void CCDDocView::changeDocumentOuterDiameter(double diameter)
{
    changeGeometry(&CCDDocView::changeDocumentOuterDiameter, m_Document ? m_Document->getOuterDiameter() : 0.0,
        [this, diameter] { m_Document->setOuterDiameter(diameter); });
}

void CCDDocView::changeDocumentInnerDiameter(double diameter)
{
    changeGeometry(&CCDDocView::changeDocumentInnerDiameter, m_Document ? m_Document->getInnerDiameter() : 0.0,
        [this, diameter] { m_Document->setInnerDiameter(diameter); });
}

void CCDDocView::changeDocumentFoldLineSize(double size)
{
    changeGeometry(&CCDDocView::changeDocumentFoldLineSize, m_Document ? m_Document->getFoldLineSize() : 0.0,
        [this, size] { m_Document->setFoldLineSize(size); });
}

void CCDDocView::changeDocumentPreset(const QString& name)
{
    changeGeometry(&CCDDocView::changeDocumentPreset, m_Document ? m_Document->presetName() : QString(),
        [this, name] {
            if (_fitSizeMode >= 0)
                adobtZoomToDocumentSize(_fitSizeMode);
            m_Document->setPresetName(name);
        });
}

void CCDDocView::changeOuterDiameterMargine(double diameter)
{
    // Checked here as well as in changeGeometry(), because the margin display is switched on and
    // the old diameter is read before that call.
    if (!m_Document || !ftDocument())
        return;
    // Margins are made visible so that the change can be seen. This also happens when Undo runs
    // the command.
    if (CFTCDDocumentController* project = ftDocumentController())
        project->setShowMargins(true);
    changeGeometry(&CCDDocView::changeOuterDiameterMargine, m_Document->margineOuterDiameter(),
        [this, diameter] { m_Document->setMargineOuterDiameter(diameter); });
    setActionName("CHANGE_OUTER_DIAMETER_MARGINE");
}

void CCDDocView::changeInnerDiameterMargine(double diameter)
{
    if (!m_Document || !ftDocument())
        return;
    if (CFTCDDocumentController* project = ftDocumentController())
        project->setShowMargins(true);
    changeGeometry(&CCDDocView::changeInnerDiameterMargine, m_Document->margineInnerDiameter(),
        [this, diameter] { m_Document->setMargineInnerDiameter(diameter); });
    setActionName("CHANGE_INNER_DIAMETER_MARGINE");
}

void CCDDocView::setMarginCauseTextWrap(bool wrap)
{
    CFTCDDocument* element = ftDocument();
    if (!element)
        return;
    changeGeometry(&CCDDocView::setMarginCauseTextWrap, element->isWrap(), [element, wrap] {
        // The flag is set before the wrapping path is rearranged, so the rearrangement takes place
        // under the new setting, in Undo as well.
        element->setWrap(wrap);
        element->rearrangeWrappingPath();
    });
    setActionName("SET_TEXT_WRAP");
}

void CCDDocView::changeDocumentFoldLines(const QVariantList& lines)
{
    // The old lines are turned into dictionaries because that is the form this command accepts, so
    // the inverse can call it directly.
    const QVariantList old = m_Document ? foldLineDictionaries(m_Document->getFoldLines()) : QVariantList();
    changeGeometry(&CCDDocView::changeDocumentFoldLines, old,
        [this, lines] { m_Document->setFoldLines(foldLinesFromDictionaries(lines)); });
}

QVariantList CCDDocView::foldLineDictionaries(const std::vector<_foldLine>& lines)
{
    QVariantList dictionaries;
    // Keeps the order of the lines and writes all four values of each, so that converting back
    // gives the same list.
    for (const _foldLine& line : lines)
        dictionaries << QVariantMap { { kSize, line.size }, { kSizeType, line.sizeType }, { kType, line.type },
            { kPosition, line.position } };
    return dictionaries;
}

std::vector<_foldLine> CCDDocView::foldLinesFromDictionaries(const QVariantList& dictionaries)
{
    std::vector<_foldLine> lines;
    for (const QVariant& entry : dictionaries) {
        // Entries that are not maps are skipped, so the result can be shorter than the input.
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap d = entry.toMap();
        _foldLine line;
        // A missing key reads as zero. A map that holds only Position 120 becomes a line at 120
        // whose size, size type and type are 0.
        line.size = d.value(kSize).toDouble();
        line.sizeType = d.value(kSizeType).toInt();
        line.type = d.value(kType).toInt();
        line.position = d.value(kPosition).toDouble();
        lines.push_back(line);
    }
    return lines;
}
