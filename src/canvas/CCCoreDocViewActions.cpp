// The canvas's styling actions (reading their sender) and the menu
// validation of its commands.
#include "canvas/CCCoreDocView.h"

#include "canvas/CCDFontManager.h"
#include "canvas/SenderValues.h"
#include "kernel/model/CFTComponent.h"

#include <QAbstractButton>
#include <QAction>

#include <cmath>

using namespace SenderValues;

namespace {

// Situation passed to performSelector by the actions below. The tile and text-style branches of
// validateCommand query the same situation, so enabling a command and carrying it out are keyed
// alike; change both together.
constexpr int kStyling = ftStylingSituation;

// Guard for the numeric actions: an empty field counts as no input, so the action ends without a
// performSelector call and the objects keep their values. Without it, whatever number an empty
// text converts to would be applied.
bool emptyField(const QObject* sender)
{
    return stringValue(sender).isEmpty();
}

} // namespace

// The colour panel reaches the selection only while the canvas has the
// keyboard focus of its window.
static bool colourReachesCanvas(const CCCoreDocView* view)
{
    // Qt's focusWidget() on a window names the widget that has, or would regain, the focus there,
    // so the canvas still qualifies while a separate panel window is active. The comparison is
    // exact: focus in a text field of the same window, or in a child of the canvas, stops the
    // colour.
    return view->window()->focusWidget() == view;
}

// Pattern of the on/off actions: the sender's state is read once, here, and goes on as a plain
// argument beside the member function that applies it. The per-object method therefore needs no
// access to the control.
void CCCoreDocView::setFilledAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setFilledForObject, kStyling, isOn(sender));
}

void CCCoreDocView::setFillingTypeAction(QObject* sender)
{
    // popUpNumber may yield no value, and then nothing is performed. The dereference is valid only
    // inside this condition.
    if (const auto value = popUpNumber(sender))
        performSelector(&CCCoreDocView::setFillingTypeForObject, kStyling, *value);
}

void CCCoreDocView::setFillColorOpacityAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setFillColorOpacityForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setFillColorAction(QObject* sender)
{
    // The focus test comes before the colour is read, so a colour change meant for another widget
    // of the window leaves the objects alone.
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setFillColorForObject, kStyling, color(sender));
}

// There is no skip path here: the result of maskImage is passed on as it comes. setMaskAction
// reads its sender through the same helper, so a change to that helper affects both fills and
// masks.
void CCCoreDocView::setFillImageAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setFillImageForObject, kStyling, maskImage(sender));
}

void CCCoreDocView::setFillImageStyleAction(QObject* sender)
{
    if (const auto value = popUpNumber(sender))
        performSelector(&CCCoreDocView::setFillImageStyleForObject, kStyling, *value);
}

void CCCoreDocView::setFirstGradientColorAction(QObject* sender)
{
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setFirstGradientColorForObject, kStyling, color(sender));
}

void CCCoreDocView::setSecondGradientColorAction(QObject* sender)
{
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setSecondGradientColorForObject, kStyling, color(sender));
}

void CCCoreDocView::swapGradientColorAction(QObject*)
{
    performSelector(&CCCoreDocView::swapGradientColorForObject, kStyling);
}

void CCCoreDocView::setGradientOffsetAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setGradientOffsetForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setGradientAngleAction(QObject* sender)
{
    // Converts degrees to a fraction of a full turn: 90 becomes 0.25 and 360 becomes 1. Nothing
    // wraps the value, so 450 is passed on as 1.25.
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setGradientAngleForObject, kStyling, doubleValue(sender) / 360.0);
}

void CCCoreDocView::setGradientRadiusAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setGradientRadiusForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setGradientWidthAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setGradientWidthForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setStrokedAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setStrokedForObject, kStyling, isOn(sender));
}

