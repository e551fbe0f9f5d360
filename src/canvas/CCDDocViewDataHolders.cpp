// The undoable text primitives of the canvas and the two commands by
// which imported data reaches the design: replaceText: (records dragged
// or sent from the import's text view) and rearrangeDataHolders: (every
// data holder of the project refilled from the current import).
#include "canvas/CCDDocView.h"

#include "canvas/ImportDataSource.h"
#include "canvas/ReplaceTextSource.h"
#include "document/CCDDocument.h"
#include "import/DataHolderFill.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTDefComponentText.h"
#include "kernel/text/CDDText.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/TabStops.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/view/CFTCDView.h"
#include "canvas/SenderValues.h"

#include <QSizeF>

namespace {

// Font size and side of a text made from the records when nothing
// selected takes them (points); its distance from the left edge.
constexpr double kRecordsFontSize = 8.0;
constexpr double kRecordsTextSide = 100.0;
constexpr double kRecordsTextLeft = 20.0;
const QString kLineDelimiter = QStringLiteral("\n");

// A data holder: a linked text or a circle text with a format and a
// delimiter string.
struct Holder {
    // At most one of the two pointers is set, because textHolder() tries the circle text only when
    // the linked cast fails.
    CFTTextExt* linked = nullptr;
    CFTACircleText* circle = nullptr;
    explicit operator bool() const { return linked || circle; }
    // Needs a holder that tests true. With neither pointer set, the circle branch would
    // dereference null; the same goes for delimiter().
    QString format() const { return linked ? linked->GetFormatString().getData() : circle->GetFormatString().getData(); }
    QString delimiter() const
    {
        return linked ? linked->GetDelimiterString().getData() : circle->GetDelimiterString().getData();
    }
};

// Gives an empty Holder for a null component, for one that cannot set text, for one of another
// type, and for one whose format or delimiter string is empty. Callers therefore test the result
// instead of repeating these checks.
Holder textHolder(CFTComponent* c)
{
    Holder holder;
    if (!c || !c->canSetText())
        return holder;
    holder.linked = dynamic_cast<CFTTextExt*>(c);
    holder.circle = holder.linked ? nullptr : dynamic_cast<CFTACircleText*>(c);
    // The holder is tested first, since format() and delimiter() may only be called once one of
    // the pointers is set.
    if (holder && (holder.format().isEmpty() || holder.delimiter().isEmpty()))
        return Holder();
    return holder;
}

// Text data that does not convert to AttributedString is wrapped as a plain string, so callers can
// keep one type for their undo snapshots whatever the component returns. The component itself must
// not be null.
AttributedString attributedTextOf(const CFTComponent* c)
{
    const QVariant data = c->GetTextData();
    if (data.canConvert<AttributedString>())
        return data.value<AttributedString>();
    return AttributedString(data.toString());
}

} // namespace

// ---- Text primitives ----------------------------------------------------------------

void CCDDocView::setStringForTextBoxForObject(const QString& string, CFTComponent* c)
{
    if (!c)
        return;
    if (m_Document)
        m_Document->updateDocView();
    if (c->GetText()) {
        const QString old = c->GetTextData().toString();
        // The inverse is this same method with the old characters, so running it records the
        // opposite step in turn. The closure holds the bare component pointer, so the component
        // has to stay alive as long as the undo entry does.
        registerUndo([old, c](CCCoreDocView* view) {
            static_cast<CCDDocView*>(view)->setStringForTextBoxForObject(old, c);
        });
    }
    c->SetString(CDDString(string));
    invalidateObject(c);
}

// Serves both as a command and as the inverse used by setFontAttrForObject(). The old text is read
// before anything is written, otherwise Undo would bring back the new one.
void CCDDocView::setAttrStringForObject(const AttributedString& string, CFTComponent* c)
{
    if (!c)
        return;
    const AttributedString old = attributedTextOf(c);
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->setAttrStringForObject(old, c); });
    AttributedString copy = string;
    // An extended text takes the string as object data, while other components take it through
    // their CDDText. One that has no CDDText keeps its text and is only redrawn.
    if (c->getClassID() == ciExtendedText)
        c->SetObjectData(&copy);
    else if (CDDText* text = c->GetText())
        text->setAttributedString(copy);
    invalidateObject(c);
}

