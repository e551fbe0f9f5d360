// The canvas's mouse side: the press, the drag steps with autoscrolling and
// the release as a state machine over the kernel view's answers, the undo
// of each finished operation, the drag-out, and the cursors.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocViewWindowLink.h"
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTLayoutGuideline.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/view/CCDMainProperties.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QDebug>
#include <QDrag>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

namespace {

// Answers of the kernel's mouse calls.
constexpr int kChanged = 0x1;
// Together with kSmartField this bit separates a field to be made from one that was hit; at a
// release it makes the operation one that gets an undo.
constexpr int kCreated = 0x2;
constexpr int kRedrawList = 0x4;
constexpr int kBandChanged = 0x8;
constexpr int kStartEditing = 0x20;
constexpr int kImageEditor = 0x80;
// This answer and kPreviousBox are read at the release, where they lead to linkedBoxRelease before
// the common afterEvent.
constexpr int kNextBox = 0x400;
constexpr int kPreviousBox = 0x800;
constexpr int kNextBoxMade = 0x1000;
constexpr int kNextFrameAdded = 0x2000;
constexpr int kPreviousBoxMade = 0x4000;
constexpr int kPreviousFrameAdded = 0x8000;
// These four bits together are 0xF000. An answer with one of them skips the changed and created
// handling of afterEvent and goes straight to endOperation, even in the middle of a drag.
constexpr int kFrameOperations = kNextBoxMade | kNextFrameAdded | kPreviousBoxMade | kPreviousFrameAdded;
constexpr int kSmartField = 0x10000;
constexpr int kLiveLink = 0x100000;
// Tolerance of a linked-box click, in device pixels.
constexpr double kBoxTolerance = 4.5;
// Resolution of the drag-out's PDF and TIFF.
constexpr int kDragResolution = 600;
constexpr double kDragImageOpacity = 0.8;

// Runs a step of a gesture; nothing thrown gets past it.
template <typename F> void guarded(const char* step, F&& f)
{
    // Qt does not support exceptions leaving an event handler, so a failing step is logged and the
    // event counts as handled. The rest of the step is skipped, and state it had already set stays
    // set.
    try {
        f();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Canvas" << step << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Canvas" << step << "failed";
    }
}

// Gives null for a null component as well as for one of another class, so callers need a single
// check.
CFTTextExt* asTextExt(CFTComponent* c)
{
    return dynamic_cast<CFTTextExt*>(c);
}

} // namespace

// ---- Points and flags ------------------------------------------------------------

FTPoint CCDDocView::shiftedPoint(QPointF pixel) const
{
    // The kernel gets points moved by half a canvas pixel towards the origin. If convertToPoint(1)
    // is 2, half is 0.25 design units, and a pixel at design point (10, 20) is sent as (9.75,
    // 19.75).
    const QPointF p = designPointFromCanvas(pixel);
    const double half = 0.5 / convertToPoint(1.0f);
    return FTMakePoint(float(p.x() - half), float(p.y() - half));
}

// Translates Qt's modifiers into the masks the kernel calls take: Alt becomes kOptionMask and
// Control kCommandMask. Other modifiers are dropped. dragStep adds kCommandMask by itself when
// snapping is off.
int CCDDocView::modifierFlags(Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftMask;
    if (modifiers & Qt::AltModifier)
        flags |= kOptionMask;
    if (modifiers & Qt::ControlModifier)
        flags |= kCommandMask;
    return flags;
}

// ---- Events -----------------------------------------------------------------------

bool CCDDocView::event(QEvent* event)
{
    // The text editor's drag handling sees each event first; what it takes reaches neither the
    // gesture handling below nor the base class.
    if (editorDragEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // While a text is edited, Tab is a key of the text, not a move of
        // the keyboard focus.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (mEditor && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
        break;
    }
    // Several of these events may come in a row for one loss. Ending the gesture sets mTracking to
    // None, so the later ones find nothing to release. The base class still gets the event.
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        // The grab is gone: the gesture ends as a release where it was.
        if (mTracking != Tracking::None)
            mouseGrabLost();
        break;
    case QEvent::FocusOut:
        if (mTracking != Tracking::None) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A popup or a switch of window takes the mouse away. Other focus changes, such as a
            // plain setFocus on another widget, leave the gesture running.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                mouseGrabLost();
        }
        break;
    default:
        break;
    }
    return CCCoreDocView::event(event);
}