void CCCoreDocView::setStrokeWidthAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setStrokeWidthForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setStrokeStyleAction(QObject* sender)
{
    if (const auto value = popUpNumber(sender))
        performSelector(&CCCoreDocView::setStrokeStyleForObject, kStyling, *value);
}

void CCCoreDocView::setStrokeColorAction(QObject* sender)
{
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setStrokeColorForObject, kStyling, color(sender));
}

void CCCoreDocView::setShadowAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setShadowForObject, kStyling, isOn(sender));
}

void CCCoreDocView::setShadowOffsetDistanceAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setShadowOffsetDistanceForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setShadowOffsetAngleAction(QObject* sender)
{
    if (emptyField(sender))
        return;
    const double degrees = doubleValue(sender);
    // Converts degrees to radians, reverses the direction of rotation and moves the zero point by
    // a quarter turn. A field value of 0 gives π/2, 90 gives 0 and 180 gives -π/2. The result is
    // not wrapped, so 270 gives -π. Code that shows the angle in the field again has to invert
    // both the sign and the offset.
    performSelector(&CCCoreDocView::setShadowOffsetAngleForObject, kStyling, degrees / 180.0 * -M_PI + M_PI / 2);
}

void CCCoreDocView::setShadowBlurRadiusAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setShadowBlurRadiusForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setShadowColorAction(QObject* sender)
{
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setShadowColorForObject, kStyling, color(sender));
}

void CCCoreDocView::setDefaultShadowAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setDefaultShadowForObject, kStyling, isOn(sender));
}

void CCCoreDocView::setTintedAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setTintedImageForObject, kStyling, isOn(sender));
}

void CCCoreDocView::setTintImageColorAction(QObject* sender)
{
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setTintImageColorForObject, kStyling, color(sender));
}

void CCCoreDocView::setMaskedAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setMaskedForObject, kStyling, isOn(sender));
}

void CCCoreDocView::setMaskAction(QObject* sender)
{
    performSelector(&CCCoreDocView::setMaskForObject, kStyling, maskImage(sender));
}

void CCCoreDocView::setImageOpacityAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setImageOpacityForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setTileAction(QObject* sender)
{
    // The default also covers a sender that is neither an action nor a button, null included: both
    // casts then fail and tiling is switched off, not left as it was.
    bool tile = false;
    if (const auto* item = qobject_cast<const QAction*>(sender))
        // A menu item toggles: its state before the click was the opposite
        // of what Qt shows after it for a checkable item.
        tile = item->isCheckable() ? item->isChecked() : !item->isChecked();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(sender))
        tile = button->isChecked();
    performSelector(&CCCoreDocView::setTileForObject, kStyling, tile);
}

void CCCoreDocView::setTileScaleAction(QObject* sender)
{
    if (emptyField(sender))
        return;
    // The check below is written as a negated comparison so that it rejects NaN too, since
    // comparing NaN with 0 is false. Infinity passes that half and is caught by isfinite. Both
    // tests must stay ahead of the division.
    const double v = floatValue(sender);
    // A control value of 0 gives no finite scale; negative values none
    // that makes sense.
    if (!(v > 0) || !std::isfinite(v))
        return;
    // The control works on an inverse cubic curve: a larger control value gives a smaller scale.
    // Doubling the value divides the scale by 8, and halving it multiplies the scale by 8.
    // Displaying a stored scale in the control needs the inverse, the cube root of numerator over
    // scale.
    performSelector(&CCCoreDocView::setTileScaleForObject, kStyling, tileScaleNumerator / (v * v * v));
}

void CCCoreDocView::setSideCountAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setSideCountForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setCurveRadiusAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setCurveRadiusForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setTextColorAction(QObject* sender)
{
    if (colourReachesCanvas(this))
        performSelector(&CCCoreDocView::setTextColorForObject, kStyling, color(sender));
}

