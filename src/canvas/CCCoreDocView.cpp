// The canvas base: selection, notifications, undo recording, events and
// the command table.
#include "canvas/CCCoreDocView.h"

#include "canvas/CCDFontManager.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDocumentController.h"
#include "kernel/view/CFTACoreView.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

// Turns Qt input and named commands into calls on the canvas's handlers, and gives the editing
// code its selection queries and undo recording. A key or mouse event, or a command found by name,
// first opens an UndoScope on the document's undo manager and then runs its handler, whose edits
// record their inverses through registerUndo. The kernel is reached through ftCoreView(), which is
// asked anew at each use and may be null. When the selection changes, selectionChanged passes the
// news to observers and to the font manager. The display factor is measured on construction.
CCCoreDocView::CCCoreDocView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    updateDisplayModeFactor();
}

CCCoreDocView::~CCCoreDocView() = default;

// Falls back to index 0 when there is no view or the view has no controller, so 0 does not prove
// that a design element is being edited.
int CCCoreDocView::currentDesignElementIndex() const
{
    const CFTACoreView* view = ftCoreView();
    return view && view->getController() ? int(view->getController()->getCurrentIndex()) : 0;
}

// Without a view the list is empty, which turns every dispatch over it into a no-op; callers need
// no check of their own.
CCCoreDocView::ComponentList CCCoreDocView::respondingComponentsForSituation(int situation) const
{
    const CFTACoreView* view = ftCoreView();
    if (!view)
        return {};
    return view->getRespondingComponentsForSituation(ft_situation(situation), true);
}

void CCCoreDocView::invalidateObject(CFTComponent*)
{
    update();
}

void CCCoreDocView::selectionChanged()
{
    // Posted before the font manager is looked at, so observers hear of the change even when there
    // is no manager or nothing in the selection carries text.
    NotificationCenter::defaultCenter().post(
        QStringLiteral("Change Selection Notification"), QVariant::fromValue<QObject*>(this));
    CCDFontManager* manager = CCDFontManager::shared();
    if (!manager)
        return;
    // Only components whose text style can change count here; a shape selected next to a text
    // neither supplies the font nor makes it mixed.
    ComponentList styled;
    for (CFTComponent* c : respondingComponentsForSituation(ftStylingSituation))
        if (c && c->canChangeTextStyle())
            styled.push_back(c);
    // With no styled text selected, the manager keeps the font and attributes it was last given.
    if (styled.empty())
        return;
    bool attributesMixed = false;
    bool fontMixed = false;
    const void* attributes = styled.front()->GetFontAttr(&attributesMixed);
    const QFont* font = styled.front()->GetFont(&fontMixed);
    // The first component stands for all of them, and more than one always counts as mixed: two
    // texts in the same font are still reported as mixed, since their fonts are not compared.
    const bool several = styled.size() > 1;
    manager->setSelectedAttributes(attributes, several || attributesMixed);
    // GetFont may answer null; the manager then gets a default-constructed QFont.
    manager->setSelectedFont(font ? *font : QFont(), several || fontMixed);
}

// Without an undo manager, or with an empty function, nothing is recorded and the edit itself goes
// on. The inverse receives the canvas as its argument, so it need not capture a canvas pointer
// that could outlive the widget.
void CCCoreDocView::registerUndo(std::function<void(CCCoreDocView*)> inverse)
{
    UndoManager* undo = undoManager();
    if (!undo || !inverse)
        return;
    // The undo manager may keep the record longer than the canvas lives; QPointer turns null when
    // the widget is destroyed, and the record then does nothing.
    QPointer<CCCoreDocView> self(this);
    undo->registerUndo([self, inverse = std::move(inverse)] {
        if (self)
            inverse(self.data());
    });
}

void CCCoreDocView::setActionName(const char* key)
{
    if (UndoManager* undo = undoManager())
        undo->setActionName(QString::fromLatin1(key));
}