void CCDDocView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The scope is opened before the editor is offered the click, so that undo steps registered on
    // either path fall inside it.
    UndoScope scope(undoManager());
    if (editorMouseDown(event, 2))
        return;
    guarded("double click", [&] { press(event, 2); });
}

void CCDDocView::mouseDown(QMouseEvent* event)
{
    // A running text editor has first claim on the press; when it takes it, no canvas gesture
    // begins and mTracking is left alone.
    if (editorMouseDown(event, 1))
        return;
    guarded("press", [&] { press(event, 1); });
}

void CCDDocView::mouseDragged(QMouseEvent* event)
{
    if (editorMouseDragged(event))
        return;
    guarded("drag", [&] {
        // Position and modifiers are kept before anything else because autoscrollStep and
        // mouseGrabLost have no mouse event of their own and replay these.
        mLastPixel = event->position();
        mLastModifiers = event->modifiers();
        // The gesture's owner was settled at the press: a rotation goes to the base class, a
        // kernel gesture to dragStep. With no gesture running the move just updates the cursor,
        // and with it the rotate state the next press reads.
        if (mTracking == Tracking::Rotation) {
            CCCoreDocView::mouseDragged(event);
            return;
        }
        if (mTracking == Tracking::Kernel && (event->buttons() & Qt::LeftButton)) {
            dragStep(event->position(), event->modifiers());
            return;
        }
        if (mTracking == Tracking::None)
            updateCursor(event->position());
    });
}

void CCDDocView::mouseUp(QMouseEvent* event)
{
    // Releases of other buttons are ignored, so a right click during a left drag does not end it.
    if (event->button() != Qt::LeftButton || editorMouseUp(event))
        return;
    guarded("release", [&] {
        if (mTracking == Tracking::Rotation) {
            CCCoreDocView::mouseUp(event);
            mTracking = Tracking::None;
            return;
        }
        // A press that ended in an editor or a dialog left mTracking at None, and its release then
        // does nothing here.
        if (mTracking == Tracking::Kernel)
            release(event->position(), event->modifiers());
    });
}

// Ends the running gesture by the same path as a real release, at the last recorded position. It
// does nothing when no gesture runs, so press() and event() can both call it.
void CCDDocView::mouseGrabLost()
{
    UndoScope scope(undoManager());
    guarded("lost grab", [&] {
        if (mTracking == Tracking::Rotation) {
            // The base class takes its release as a mouse event, so one is built: left as the
            // button released, and no button still held, as after a real left release.
            QMouseEvent up(QEvent::MouseButtonRelease, mLastPixel, mapToGlobal(mLastPixel), Qt::LeftButton,
                Qt::NoButton, mLastModifiers);
            CCCoreDocView::mouseUp(&up);
            mTracking = Tracking::None;
            return;
        }
        if (mTracking == Tracking::Kernel)
            release(mLastPixel, mLastModifiers);
    });
}

// ---- Press ------------------------------------------------------------------------

