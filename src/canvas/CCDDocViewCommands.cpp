// The canvas commands that change how it is used or shown: tool modes with
// their default-colour flags, the colour panel's colour, zoom and fitting,
// and the display toggles; and the canvas's command table.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocViewWindowLink.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDefComponentBox.h"
#include "kernel/model/CFTDefComponentText.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoScope.h"

#include <QDebug>
#include <QVariant>

namespace {

// The provider is one for all canvases. Being a function-local static, it is built on first use
// and so is ready even for a caller that runs during program start.
std::function<bool()>& colorActiveProvider()
{
    static std::function<bool()> provider;
    return provider;
}

// Types whose colour is that of their text; changeColor asks this before isLineType and treats
// whatever fits neither as a filled box.
bool isTextType(int type)
{
    return type == ctText || type == ctAddressText || type == ctExtendedText || type == ctSmartField;
}

bool isLineType(int type)
{
    // The separator and the four straight lines of the shape catalog.
    return type == ctSeparator || (type >= 36 && type <= 39);
}

// The leading digits of a title ("150%" gives 150); 0 without any.
int leadingNumber(const QString& title)
{
    // Reading stops at the first character that is no digit, so "12.5%" gives 12 and "Fit" gives
    // 0.
    int value = 0;
    for (const QChar c : title.trimmed()) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        // Ends very long digit runs well before int could overflow: the value is at most 100000
        // before a step, hence at most 1000009 after it.
        if (value > 100000)
            break;
    }
    return value;
}

} // namespace

// ---- Tool modes ---------------------------------------------------------------------

void CCDDocView::setToolMode(int tool, bool text, bool field, bool separator)
{
    if (m_ftView)
        m_ftView->setToolMode(toolMode(tool));
    // These three flags outlive the tool choice: changeColor reads them to decide which default
    // colour of the element follows the panel.
    m_bText = text;
    m_bField = field;
    m_bSep = separator;
    // The pointer may rest over the canvas while the tool changes, so the cursor is set for its
    // present position instead of at the next mouse move.
    updateCursor(mapFromGlobal(QCursor::pos()));
    if (m_mainWindowController)
        m_mainWindowController->updateCatalogMatrix();
}

// Clears all three flags, so a colour chosen with nothing selected changes no default.
void CCDDocView::selectMode(QObject*)
{
    setToolMode(tmSelection, false, false, false);
}

// With the field flag set, a colour chosen before anything is drawn becomes the default fill of
// boxes.
void CCDDocView::fieldMode(QObject*)
{
    setToolMode(tmRectangle, false, true, false);
}

void CCDDocView::separatorMode(QObject*)
{
    // The line tool makes lines: a colour chosen meanwhile is their stroke.
    setToolMode(tmLine, false, false, true);
}

// The text flag makes a colour chosen meanwhile the default text colour; the other text tools
// below do the same.
void CCDDocView::textExtMode(QObject*)
{
    setToolMode(tmLinkedText, true, false, false);
}

void CCDDocView::circleTextMode(QObject*)
{
    setToolMode(tmCircleText, true, false, false);
}

void CCDDocView::textExtNextMode(QObject*)
{
    setToolMode(tmNextFrame, true, false, false);
}

void CCDDocView::textExtPrevMode(QObject*)
{
    setToolMode(tmPreviousFrame, true, false, false);
}

void CCDDocView::smartFieldMode(QObject*)
{
    setToolMode(tmSmartField, true, false, false);
}

// A circle counts as a field, since its colour is a fill like that of a rectangle.
void CCDDocView::circleMode(QObject*)
{
    setToolMode(tmCircle, false, true, false);
}

void CCDDocView::bindSelectedRadioMode(QObject* sender)
{
    CCCoreDocView::bindSelectedRadioMode(sender);
    if (m_mainWindowController)
        m_mainWindowController->setBindMode();
}

// ---- Colour panel ---------------------------------------------------------------------

void CCDDocView::setColorActiveProvider(std::function<bool()> provider)
{
    colorActiveProvider() = std::move(provider);
}

// Without a provider the answer is false, and changeColor then goes ahead.
bool CCDDocView::colorActive()
{
    const auto& provider = colorActiveProvider();
    return provider && provider();
}