// Callers must be ready for null, which comes back during undo and redo as well as without a view.
// Otherwise the result is the view's current document, not ftCoreDoc().
CFTACoreDoc* CCCoreDocView::defaultsElement() const
{
    // Undo and Redo leave the defaults with the last style chosen.
    if (const UndoManager* undo = undoManager(); undo && (undo->isUndoing() || undo->isRedoing()))
        return nullptr;
    const CFTACoreView* view = ftCoreView();
    return view ? view->getCurrentDocument() : nullptr;
}

// Ignores null and every component that is not a circle text, so callers can pass whatever they
// have just edited. The object is the top-level window, unlike the selection notification, which
// carries the canvas.
void CCCoreDocView::postCircleTextNotification(CFTComponent* c, const char* name)
{
    if (!c || c->getClassID() != ciCircleText)
        return;
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(name), QVariant::fromValue<QObject*>(window()));
}

// ---- Events -----------------------------------------------------------------

void CCCoreDocView::keyPressEvent(QKeyEvent* event)
{
    // The scope must exist before the handler runs and lasts until the function returns, so that
    // all inverses recorded by one key press fall inside it. The mouse events below follow the
    // same pattern.
    UndoScope scope(undoManager());
    keyDown(event);
}

void CCCoreDocView::mousePressEvent(QMouseEvent* event)
{
    UndoScope scope(undoManager());
    mouseDown(event);
}

void CCCoreDocView::mouseMoveEvent(QMouseEvent* event)
{
    // Each move event opens a scope of its own; none spans a drag from press to release.
    UndoScope scope(undoManager());
    mouseDragged(event);
}

void CCCoreDocView::mouseReleaseEvent(QMouseEvent* event)
{
    UndoScope scope(undoManager());
    mouseUp(event);
}

FTPoint CCCoreDocView::convertFromWindow(QPointF point) const
{
    const CFTACoreView* view = ftCoreView();
    // A missing view or a scale that is not positive counts as 1.0, which also rules out a
    // division by zero. At scale 2 the window point (100, 50) becomes (50, 25).
    const double scale = view && view->getScale() > 0 ? view->getScale() : 1.0;
    return FTMakePoint(point.x() / scale, point.y() / scale);
}

void CCCoreDocView::selectMode()
{
    if (CFTACoreView* view = ftCoreView())
        view->setToolMode(tmSelection);
}

void CCCoreDocView::bindSelectedRadioMode(QObject*)
{
    // Hands the view's current tool mode back to it as the mode to bind, so the tool does not
    // change.
    if (CFTACoreView* view = ftCoreView())
        view->bindToolMode(view->getToolMode());
    // Runs even without a view: the widget drops its own cursor and shows the inherited one again.
    unsetCursor();
}

// The mean of the horizontal and vertical dpi, divided by 72, so 72 dpi gives 1.0. For 1920 by
// 1080 pixels on 508 by 285.75 mm, both directions come to 96 dpi, and (96 + 96) / 144 is about
// 1.33.
float CCCoreDocView::displayModeFactorFor(QSizeF physicalMillimetres, QSize pixels)
{
    const double w = physicalMillimetres.width();
    const double h = physicalMillimetres.height();
    // Written as !(w > 0) rather than w <= 0 so that NaN is caught too; infinite sizes and an
    // empty pixel size also end in the neutral 1.0.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || pixels.isEmpty())
        return 1.0f;
    // 25.4 mm make an inch: 508 mm are 20 inches, and 1920 / 20 is 96.
    const double dpiX = pixels.width() / (w / 25.4);
    const double dpiY = pixels.height() / (h / 25.4);
    return float((dpiX + dpiY) / 144.0);
}

void CCCoreDocView::updateDisplayModeFactor()
{
    // The offscreen platform has no display to measure: its physical size
    // is made up from a nominal resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool measurable = screen && QGuiApplication::platformName() != QLatin1String("offscreen");
    // The factor is stored and stays as it is until the next call, even if the primary screen
    // changes meanwhile.
    mDisplayModeFactor = measurable ? displayModeFactorFor(screen->physicalSize(), screen->size()) : 1.0f;
}