void CCDDocView::press(QMouseEvent* event, int clickCount)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press while a gesture still runs (its release never came) ends it
    // first.
    if (mTracking != Tracking::None)
        mouseGrabLost();
    setFocus(Qt::MouseFocusReason);
    mLastPixel = event->position();
    mLastModifiers = event->modifiers();
    // The rotate state was set by the last updateCursor, so it is the cursor shown before the
    // press that decides. The kernel is not told of a rotation press, and the press points below
    // keep their former values.
    if (isRotateState()) {
        CCCoreDocView::mouseDown(event);
        mTracking = Tracking::Rotation;
        return;
    }
    // Two press points are kept. This one is unshifted and serves the drag-out's start values and
    // hot spot; mPressPoint, shifted by half a pixel, is what the kernel and the text editor get.
    mPressDesignPoint = designPointFromCanvas(event->position());
    if (!m_ftView)
        return;
    mPressPoint = shiftedPoint(event->position());
    update();
    // The kernel's list is emptied before the call so that pressResult finds just the objects of
    // this press, and again afterwards so that the first drag step starts with none.
    m_ftView->clearInvalObjects();
    const int flags = modifierFlags(event->modifiers());
    const int result = clickCount < 2 ? m_ftView->MouseLDown(mPressPoint.x, mPressPoint.y, flags)
                                      : m_ftView->MouseLDoubleClick(mPressPoint.x, mPressPoint.y, flags);
    const bool tracking = pressResult(result, mPressPoint);
    m_ftView->clearInvalObjects();
    // Assigned after pressResult, whose answer tells whether drag steps and a release should
    // follow. A press that opened an editor leaves None here.
    mTracking = tracking ? Tracking::Kernel : Tracking::None;
}

void CCDDocView::openHook(const std::function<void(CFTComponent*)>& hook, CFTComponent* c)
{
    // Calling an empty std::function throws, so a hook that was not set is passed over. The
    // component goes on as it is, null included.
    if (hook)
        hook(c);
}

bool CCDDocView::pressResult(int result, FTPoint at)
{
    // The tests run from the answers that end the gesture to those that let it go on, and the
    // first match wins. An answer of 0x10002 makes a new smart field, while 0x10000 alone opens
    // the editor for the field that was hit.
    if (result & kSmartField) {
        if (result & kCreated) {
            // The tool goes back to selection in the kernel view and in this view, so that the
            // next press does not make another field.
            if (m_ftView->getToolMode() == tmSmartField) {
                m_ftView->setToolMode(tmSelection);
                setToolMode(tmSelection, false, false, false);
            }
            // The kernel leaves its creation running; the field goes to
            // its editor instead.
            m_ftView->setOperMode(omIdle);
            CFTCDDocument* element = ftDocument();
            CFTComponent* field = element
                ? CFTTextServices::shared().newSmartField(at.x, at.y, element->getDefComponentBox(), tcDateTime)
                : nullptr;
            // A set hook receives the new field's pointer. Without one nothing else would hold the
            // field, so it is deleted here; with no document the pointer is null and the delete
            // has no effect.
            if (field && mEditorHooks.openSmartFieldEditorForObject)
                mEditorHooks.openSmartFieldEditorForObject(field);
            else
                delete field;
        } else {
            openHook(mEditorHooks.openSmartFieldEditor, m_ftView->getOperObject());
        }
        return false;
    }
    if (result & kStartEditing) {
        // Objects touched by the press are invalidated before the editor starts, while the
        // kernel's list still holds them; press() clears it on return.
        for (CFTComponent* c : m_ftView->getInvalObjects()) {
            invalidateObject(c);
            selectionChanged();
        }
        TextEditEvent click;
        // The editor's click is given in the same shifted design coordinates as the kernel's
        // press, not in widget pixels.
        click.type = TextEditEvent::LeftMouseDown;
        click.location = QPointF(at.x, at.y);
        startEditTextWithEvent(&click, at);
        // Tracking is refused below, so no release will finish this operation; its undo, if the
        // answer has a created or changed bit, must be registered now.
        endOperation(result);
        return false;
    }
    if (result & kImageEditor) {
        openHook(mEditorHooks.openImageEditorDialog, m_ftView->getOperObject());
        return false;
    }
    // Unlike the editors above, a live link opens its hook and still returns true, so the kernel
    // gets its drag steps and its release.
    if (result & kLiveLink)
        openHook(mEditorHooks.editTetherItems, m_ftView->getOperObject());
    else if (result & kChanged) {
        invalidateObject(m_ftView->getOperObject());
        selectionChanged();
    }
    return true;
}