// Colours the selected components by their kind, then carries the colour over to the defaults of
// the current element. The flags link the two halves: each component in the loop resets them, so
// the last one decides which default changes; with no components, the flags of the tool mode still
// hold.
void CCDDocView::changeColor(QObject* sender)
{
    if (colorActive() || !m_ftView)
        return;
    const QColor colour = SenderValues::color(sender);
    if (!colour.isValid())
        return;
    bool gradient = false;
    const ComponentList list = respondingComponentsForSituation(ftStylingSituation);
    // The filling type is read before setFilledForObject is called, so the choice below rests on
    // the filling the component had beforehand.
    for (CFTComponent* c : list) {
        const int type = c->getType();
        const int fill = c->GetFillingType();
        const bool isGradient = fill == fiLinearGradient || fill == fiRadialGradient;
        if (isTextType(type)) {
            setTextColorForObject(colour, c);
            m_bText = true, m_bField = false, m_bSep = false;
        } else if (isLineType(type)) {
            setStrokedForObject(true, c);
            setStrokeColorForObject(colour, c);
            m_bText = false, m_bField = false, m_bSep = true;
        } else {
            setFilledForObject(true, c);
            if (isGradient)
                setFirstGradientColorForObject(colour, c);
            else if (fill == fiPicture) {
                // A picture filling keeps its image and is tinted, where a plain filling would
                // take the colour itself.
                setTintedImageForObject(true, c);
                setTintImageColorForObject(colour, c);
            } else
                setFillColorForObject(colour, c);
            // Pictures and address panels leave the flag alone, so it speaks for the last other
            // box. A gradient box followed by a picture still directs the colour to the default
            // gradient below.
            if (type != ctPicture && type != ctAddressPanel)
                gradient = isGradient;
            m_bText = false, m_bField = true, m_bSep = false;
        }
    }
    // Nothing was changed on an empty list, so there is no action to name.
    if (!list.empty())
        setActionName("CHANGE_FORECOLOR");
    // The defaults of the current element follow, without undo.
    CFTCDDocument* element = ftDocument();
    if (!element)
        return;
    // The default setters take the address of a kernel colour, so the panel's QColor is converted
    // once for all of them.
    const CDDColor kernel(colour);
    if (m_bField) {
        if (gradient)
            element->getDefComponentBox()->SetFirstGradientFillColor(&kernel);
        else
            element->getDefComponentBox()->SetFillColor(&kernel);
    }
    if (m_bSep)
        element->getDefComponentBox()->SetStrokeColor(&kernel);
    if (m_bText)
        element->getDefComponentText()->SetTextColor(&kernel);
}

// ---- Zoom commands ------------------------------------------------------------------

void CCDDocView::toggleFit(int tag)
{
    // Tags 1 and 2 stand for fit modes 1 and 2, any other tag for mode 0, and -1 means no fitting.
    // Asking for the mode already in force turns it off: tag 2 while _fitSizeMode is 2 gives -1.
    int mode = 0;
    if (tag == 1)
        mode = _fitSizeMode == 1 ? -1 : 1;
    else if (tag == 2)
        mode = _fitSizeMode == 2 ? -1 : 2;
    else
        mode = _fitSizeMode == 0 ? -1 : 0;
    // Turning fitting off only clears the mode; the zoom reached so far stays.
    if (mode == -1)
        _fitSizeMode = -1;
    else
        adobtZoomToDocumentSize(mode);
}

void CCDDocView::zoomFit(QObject* sender)
{
    toggleFit(SenderValues::tag(sender));
}

void CCDDocView::setZoom(QObject* sender)
{
    const int tag = SenderValues::tag(sender);
    // A sender with a tag asks for a fit mode; tag 0 means that its title holds a percentage. Fit
    // mode 0 can therefore be reached through zoomFit but not from here.
    if (tag != 0) {
        toggleFit(tag);
        return;
    }
    // A fixed percentage ends fitting.
    _fitSizeMode = -1;
    // A combo box supplies its currentText property; for senders without one the string value is
    // used.
    QString title = sender ? sender->property("currentText").toString() : QString();
    if (title.isEmpty())
        title = SenderValues::stringValue(sender);
    // 20 is the smallest zoom, and also what a title without leading digits ends up with.
    int percent = std::max(20, leadingNumber(title));
    // Values from 81 to 119 snap to 100: "85%" becomes 100, while "80%" and "120%" stay as they
    // are.
    if (std::abs(percent - 100) < 20)
        percent = 100;
    setZoomByValue(float(percent));
}

// ---- View toggles ---------------------------------------------------------------------

void CCDDocView::showRuler(QObject*)
{
    CCDDocScrollView* scroll = scrollView();
    if (!scroll)
        return;
    const bool visible = !scroll->rulersVisible();
    scroll->setRulersVisible(visible);
    // The choice is stored in the user defaults as well as applied to this scroll view.
    UserDefaults::setObject(QString::fromLatin1(CCDDocScrollView::rulersVisibleKey), visible);
}

// Writes both flags at once, so a caller that toggles one has to pass the current value of the
// other. The canvas is redrawn even without a project.
void CCDDocView::setProjectFlag(bool margins, bool borders)
{
    if (CFTCDDocumentController* project = ftDocumentController()) {
        project->setShowMargins(margins);
        project->setShowObjectBorders(borders);
    }
    update();
}

void CCDDocView::showMargins(QObject*)
{
    if (const CFTCDDocumentController* project = ftDocumentController())
        setProjectFlag(!project->getShowMargins(), project->getShowObjectBorders());
}

void CCDDocView::setDrawObjectBorders(QObject*)
{
    if (const CFTCDDocumentController* project = ftDocumentController())
        setProjectFlag(project->getShowMargins(), !project->getShowObjectBorders());
}