// ---- Commands ---------------------------------------------------------------

const QHash<QString, CCCoreDocView::Action>& CCCoreDocView::commandTable()
{
    using V = CCCoreDocView;
    // Built on the first call and shared by all canvases. The keys must match the senders' command
    // names letter for letter, with the closing colon and the spelling of "ungroupSelecedGroups:";
    // a name that differs is not found and its command does nothing. A new action needs an entry
    // here to be reachable by name. changeFont is virtual, so its entry runs a subclass's
    // override.
    static const QHash<QString, Action> table {
        { "setFilledAction:", &V::setFilledAction },
        { "setFillingTypeAction:", &V::setFillingTypeAction },
        { "setFillColorOpacityAction:", &V::setFillColorOpacityAction },
        { "setFillColorAction:", &V::setFillColorAction },
        { "setFillImageAction:", &V::setFillImageAction },
        { "setFillImageStyleAction:", &V::setFillImageStyleAction },
        { "setFirstGradientColorAction:", &V::setFirstGradientColorAction },
        { "setSecondGradientColorAction:", &V::setSecondGradientColorAction },
        { "swapGradientColorAction:", &V::swapGradientColorAction },
        { "setGradientOffsetAction:", &V::setGradientOffsetAction },
        { "setGradientAngleAction:", &V::setGradientAngleAction },
        { "setGradientRadiusAction:", &V::setGradientRadiusAction },
        { "setGradientWidthAction:", &V::setGradientWidthAction },
        { "setStrokedAction:", &V::setStrokedAction },
        { "setStrokeWidthAction:", &V::setStrokeWidthAction },
        { "setStrokeStyleAction:", &V::setStrokeStyleAction },
        { "setStrokeColorAction:", &V::setStrokeColorAction },
        { "setShadowAction:", &V::setShadowAction },
        { "setShadowOffsetDistanceAction:", &V::setShadowOffsetDistanceAction },
        { "setShadowOffsetAngleAction:", &V::setShadowOffsetAngleAction },
        { "setShadowBlurRadiusAction:", &V::setShadowBlurRadiusAction },
        { "setShadowColorAction:", &V::setShadowColorAction },
        { "setDefaultShadowAction:", &V::setDefaultShadowAction },
        { "setTintedAction:", &V::setTintedAction },
        { "setTintImageColorAction:", &V::setTintImageColorAction },
        { "setMaskedAction:", &V::setMaskedAction },
        { "setMaskAction:", &V::setMaskAction },
        { "setImageOpacityAction:", &V::setImageOpacityAction },
        { "setTileAction:", &V::setTileAction },
        { "setTileScaleAction:", &V::setTileScaleAction },
        { "setSideCountAction:", &V::setSideCountAction },
        { "setCurveRadiusAction:", &V::setCurveRadiusAction },
        { "setTextColorAction:", &V::setTextColorAction },
        { "alignLeft:", &V::alignLeft },
        { "alignCenter:", &V::alignCenter },
        { "alignRight:", &V::alignRight },
        { "alignJustify:", &V::alignJustify },
        { "changeFont:", &V::changeFont },
        { "setSpacingCharacterAction:", &V::setSpacingCharacterAction },
        { "setSpacingLineAction:", &V::setSpacingLineAction },
        { "setSpacingBeforeParagraphAction:", &V::setSpacingBeforeParagraphAction },
        { "setSpacingAfterParagraphAction:", &V::setSpacingAfterParagraphAction },
        { "setInsetMarginAction:", &V::setInsetMarginAction },
        { "setListAction:", &V::setListAction },
        { "raiseBaseline:", &V::raiseBaseline },
        { "lowerBaseline:", &V::lowerBaseline },
        { "loosenKerning:", &V::loosenKerning },
        { "tightenKerning:", &V::tightenKerning },
        { "outline:", &V::outline },
        { "underline:", &V::underline },
        { "hyphenation:", &V::hyphenation },
        { "increaseFontSize:", &V::increaseFontSize },
        { "decreaseFontSize:", &V::decreaseFontSize },
        { "setOriginXAction:", &V::setOriginXAction },
        { "setOriginYAction:", &V::setOriginYAction },
        { "setWidthAction:", &V::setWidthAction },
        { "setHeightAction:", &V::setHeightAction },
        { "setImageOriginalSizeAction:", &V::setImageOriginalSizeAction },
        { "setAngleAction:", &V::setAngleAction },
        { "rotateLeftBy90Action:", &V::rotateLeftBy90Action },
        { "rotateRightBy90Action:", &V::rotateRightBy90Action },
        { "toggleFlipXAction:", &V::toggleFlipXAction },
        { "toggleFlipYAction:", &V::toggleFlipYAction },
        { "alignComponentsLeft:", &V::alignComponentsLeft },
        { "alignComponentsRight:", &V::alignComponentsRight },
        { "alignComponentsTop:", &V::alignComponentsTop },
        { "alignComponentsBottom:", &V::alignComponentsBottom },
        { "alignComponentsCenterVertically:", &V::alignComponentsCenterVertically },
        { "alignComponentsCenterHorizontally:", &V::alignComponentsCenterHorizontally },
        { "alignComponentsToDocumentCenter:", &V::alignComponentsToDocumentCenter },
        { "distributeComponentsSpacingHorizontally:", &V::distributeComponentsSpacingHorizontally },
        { "distributeComponentsSpacingVertically:", &V::distributeComponentsSpacingVertically },
        { "distributeComponentsCenterHorizontally:", &V::distributeComponentsCenterHorizontally },
        { "distributeComponentsCenterVertically:", &V::distributeComponentsCenterVertically },
        { "groupSelectedComponents:", &V::groupSelectedComponents },
        { "ungroupSelecedGroups:", &V::ungroupSelecedGroups },
        { "moveLeft:", &V::moveLeft },
        { "moveRight:", &V::moveRight },
        { "moveUp:", &V::moveUp },
        { "moveDown:", &V::moveDown },
        { "moveLeftAndModifySelection:", &V::moveLeftAndModifySelection },
        { "moveRightAndModifySelection:", &V::moveRightAndModifySelection },
        { "moveUpAndModifySelection:", &V::moveUpAndModifySelection },
        { "moveDownAndModifySelection:", &V::moveDownAndModifySelection },
        { "bindSelectedRadioMode:", &V::bindSelectedRadioMode },
        { "stepFront:", &V::stepFront },
        { "stepBack:", &V::stepBack },
        { "orderFront:", &V::orderFront },
        { "orderBack:", &V::orderBack },
        { "orderBackwithDND:", &V::orderBackwithDND },
        { "delete:", &V::deleteSelection },
        { "deleteForward:", &V::deleteForward },
        { "deleteBackward:", &V::deleteBackward },
        { "selectAll:", &V::selectAll },
        { "sendToOtherLayer:", &V::sendToOtherLayer },
        { "setDistanceBetweenDocumentsCenterAndComponentCenterAction:",
            &V::setDistanceBetweenDocumentsCenterAndComponentCenterAction },
        { "setAngleOfComponentsCenterFromDocumentsCenterAction:",
            &V::setAngleOfComponentsCenterFromDocumentsCenterAction },
        { "distributeCircleAlignMiddleButton:", &V::distributeCircleAlignMiddleButton },
        { "distributeCircleSpacingButton:", &V::distributeCircleSpacingButton },
    };
    return table;
}

// Tells only whether the name is in the table, not whether the command makes sense for the present
// selection.
bool CCCoreDocView::takesCommand(const QString& id) const
{
    return commandTable().contains(id);
}

void CCCoreDocView::performCommand(const QString& id, QObject* sender)
{
    // An unknown name yields a null action and returns before a scope is opened, so it leaves the
    // undo manager untouched.
    const Action action = commandTable().value(id, nullptr);
    if (!action)
        return;
    // One scope covers the whole action, so the inverses recorded for several selected components
    // fall inside the same one.
    UndoScope scope(undoManager());
    (this->*action)(sender);
}