// ---- Drag steps and autoscrolling ---------------------------------------------------

void CCDDocView::dragStep(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    const operMode mode = m_ftView->getOperMode();
    // The mode is read before the kernel sees the move. Alt turns a press on an object or a move
    // into a drag-out; in other modes, such as resizing, Alt reaches the kernel as kOptionMask.
    if ((mode == omPressedObject || mode == omMoving) && (modifiers & Qt::AltModifier)) {
        dragOut(pixel, modifiers);
        return;
    }
    const FTPoint p = shiftedPoint(pixel);
    int flags = modifierFlags(modifiers);
    // Snapping switched off is passed on as if Control were held. With Shift down as well, the
    // kernel gets kShiftMask and kCommandMask together.
    if (!CCDMainProperties::properties().snap())
        flags |= kCommandMask;
    const int result = m_ftView->MouseMove(p.x, p.y, flags);
    CCDDocScrollView* scroll = scrollView();
    if (scroll) {
        // The test is made in viewport coordinates, since the canvas itself may be larger than
        // what is seen. In a viewport of 800 by 600, a pointer at (810, 300) starts autoscrolling
        // and one at (400, 300) stops it.
        const QPointF inViewport = mapTo(scroll->viewport(), pixel);
        const bool outside = !QRectF(QPointF(0, 0), QSizeF(scroll->viewport()->size())).contains(inViewport);
        // Starting an active timer would begin its interval anew, and a stream of moves outside
        // the viewport could then hold off the autoscroll step.
        if (outside && !mAutoscrollTimer.isActive())
            mAutoscrollTimer.start();
        else if (!outside)
            mAutoscrollTimer.stop();
    }
    afterEvent(result, false);
}

void CCDDocView::autoscrollStep()
{
    CCDDocScrollView* scroll = scrollView();
    // A tick may arrive after the gesture has ended or the view has gone; it then stops the timer
    // instead of driving the kernel.
    if (mTracking != Tracking::Kernel || !scroll || !m_ftView) {
        mAutoscrollTimer.stop();
        return;
    }
    // The pointer rests where it was in the viewport; the canvas moves
    // under it.
    const QPointF inViewport = mapTo(scroll->viewport(), mLastPixel);
    // A false answer stops the ticks; a later drag step outside the viewport can start them again.
    if (!scroll->autoscroll(inViewport)) {
        mAutoscrollTimer.stop();
        return;
    }
    // Mapped back after the scroll, the same viewport point lies on another canvas pixel. If the
    // canvas moved 20 pixels to the left, a pointer over canvas x 1010 is now over 1030, and the
    // drag goes on from there.
    mLastPixel = mapFrom(scroll->viewport(), inViewport);
    UndoScope undoScope(undoManager());
    guarded("autoscroll", [&] { dragStep(mLastPixel, mLastModifiers); });
}

// ---- Release ------------------------------------------------------------------------

void CCDDocView::release(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    mAutoscrollTimer.stop();
    const FTPoint p = shiftedPoint(pixel);
    const int result = m_ftView->MouseUp(p.x, p.y, modifierFlags(modifiers));
    // Cleared before the steps below, which may start the text editor and shift the focus: event()
    // would otherwise find a gesture still running and release it a second time.
    mTracking = Tracking::None;
    updateWebSearchBar();
    // This runs before afterEvent, which starts an editor only when mEditor is not set, so editing
    // begun in the linked box is left as it is.
    if (result & (kNextBox | kPreviousBox))
        linkedBoxRelease(result, p);
    afterEvent(result, true);
    updateCursor(pixel);
}

void CCDDocView::updateWebSearchBar()
{
    if (!m_mainWindowController)
        return;
    const ComponentList& selection = m_ftView->getSelection();
    // With nothing selected the bar stays as it is; std::all_of would answer true for an empty
    // list and show it.
    if (selection.empty())
        return;
    // One selected component with a null or empty address is enough to hide the bar.
    const bool all = std::all_of(selection.begin(), selection.end(), [](const CFTComponent* c) {
        const char* address = c->getWebSiteURL();
        return address && *address;
    });
    if (all)
        m_mainWindowController->updateInternet();
    else
        m_mainWindowController->hideInternet();
}