// The four alignment actions ignore their sender and share one per-object method; the constant
// passed is their sole difference. The enum value is cast so that the argument travels as an int.
void CCCoreDocView::alignLeft(QObject*)
{
    performSelector(&CCCoreDocView::setHorizontalAlignmentForObject, kStyling, int(taLeft));
}

void CCCoreDocView::alignCenter(QObject*)
{
    performSelector(&CCCoreDocView::setHorizontalAlignmentForObject, kStyling, int(taCenter));
}

void CCCoreDocView::alignRight(QObject*)
{
    performSelector(&CCCoreDocView::setHorizontalAlignmentForObject, kStyling, int(taRight));
}

void CCCoreDocView::alignJustify(QObject*)
{
    performSelector(&CCCoreDocView::setHorizontalAlignmentForObject, kStyling, int(taJustified));
}

// Passes the font manager itself instead of a chosen font, so the per-object method receives the
// source of the change. The sender is unused, which is what lets stepFontSize call this with null.
void CCCoreDocView::changeFont(QObject*)
{
    const FontManager* manager = &FontManager::sharedFontManager();
    performSelector(&CCCoreDocView::changeFontForObject, kStyling, manager);
}

void CCCoreDocView::setSpacingCharacterAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setSpacingCharacterForObject, kStyling, floatValue(sender));
}

void CCCoreDocView::setSpacingLineAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setSpacingLineForObject, kStyling, floatValue(sender));
}

void CCCoreDocView::setSpacingBeforeParagraphAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setSpacingBeforeParagraphForObject, kStyling, floatValue(sender));
}

void CCCoreDocView::setSpacingAfterParagraphAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setSpacingAfterParagraphForObject, kStyling, floatValue(sender));
}

void CCCoreDocView::setInsetMarginAction(QObject* sender)
{
    if (!emptyField(sender))
        performSelector(&CCCoreDocView::setInsetMarginForObject, kStyling, doubleValue(sender));
}

void CCCoreDocView::setListAction(QObject* sender)
{
    // Uses popUpInt, which gives a plain int with no "no value" case to test, so this action
    // performs on every call, unlike the actions built on popUpNumber.
    performSelector(&CCCoreDocView::setListForObject, kStyling, popUpInt(sender));
}

// From here to hyphenation the commands read nothing from the sender and pass no value. The choice
// of per-object method carries the whole meaning, so a null sender works as well.
void CCCoreDocView::raiseBaseline(QObject*)
{
    performSelector(&CCCoreDocView::raiseBaselineForObject, kStyling);
}

void CCCoreDocView::lowerBaseline(QObject*)
{
    performSelector(&CCCoreDocView::lowerBaselineForObject, kStyling);
}

void CCCoreDocView::loosenKerning(QObject*)
{
    performSelector(&CCCoreDocView::loosenKerningForObject, kStyling);
}

void CCCoreDocView::tightenKerning(QObject*)
{
    performSelector(&CCCoreDocView::tightenKerningForObject, kStyling);
}

void CCCoreDocView::outline(QObject*)
{
    performSelector(&CCCoreDocView::outlineForObject, kStyling);
}

void CCCoreDocView::underline(QObject*)
{
    performSelector(&CCCoreDocView::underlineForObject, kStyling);
}

void CCCoreDocView::hyphenation(QObject*)
{
    performSelector(&CCCoreDocView::hyphenationForObject, kStyling);
}

// Bigger and smaller: one relative step through the font manager.
static void stepFontSize(CCCoreDocView* view, float step)
{
    // Without a shared manager the step is dropped entirely, and selectionChanged is not called
    // either.
    CCDFontManager* manager = CCDFontManager::shared();
    if (!manager)
        return;
    // The size step travels through the manager while the callback takes the ordinary changeFont
    // route, so stepping and picking a font share one path to the objects. The callback captures
    // the bare view pointer, so the view must outlive the dispatch.
    manager->dispatchWithSizeStep(step, [view] { view->changeFont(nullptr); });
    view->selectionChanged();
}