void CCDDocView::setFontAttrForObject(const FontManager* manager, CFTComponent* c)
{
    if (!c || !manager || !c->canSetText())
        return;
    // Undo gives the text back with every run's own formatting.
    const AttributedString old = attributedTextOf(c);
    // The inverse is setAttrStringForObject() with the saved text, not a second font conversion,
    // since several different fonts may have been converted to the same one and could not be told
    // apart again.
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->setAttrStringForObject(old, c); });
    AttributedString converted = old;
    // Walks the runs of the old text while changing the converted one, so setting attributes
    // cannot disturb the list being iterated. Each run is converted from its own attributes, which
    // keeps differences the manager does not touch.
    for (const AttributedString::Run& run : old.runs())
        converted.setAttributes(manager->convertAttributes(run.attributes), run.range);
    if (c->getClassID() == ciExtendedText)
        c->SetObjectData(&converted);
    else if (CDDText* text = c->GetText())
        text->setAttributedString(converted);
    // Has to follow the assignment, because the component is expanded by the text it holds at that
    // moment.
    c->ExpandByText();
    invalidateObject(c);
}

// A sender that is itself a font manager supplies the conversion; with any other sender, null
// included, the shared manager does. The conversion goes to the element's default text first and
// then to each selected component.
void CCDDocView::changeAttributes(QObject* sender)
{
    const auto* manager = dynamic_cast<const FontManager*>(sender);
    if (!manager)
        manager = &FontManager::sharedFontManager();
    if (CFTCDDocument* element = ftDocument()) {
        const QVariant defaults = element->getDefComponentText()->GetTextData();
        // The attributes at position 0 stand for the whole default text. If its data is not an
        // attributed string, the conversion starts from an empty set.
        AttributeSet attributes = manager->convertAttributes(
            defaults.canConvert<AttributedString>() ? defaults.value<AttributedString>().attributesAt(0) : AttributeSet());
        element->getDefComponentText()->SetFontAttr(&attributes);
    }
    const ComponentList selection = m_ftView ? m_ftView->getSelection() : ComponentList();
    for (CFTComponent* c : selection)
        setFontAttrForObject(manager, c);
    // With nothing selected, no component change was recorded here, so there is no step to name.
    if (!selection.empty())
        setActionName("CHANGE_FONT");
    selectionChanged();
}

void CCDDocView::setDataFormatForObject(const QString& format, CFTComponent* c)
{
    if (!c)
        return;
    const QString old = c->GetDataFormat().getData();
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->setDataFormatForObject(old, c); });
    c->SetDataFormat(CDDString(format));
    // Validation runs after the new format is stored, so it works with that format and not the
    // previous one.
    if (CFTCDDocument* element = ftDocument())
        element->validateObjectsValue(false);
    invalidateObject(c);
    selectionChanged();
}

// Replaces text, format and delimiter as one step. A component that textHolder() rejects is only
// redrawn, with no undo entry. The list type and the old values are collected before the first
// write, because the writes below overwrite them.
void CCDDocView::replaceTextWithFormatStringWithDelimiterStringForObject(
    const AttributedString& text, const QString& format, const QString& delimiter, CFTComponent* c)
{
    const Holder holder = textHolder(c);
    if (!holder) {
        if (c)
            invalidateObject(c);
        selectionChanged();
        update();
        return;
    }
    // Read before the text is replaced and set again at the end, so the list type survives the
    // replacement.
    const listType list = c->GetListType();
    const AttributedString oldText = attributedTextOf(c);
    const QString oldFormat = holder.format();
    const QString oldDelimiter = holder.delimiter();
    const bool oldColumns = holder.linked && holder.linked->needAutoAdjustTabStops();
    // Everything is captured by value, including the holder's bare pointers, so the component must
    // outlive the entry.
    registerUndo([=](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->replaceTextWithFormatStringWithDelimiterStringForObject(
            oldText, oldFormat, oldDelimiter, c);
        // The flag is restored after the nested call, because that call clears it when the old
        // delimiter is not a newline. For example, with an old delimiter of a tab and the flag on,
        // the nested call turns it off and this line turns it on again.
        if (holder.linked)
            holder.linked->setNeedAutoAdjustTabStops(oldColumns);
    });
    AttributedString copy = text;
    if (holder.circle) {
        holder.circle->SetObjectData(&copy);
        holder.circle->SetFormatString(CDDString(format));
        holder.circle->SetDelimeterString(CDDString(delimiter));
        holder.circle->SetListType(list);
    } else {
        // Only a delimiter other than a newline switches the automatic tab stops off. A newline
        // leaves the flag as it was; it does not switch it on.
        if (delimiter != kLineDelimiter)
            holder.linked->setNeedAutoAdjustTabStops(false);
        holder.linked->SetObjectData(&copy);
        holder.linked->SetFormatString(CDDString(format));
        holder.linked->SetDelimeterString(CDDString(delimiter));
        // A linked text gets its list type back frame by frame, whereas a circle text takes it
        // directly.
        for (CFTTextBlock* frame : holder.linked->textBlocks())
            frame->SetListType(list);
    }
    invalidateObject(c);
    selectionChanged();
    update();
}