void CCDDocView::linkedBoxRelease(int result, FTPoint at)
{
    const bool previous = result & kPreviousBox;
    // An operated object that is no linked text gives null here, leaves block null and is treated
    // like a click that met no frame.
    CFTTextExt* text = asTextExt(m_ftView->getOperObject());
    bool otherText = false;
    CFTTextBlock* block = nullptr;
    // The tolerance is fixed on the screen and so shrinks in design units as the view grows: 4.5
    // at scale 1, 2.25 at scale 2, 9 at scale 0.5.
    const double tolerance = kBoxTolerance / m_ftView->getScale();
    if (text)
        block = previous ? text->getPrevTextBlockByDot(at.x, at.y, tolerance, &otherText)
                         : text->getNextTextBlockByDot(at.x, at.y, tolerance, &otherText);
    if (!block) {
        // Over no frame the tool stays armed.
        previous ? textExtPrevMode(nullptr) : textExtNextMode(nullptr);
        return;
    }
    // The frame found may belong to another text. The kernel's operated object is then switched to
    // that text's owner before editing starts; if no owner is found, the former object stays.
    if (otherText) {
        int page = 0;
        CFTCDDocument* element = ftDocument();
        CFTComponent* owner = element ? element->textExtHavingTextBlock(block, m_ftView->isBack(), page) : nullptr;
        if (owner)
            m_ftView->setOperObject(owner);
    }
    invalidateObject(text);
    selectionChanged();
    m_ftView->setOperMode(omTextEditing);
    startEditTextWithEvent(nullptr, FTMakePoint(block->GetOriginX(), block->GetOriginY()));
    // The caret at the frame's first character.
    CDDTextBlock* frame = block->GetTextBlock();
    CCLayoutManager* layout = block->getLayoutManager();
    // The range has length 0, so it is a caret and not a selection. If the frames before this one
    // hold 120 glyphs, it becomes {120, 0}.
    if (frame && layout && block->textContainer())
        frame->getEditor().setSelectedRange({ layout->glyphRangeForTextContainer(block->textContainer()).location, 0 });
}

// ---- After each event ---------------------------------------------------------------

void CCDDocView::afterEvent(int result, bool ended)
{
    update();
    // Covers an answer that asks for editing after the press itself. The editor starts at the
    // press point, not where the pointer is now, and an editor already running is kept.
    if ((result & kStartEditing) && m_ftView->getOperMode() == omTextEditing && m_ftView->getOperObject()
        && !mEditor)
        startEditTextWithEvent(nullptr, mPressPoint);
    if (!(result & kFrameOperations)) {
        if (result & kChanged) {
            invalidateObject(m_ftView->getOperObject());
            selectionChanged();
        } else if (result & kBandChanged) {
            // A rubber band alone changes no object, so its rectangle is noted and no undo is
            // considered.
            prevSBUpdateRect = m_ftView->getNSSBRect();
        }
        // A creation answers 0x2 alone at its release; it is ended too, so
        // that it has its undo.
        if (ended && (result & (kChanged | kCreated)))
            endOperation(result);
    } else {
        // Of the four frame bits, endOperation records the two "frame added" ones. A "box made"
        // bit alone, such as 0x1000, passes through it without an undo.
        endOperation(result);
    }
    // This holds for both branches above and must come before the list is cleared.
    if (result & kRedrawList) {
        for (CFTComponent* c : m_ftView->getInvalObjects()) {
            invalidateObject(c);
            selectionChanged();
        }
    }
    // Snap lines that came or went (0x40) are covered by the full redraw.
    m_ftView->clearInvalObjects();
}

// Drops the gesture without a MouseUp to the kernel and without an undo, unlike mouseGrabLost,
// which finishes it as a release.
void CCDDocView::endTracking()
{
    mAutoscrollTimer.stop();
    mTracking = Tracking::None;
}