// The margins lead and the borders follow: with margins on and borders off, both go off; with
// margins off and borders on, both come on.
void CCDDocView::showGuidesAndMarginsAndObjectBorders(QObject*)
{
    if (const CFTCDDocumentController* project = ftDocumentController()) {
        const bool on = !project->getShowMargins();
        setProjectFlag(on, on);
    }
}

void CCDDocView::showGuidelineAreas(QObject*)
{
    repaint();
}

// A missing sender, or one without the property, switches background editing off.
void CCDDocView::editBack(QObject* sender)
{
    setEditBackgroundMode(sender && sender->property("editBackground").toBool());
}

void CCDDocView::setSelectedAttributes(QObject*) { }

void CCDDocView::changeDocumentBackgroundColor(QObject*) { }

void CCDDocView::onClick(QObject*)
{
    qDebug().noquote() << "onClick";
}

// ---- Command table ----------------------------------------------------------------

const QHash<QString, CCDDocView::CommandAction>& CCDDocView::viewCommandTable()
{
    using V = CCDDocView;
    // Keys include the trailing colon and must match the ids of the senders exactly. An id that
    // has to be known here needs its entry in this table, as takesCommand, performCommand and
    // validateCommand all consult it.
    static const QHash<QString, CommandAction> table {
        { "selectMode:", &V::selectMode },
        { "fieldMode:", &V::fieldMode },
        { "separatorMode:", &V::separatorMode },
        { "textExtMode:", &V::textExtMode },
        { "circleTextMode:", &V::circleTextMode },
        { "textExtNextMode:", &V::textExtNextMode },
        { "textExtPrevMode:", &V::textExtPrevMode },
        { "smartFieldMode:", &V::smartFieldMode },
        { "circleMode:", &V::circleMode },
        { "bindSelectedRadioMode:", &V::bindSelectedRadioMode },
        { "changeColor:", &V::changeColor },
        { "zoomIn:", &V::zoomIn },
        { "zoomOut:", &V::zoomOut },
        { "setZoom100:", &V::setZoom100 },
        { "setZoom:", &V::setZoom },
        { "zoomFit:", &V::zoomFit },
        { "showRuler:", &V::showRuler },
        { "showMargins:", &V::showMargins },
        { "setDrawObjectBorders:", &V::setDrawObjectBorders },
        { "showGuidesAndMarginsAndObjectBorders:", &V::showGuidesAndMarginsAndObjectBorders },
        { "showGuidelineAreas:", &V::showGuidelineAreas },
        { "editBack:", &V::editBack },
        { "setSelectedAttributes:", &V::setSelectedAttributes },
        { "changeDocumentBackgroundColor:", &V::changeDocumentBackgroundColor },
        { "onClick:", &V::onClick },
        // Design elements.
        { "changeDesignElement:", &V::changeDesignElement },
        { "duplicateDesignElement:", &V::duplicateDesignElement },
        { "deleteDesignElement:", &V::deleteDesignElement },
    };
    return table;
}

bool CCDDocView::takesCommand(const QString& id) const
{
    return takesContentCommand(id) || takesTextCommand(id) || viewCommandTable().contains(id)
        || CCCoreDocView::takesCommand(id);
}

// Tries content commands, text commands, this table and then the base class, so an id known in two
// places goes to the earlier one. validateCommand keeps the same order; a change here belongs
// there too.
void CCDDocView::performCommand(const QString& id, QObject* sender)
{
    if (performContentCommand(id, sender))
        return;
    if (takesTextCommand(id))
        return performTextCommand(id, sender);
    const CommandAction action = viewCommandTable().value(id, nullptr);
    if (!action) {
        CCCoreDocView::performCommand(id, sender);
        return;
    }
    // Opened outside the try block, so the scope is still open while a failure is reported and
    // closes when the function is left. Commands handed on above don't pass through it.
    UndoScope scope(undoManager());
    try {
        (this->*action)(sender);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Command" << id << "failed:" << e.what();
    }
}

// Sets just the part of the state that a command has an opinion on. Table commands without a
// branch of their own leave the state as the caller prepared it.
void CCDDocView::validateCommand(const QString& id, CommandState& state) const
{
    if (validateContentCommand(id, state))
        return;
    const CFTCDDocumentController* project = ftDocumentController();
    if (takesTextCommand(id))
        validateTextCommand(id, state);
    else if (id == QLatin1String("showMargins:"))
        state.checked = project && project->getShowMargins();
    else if (id == QLatin1String("setDrawObjectBorders:"))
        state.checked = project && project->getShowObjectBorders();
    else if (id == QLatin1String("showRuler:"))
        state.checked = scrollView() && scrollView()->rulersVisible();
    else if (id == QLatin1String("deleteDesignElement:"))
        state.enabled = m_Document && m_Document->designElementsCount() > 1;
    else if (!viewCommandTable().contains(id))
        CCCoreDocView::validateCommand(id, state);
}