// Only components whose class id is ciCircleText are accepted; others are left alone without an
// undo entry.
void CCDDocView::setAtributedStringForCircleText(const AttributedString& string, CFTComponent* c)
{
    if (!c || c->getClassID() != ciCircleText)
        return;
    if (m_Document)
        m_Document->updateDocView();
    // Undo gives back the formatted text, not only its characters.
    const AttributedString old = attributedTextOf(c);
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setAtributedStringForCircleText(old, c);
    });
    AttributedString copy = string;
    c->SetObjectData(&copy);
    invalidateObject(c);
}

void CCDDocView::circleTextSheetDidEnd(CFTComponent*)
{
    if (!m_ftView)
        return;
    m_ftView->endEditText();
    // Only the text editing mode is reset to idle; if the view is in another mode after editing
    // ends, that mode is kept.
    if (m_ftView->getOperMode() == omTextEditing)
        m_ftView->setOperMode(omIdle);
    selectionChanged();
    update();
}

void CCDDocView::setRightCircleTextDirectionForObject(bool clockwise, CFTComponent* c)
{
    // Asking for the direction the text already has does nothing, so no empty step lands on the
    // undo stack.
    auto* circle = dynamic_cast<CFTACircleText*>(c);
    if (!circle || c->getClassID() != ciCircleText || circle->GetRightTextDirection() == clockwise)
        return;
    const bool old = circle->GetRightTextDirection();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setRightCircleTextDirectionForObject(old, c);
    });
    CFTTextServices::shared().SetRightTextDirection(c, clockwise);
    setActionName("SET_CIRCLE_TEXT_DIRECTION");
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setRightCircleTextDirectionAction(QObject* sender)
{
    performSelector(&CCDDocView::setRightCircleTextDirectionForObject, ftStylingSituation, SenderValues::isOn(sender));
}

void CCDDocView::copyTextFormattingToString(const CFTComponent* c, AttributedString* text)
{
    DataHolderFill::copyTextFormattingToString(c, text);
}

namespace {

// Requires the type, the exact class id and some text. Both tab stop commands rely on the null
// result to leave other components and empty texts untouched.
CFTTextExt* linkedTextWithText(CFTComponent* c)
{
    auto* linked = dynamic_cast<CFTTextExt*>(c);
    return linked && c->getClassID() == ciExtendedText && !attributedTextOf(c).isEmpty() ? linked : nullptr;
}

} // namespace

// Works on a copy of the text and writes it back through setAttrStringForObject(), which records
// the undo step. The name is therefore set after that call.
void CCDDocView::defaultTabstopsForObject(CFTComponent* c)
{
    CFTTextExt* linked = linkedTextWithText(c);
    if (!linked)
        return;
    AttributedString text = attributedTextOf(c);
    defaultTabstopsForString(&text);
    setAttrStringForObject(text, c);
    setActionName("DEFAULT_ARRANGEMENT");
    linked->setNeedAutoAdjustTabStops(false);
    selectionChanged();
}

void CCDDocView::adjustTabstopsForObject(CFTComponent* c)
{
    CFTTextExt* linked = linkedTextWithText(c);
    if (!linked)
        return;
    AttributedString text = attributedTextOf(c);
    adjustTabstopsForString(&text);
    setAttrStringForObject(text, c);
    setActionName("COLUMNS_ARRANGEMENT");
    // Switches the automatic adjustment on, the opposite of defaultTabstopsForObject(). A later
    // replacement with a delimiter other than a newline switches it off again.
    linked->setNeedAutoAdjustTabStops(true);
    selectionChanged();
}

void CCDDocView::defaultTabstopsAction(QObject*)
{
    performSelector(&CCDDocView::defaultTabstopsForObject, ftStylingSituation);
}

void CCDDocView::adjustTabstopsAction(QObject*)
{
    performSelector(&CCDDocView::adjustTabstopsForObject, ftStylingSituation);
}

void CCDDocView::setDefaultShadowFromMenu(QObject*)
{
    performSelector(&CCDDocView::setDefaultShadowForObject, ftStylingSituation, true);
}

// ---- Records from the import --------------------------------------------------------