// ---- Undo of a finished operation ---------------------------------------------------

void CCDDocView::refit()
{
    adobtSizeToDocumentSize(superviewSize());
}

// Turns the kernel's answer into the undo of what was done. An added frame is looked at first,
// then a creation, then a change, and the first that applies is the one recorded.
void CCDDocView::endOperation(int flags)
{
    if (!m_ftView)
        return;
    CFTComponent* operated = m_ftView->getOperObject();
    if (flags & (kNextFrameAdded | kPreviousFrameAdded)) {
        // Mode 0 stands for a next frame and 1 for a previous one; with both bits set, next wins.
        // This branch returns before the refit.
        const int mode = (flags & kNextFrameAdded) ? 0 : 1;
        if (operated) {
            // The undo holds a bare pointer, here and in the cases below, so the object has to
            // live as long as the entry can still be run.
            registerUndo([operated, mode](CCCoreDocView* v) { v->undoCreateTextBlockForGroupWithMode(operated, mode); });
            setActionName("CREATE_OBJECT");
        }
        return;
    }
    if (flags & kCreated) {
        // A guideline counts as the thing created only when the kernel names no operated object.
        CFTLayoutGuideline* guideline = m_ftView->getOperGuideline();
        if (guideline && !operated) {
            const int page = m_ftView->getSide();
            registerUndo([guideline, page](CCCoreDocView* v) {
                static_cast<CCDDocView*>(v)->deleteLayoutGuidelineOnPage(guideline, page);
            });
            setActionName("CREATE_OBJECT");
        } else if (operated) {
            // Page, side and element index are captured now, because the user may have turned to
            // another page by the time the undo runs.
            const int page = m_ftView->getSide();
            const bool isBack = m_ftView->isBack();
            const int index = currentDesignElementIndex();
            registerUndo([operated, page, isBack, index](CCCoreDocView* v) {
                v->deleteObjectSideIsBackDeselectDocumentIndexWithSubComponents(operated, page, isBack, true, index, true);
            });
            setActionName("CREATE_OBJECT");
        }
    } else if (flags & kChanged) {
        for (CFTComponent* c : respondingComponentsForSituation(ftGeometrySituation)) {
            // The drag has already changed the current geometry, so the kernel's last rectangle
            // and angle are what the undo puts back. An object dragged from x 10 to 40 with a last
            // rectangle at 10 returns to 10.
            const NSRect r = c->GetNSLastRect();
            const double angle = c->GetLastAngle();
            registerUndo([c, r](CCCoreDocView* v) {
                v->setXYWHFixAspectRatioForObject(r.origin.x, r.origin.y, r.size.width, r.size.height, false, c);
            });
            registerUndo([c, angle](CCCoreDocView* v) { v->setAngleForObject(angle, c); });
        }
        // The mode separates just resizing; other changes, a turn by the kernel included, carry
        // the move's name.
        setActionName(m_ftView->getOperMode() == omResizing ? "CHANGE_BOUND" : "MOVE_OBJECT");
    } else {
        return;
    }
    refit();
}

void CCDDocView::addLayoutGuidelineOnPage(CFTLayoutGuideline* guideline, int page)
{
    changeLayoutGuideline(guideline, page, true);
}

void CCDDocView::deleteLayoutGuidelineOnPage(CFTLayoutGuideline* guideline, int page)
{
    changeLayoutGuideline(guideline, page, false);
}

void CCDDocView::changeLayoutGuideline(CFTLayoutGuideline* guideline, int page, bool add)
{
    // Checked before registering, so that a call that can do nothing leaves no undo entry.
    if (!m_ftView || !guideline)
        return;
    // The inverse is the opposite change, which records this one again.
    registerUndo([guideline, page, add](CCCoreDocView* v) {
        static_cast<CCDDocView*>(v)->changeLayoutGuideline(guideline, page, !add);
    });
    // The undo entry keeps the same guideline pointer, so a guideline taken off the page must stay
    // alive for being added again.
    if (add)
        m_ftView->AddLayoutGuideline(guideline, page);
    else
        m_ftView->DeleteLayoutGuideline(guideline, page);
    update();
}