// Differs from decreaseFontSize in the sign of the step alone; the size reached depends on the
// font being changed, not on a value from the sender.
void CCCoreDocView::increaseFontSize(QObject*)
{
    stepFontSize(this, 1.0f);
}

void CCCoreDocView::decreaseFontSize(QObject*)
{
    stepFontSize(this, -1.0f);
}

// ---- Menu validation ----------------------------------------------------------

void CCCoreDocView::validateCommand(const QString& id, CommandState& state) const
{
    // Takes the test as a pointer to a const member function, so one loop serves different
    // questions. It skips null entries, stops at the first match and returns false for an empty
    // list, which disables the command when nothing responds.
    auto any = [](const ComponentList& list, bool (CFTComponent::*test)() const) {
        for (const CFTComponent* c : list)
            if (c && (c->*test)())
                return true;
        return false;
    };
    // These lists are built once, on the first call. The ids are compared exactly, including case
    // and the trailing colon, so a misspelt entry silently falls through to the last branch.
    static const QStringList textStyle { "raiseBaseline:", "lowerBaseline:", "loosenKerning:", "tightenKerning:",
        "increaseFontSize:", "decreaseFontSize:", "outline:", "underline:", "hyphenation:" };
    static const QStringList oneObject { "alignComponentsToDocumentCenter:", "rotateLeftBy90Action:",
        "rotateRightBy90Action:" };
    static const QStringList twoObjects { "alignComponentsLeft:", "alignComponentsRight:", "alignComponentsTop:",
        "alignComponentsBottom:", "alignComponentsCenterHorizontally:", "alignComponentsCenterVertically:" };
    static const QStringList threeObjects { "distributeComponentsSpacingHorizontally:",
        "distributeComponentsSpacingVertically:", "distributeComponentsCenterHorizontally:",
        "distributeComponentsCenterVertically:" };

    if (id == QLatin1String("setTileAction:")) {
        state.enabled = false;
        state.checked = false;
        // The loop ends at the first object with an image, and that object decides the check mark.
        // With a plain untiled object followed by a tiled image, checked is first false, then
        // true, and the command is enabled. If no object has an image, the command stays disabled
        // and the mark reflects the last object visited.
        for (const CFTComponent* c : respondingComponentsForSituation(ftStylingSituation)) {
            state.checked = c->GetDataPlacing() == pmTiled;
            if (c->hasImage()) {
                state.enabled = true;
                break;
            }
        }
    } else if (textStyle.contains(id)) {
        state.enabled = any(respondingComponentsForSituation(ftStylingSituation), &CFTComponent::canChangeTextStyle);
    } else if (id == QLatin1String("setImageOriginalSizeAction:")) {
        // Asks about the geometry situation, not the styling one used by the branches above,
        // because restoring a size changes geometry.
        state.enabled
            = any(respondingComponentsForSituation(ftGeometrySituation), &CFTComponent::hasImageOriginalSize);
    } else if (id == QLatin1String("groupSelectedComponents:")) {
        // Null means that just the answer is wanted. groupSelectedComponents calls the same
        // function with a list, so the menu and the command cannot disagree on the rule.
        state.enabled = validateGroupSelectedComponents(nullptr);
    } else if (id == QLatin1String("ungroupSelecedGroups:")) {
        state.enabled = validateUngroupSelectedGroups(nullptr);
    } else {
        // The remaining commands depend on how many objects respond. An id found in none of the
        // lists leaves state.enabled as the caller set it. The limit of three matches the early
        // return in distributeSpacing and distributeCentres, which need an object between two
        // fixed ends.
        const std::size_t count = respondingComponentsForSituation(ftGeometrySituation).size();
        if (oneObject.contains(id))
            state.enabled = count >= 1;
        else if (twoObjects.contains(id))
            state.enabled = count >= 2;
        else if (threeObjects.contains(id))
            state.enabled = count > 2;
    }
}