void CCDDocView::replaceText(QObject* sender)
{
    const auto* source = dynamic_cast<const ReplaceTextSource*>(sender);
    if (!source || !m_ftView)
        return;
    AttributedString text = source->textStorage();
    const QString format = source->formatString();
    const QString delimiter = source->delimiterString();
    const ComponentList list = respondingComponentsForSituation(ftStylingSituation);
    for (CFTComponent* c : list) {
        // The component's formatting is copied onto the records before they are written into it,
        // since the replacement overwrites the text that the formatting comes from.
        copyTextFormattingToString(c, &text);
        replaceTextWithFormatStringWithDelimiterStringForObject(text, format, delimiter, c);
    }
    if (!list.empty()) {
        setActionName("CHANGE_TEXT");
    } else if (source->canCreateText()) {
        const AttributedString small = source->createTextWithFontSize(kRecordsFontSize);
        if (CFTComponent* c = source->createComponentWithText(small, QSizeF(kRecordsTextSide, kRecordsTextSide))) {
            const double h = ftDocument() ? ftDocument()->getDocumentSizeY() : 0;
            // Half the side is taken off the middle of the page to centre the text vertically. On
            // a page 300 points high this gives 300 / 2 - 100 / 2 = 100.
            moveComponentTo(c, QPointF(kRecordsTextLeft, h / 2 - kRecordsTextSide / 2));
            m_ftView->deselectAll();
            insertObject(c);
            setActionName("INSERT_OBJECT");
        }
    }
    refitAndRedraw();
}

// Swaps the image and its data reference while the picture keeps its bounds. Components that are
// not pictures are ignored. The old image, reference and source rectangle are read first, because
// together they make up the inverse.
void CCDDocView::putDataHolderImage(const Image& image, bool crop, const QString& reference, CFTComponent* c)
{
    auto* picture = dynamic_cast<CFTPicture*>(c);
    if (!picture)
        return;
    const Image old = picture->picture().getData();
    const QString oldReference = picture->getDataRef().getData();
    const bool hadCrop = picture->picture().hasSrcRect();
    const QRectF oldCrop = picture->picture().srcRect();
    registerUndo([=](CCCoreDocView* view) {
        // The old image goes back with cropping off, and the saved source rectangle is then set or
        // cleared explicitly, so Undo restores the earlier crop and does not compute a new one.
        // The nested call records the present image and crop before changing them, which gives
        // Redo the same precision.
        static_cast<CCDDocView*>(view)->putDataHolderImage(old, false, oldReference, c);
        if (hadCrop)
            picture->setSrcRect(float(oldCrop.x()), float(oldCrop.y()), float(oldCrop.width()), float(oldCrop.height()));
        else
            picture->clearSrcRect();
    });
    picture->setDataWithoutChangingBounds(image.get(), crop);
    picture->setDataRef(CDDString(reference));
    invalidateObject(c);
}

void CCDDocView::rearrangeDataHolders(QObject* sender)
{
    const auto* source = dynamic_cast<const ImportDataSource*>(sender);
    CFTCDDocumentController* project = ftDocumentController();
    // A sender of another type yields an empty list, so the return below covers a missing source
    // as well as an import without records. In both cases the holders keep their contents, and
    // source is not null further down.
    const QVariantList records = source ? source->getData() : QVariantList();
    if (!project || records.isEmpty()) {
        update();
        return;
    }
    // The canvas's edits of a refill: each through its undoable primitive.
    class CanvasEdits : public DataHolderFill::Edits {
    public:
        explicit CanvasEdits(CCDDocView* view)
            : mView(view)
        {
        }
        // Hands the holder's own format and delimiter back unchanged, so a refill replaces the
        // text and leaves the merge settings as they are.
        void replaceText(CFTComponent* holder, const AttributedString& text, bool) override
        {
            const Holder merge = textHolder(holder);
            mView->replaceTextWithFormatStringWithDelimiterStringForObject(
                text, merge.format(), merge.delimiter(), holder);
        }
        void replacePicture(CFTPicture* picture, const DataHolderFill::Image& image, bool crop,
            const QString& reference) override
        {
            mView->putDataHolderImage(image, crop, reference, picture);
        }

    private:
        // Borrowed pointer: the edits object lives on the stack of rearrangeDataHolders() and is
        // used only during the fill.
        CCDDocView* mView;
    };
    CanvasEdits edits(this);
    // The fill decides which holders change and calls back into edits for the writing, so the
    // changes made through it can be undone.
    DataHolderFill::fill(project, records, source->getArtWorks(), edits);
    setActionName("CHANGE_TEXT");
    update();
}