// ---- Drag-out ---------------------------------------------------------------------

std::unique_ptr<QMimeData> CCDDocView::dragDataForSelection(QPointF pressPoint, QImage* image, QPointF* hotSpot) const
{
    // On a null answer image and hotSpot are left untouched, so a caller has to test the data
    // before using them.
    if (!m_Document || !m_ftView)
        return nullptr;
    // Taken in the document's stacking order, so that overlapping components lie in the exported
    // pictures as they do on the page.
    ComponentList components = m_ftView->getSelComponentsWithDocZOrder();
    if (components.empty())
        return nullptr;
    const int index = currentDesignElementIndex();
    auto data = std::make_unique<QMimeData>();
    data->setData(productDocumentMimeType, m_Document->documentDataForComponents(&components));
    data->setData(pdfMimeType, m_Document->PDFDataForComponents(&components, index, 0, false, false, false, kDragResolution, false));
    // The bitmap's size in points is its own, so that its resolution reads
    // 600 dpi (the document's TIFF gives a list the element's size).
    QByteArray tiff;
    if (auto bitmap = m_Document->BitmapImageRepForComponents(&components, index, 0, false, kDragResolution, 0, false)) {
        // One pixel is 72 / 600 = 0.12 points, so a bitmap 1200 pixels wide is given a width of
        // 144 points, which is two inches.
        const double points = 72.0 / kDragResolution;
        bitmap->setSize(QSizeF(bitmap->pixelsWide() * points, bitmap->pixelsHigh() * points));
        tiff = bitmap->TIFFRepresentation(false);
    }
    data->setData(tiffMimeType, tiff);
    // The press point travels as text in design units with six decimals, so 12.5 is stored as
    // "12.500000".
    data->setData(dragStartXMimeType, QString::asprintf("%f", pressPoint.x()).toLatin1());
    data->setData(dragStartYMimeType, QString::asprintf("%f", pressPoint.y()).toLatin1());

    double left = 0, top = 0, right = 0, bottom = 0;
    CFTACoreDoc::GetBoundForComponents(&left, &top, &right, &bottom, components);
    const double s = convertToPoint(1.0f);
    // The box is scaled to canvas pixels and rounded, and kept at one pixel or more so that the
    // image can be painted on. At a factor of 2, a width of 100.3 gives 201 pixels, and a line of
    // height 0 gives 1.
    const QSize size(std::max(1, int(std::lround((right - left) * s))), std::max(1, int(std::lround((bottom - top) * s))));
    if (image) {
        // The drag image is decoded from the TIFF made above and scaled to the size on the canvas.
        // If there is no TIFF, the image stays transparent but keeps its size.
        QImage picture = QImage::fromData(tiff);
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setOpacity(kDragImageOpacity);
        if (!picture.isNull())
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture);
        // The painter has to let go of the image before it is handed out.
        painter.end();
        *image = drawn;
    }
    if (hotSpot) {
        // The image's lower-left corner at the box's left and bottom edge.
        const QPointF press = canvasPointFromDesign(pressPoint);
        // With the press at canvas (150, 180), the lower-left corner at (100, 200) and a height of
        // 60, the image's top lies at 140 and the hot spot is (50, 40).
        const QPointF lowerLeft = canvasPointFromDesign(QPointF(left, bottom));
        *hotSpot = QPointF(press.x() - lowerLeft.x(), press.y() - (lowerLeft.y() - size.height()));
    }
    return data;
}

void CCDDocView::dragOut(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    QImage image;
    QPointF hotSpot;
    // The data is gathered while the kernel's operation is still open, and from the unshifted
    // press point.
    std::unique_ptr<QMimeData> data = dragDataForSelection(mPressDesignPoint, &image, &hotSpot);
    // The kernel finishes its operation before the drag runs.
    const FTPoint p = shiftedPoint(pixel);
    const int result = m_ftView->MouseUp(p.x, p.y, modifierFlags(modifiers));
    // Cleared before the drag runs: exec() spins its own event loop, and a lost grab or focus in
    // there must not release this gesture again.
    mTracking = Tracking::None;
    mAutoscrollTimer.stop();
    afterEvent(result, true);
    // Tested after the kernel has finished, so that a drag with nothing to carry still ends the
    // gesture properly.
    if (!data)
        return;
    const QPoint spot = hotSpot.toPoint();
    // A runner that is set takes over the data and stands in for the system drag.
    if (mDragRunner) {
        mDragRunner(std::move(data), image, spot);
        return;
    }
    auto* drag = new QDrag(this);
    // QDrag owns its mime data from here on, hence the release() of the unique pointer.
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(spot);
    // Copy is the one action offered, so a target cannot ask for a move that would take the
    // selection out of the document.
    drag->exec(Qt::CopyAction);
}

// ---- Cursors ------------------------------------------------------------------------

int CCDDocView::cursorTypeForTool(int tool)
{
    switch (tool) {
    case tmSimpleText:
    case tmSmartField:
        return cuIBeam;
    case tmRectangle:
        return cuBox;
    case tmLine:
        return cuSeparator;
    case tmLinkedText:
    case tmNextFrame:
    case tmPreviousFrame:
        return cuTextContinue;
    case tmCircleText:
        return cuCircleTextContinue;
    case tmCircle:
        return cuCircle;
    default:
        return cuArrow7;
    }
}

int CCDDocView::cursorTypeAt(QPointF pixel) const
{
    if (!m_ftView)
        return cuArrow7;
    int type = cursorTypeForTool(m_ftView->getToolMode());
    // Handles matter to the selection tool alone; with another tool armed, its cursor holds over
    // the whole canvas.
    if (m_ftView->getToolMode() != tmSelection)
        return type;
    // The order is a ranking, because a later match replaces an earlier one: a diagonal resize
    // beats a rotation, and a rotation beats a horizontal or vertical resize.
    static constexpr cursorType kOrder[] = { cuResizeH, cuResizeV, cuRotateN, cuRotateNE, cuRotateE, cuRotateSE,
        cuRotateS, cuRotateSW, cuRotateW, cuRotateNW, cuResizeD1, cuResizeD2 };
    const QPointF p = designPointFromCanvas(pixel);
    const QRectF visible(designPointFromCanvas(QPointF(0, 0)), designPointFromCanvas(QPointF(width(), height())));
    for (CFTComponent* c : respondingComponentsForSituation(ftGeometrySituation)) {
        for (cursorType kind : kOrder) {
            SRect rects[32];
            // The count is held between 0 and 32 so that the loop stays inside rects: an answer of
            // -1 reads none, and one of 40 reads 32.
            const int count = std::clamp(m_ftView->getCursorRectsByType(kind, rects, *c), 0, 32);
            for (int i = 0; i < count; ++i) {
                // Handle rectangles are cut to the part on the canvas, so one lying wholly outside
                // cannot match.
                const QRectF r = QRectF(rects[i].x, rects[i].y, rects[i].width, rects[i].height).intersected(visible);
                if (r.contains(p))
                    type = kind; // later rectangles win
            }
        }
    }
    return type;
}

QCursor CCDDocView::cursorAt(QPointF pixel) const
{
    return CAEnvironment::cursorFromType(cursorTypeAt(pixel));
}

void CCDDocView::updateCursor(QPointF pixel)
{
    if (!m_ftView)
        return;
    // One type decides both the cursor shown and the rotate state that press() reads. The range
    // test below needs the eight rotation kinds to be numbered consecutively, from cuRotateN to
    // cuRotateNW.
    const int type = cursorTypeAt(pixel);
    setCursor(CAEnvironment::cursorFromType(type));
    // A press under a rotation cursor turns the selection.
    setRotateState(type >= cuRotateN && type <= cuRotateNW);
}
