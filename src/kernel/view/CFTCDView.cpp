/*
 * Fills the snap tables, draws the current page, starts and ends in-place text editing, and adds
 * texts and linked frames to a page. FillSnapArrays rebuilds the inherited From and To tables
 * through small SnapTable views, one per direction and axis. Both gestures that extend a linked
 * text, drag and click, start at the inherited press point, work on mpLinkOrigin and hand the new
 * frame to CFTTextServices. The operated object links the editing calls to the snap tables:
 * startEditText can set it, and FillSnapArrays treats it like a selected object.
 */
#include "kernel/view/CFTCDView.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDocumentController.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/model/PageRenderer.h"
#include "kernel/view/CCDMainProperties.h"
#include "platform/Localization.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The highest fill count a table may reach, so append leaves the last slot of the value array
// unwritten. With a kSnapValueCount of 100, a table holding 97 values accepts 2 more but not 3.
constexpr int kLastValue = CFTACoreView::kSnapValueCount - 1;

using SnapGetter = int (CFTSnapObject::*)(float*) const;

// One value table with its runs, as FillSnapArrays appends to it.
struct SnapTable {
    float* values;
    // A reference to the view's own counter, so every append moves the view's count along with the
    // table.
    int& filled;
    CFTACoreView::ftSnapRun* runs;
    int runsUsed;
    // Called in two ways: with null for the number of values an object announces, then with a
    // buffer to collect them.
    SnapGetter getter;

    // Whether an object offering this many more values still fits.
    bool hasRoomFor(const CFTSnapObject* o) const
    {
        return filled + (o->*getter)(nullptr) <= kLastValue && runsUsed < CFTACoreView::kSnapRunCount;
    }

    // Appends the object's values and, when it gave any, its run; an
    // object whose values or run would not fit adds nothing.
    void append(CFTSnapObject* o)
    {
        const int announced = (o->*getter)(nullptr);
        if (announced <= 0 || filled + announced > kLastValue || runsUsed >= CFTACoreView::kSnapRunCount)
            return;
        // Sized like a whole table, so any announced count that passed the check above fits. Going
        // through it lets only the accepted values reach the table.
        float buffer[CFTACoreView::kSnapValueCount];
        // The smaller count wins, so the room checked above is never exceeded. An object that
        // announces 4 and gives 3 adds 3 values and a run of 3.
        const int given = std::min((o->*getter)(buffer), announced);
        if (given <= 0)
            return;
        std::copy(buffer, buffer + given, values + filled);
        filled += given;
        // Runs stand in the same order as the values, and their lengths add up to the fill count.
        // Runs of 3 and 2 cover values 0 to 2 and 3 to 4, which is how a value is traced back to
        // its object.
        runs[runsUsed++] = { o, given };
    }
};

// Disc labels, mini discs and the disc-surface label areas offer no snap
// lines of their own.
bool elementOffersSnapLines(const CFTACoreDoc* doc)
{
    switch (doc->getDocumentType()) {
    case dtMireltorDisc:
    case dtMireltorMiniDisc:
    case dtLightScribeFull:
    case dtLightScribeContent:
    case dtLightScribeTitle:
        return false;
    default:
        return true;
    }
}

// A component's values, or for a linked text those of the given frames,
// into both tables of a direction, when the component's own count fits.
void appendSnapValues(
    CFTComponent* c, bool linked, const std::vector<CFTComponent*>& frames, std::initializer_list<SnapTable*> tables)
{
    // The tables are judged separately, so a component can enter the x table and be left out of
    // the y table.
    for (SnapTable* table : tables) {
        if (!table->hasRoomFor(c))
            continue;
        if (!linked)
            table->append(c);
        // The check above used the component's own count, so append tests each frame again. A
        // frame that does not fit is passed over, and a smaller one after it may still go in.
        for (CFTComponent* frame : frames)
            table->append(frame);
    }
}

bool holds(const std::vector<CFTComponent*>& list, const CFTComponent* c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

} // namespace

CFTCDView::CFTCDView(CFTDocumentController* controller)
    : CFTACoreView(controller)
{
}

CFTCDView::~CFTCDView() = default;

bool CFTCDView::IsValidInterface() const
{
    return true;
}

// Folds the offsets, centre and angle into one query rectangle and leaves the search to the
// document. The container pointer is not used, and without a document the list is empty.
std::vector<CDDWrappingPath*> CFTCDView::GetIntersectPathForRect(
    NSRect rect, double dx, double dy, double cx, double cy, double angle, void*, textWrap mode) const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return {};
    const QRectF query = wrapQueryRect(rect, dx, dy, cx, cy, angle);
    return doc->GetPathsForTextWrap(
        mpDrawer, NSMakeRect(query.x(), query.y(), query.width(), query.height()), true, mode);
}

// From tables take what is selected or operated, To tables take the rest. An ordinary component
// goes to one side only, while a linked text can feed both: its selected frames go to From, its
// deselected ones to To. While resizing, the From tables stay empty.
void CFTCDView::FillSnapArrays(bool resizing)
{
    // Only the counts and runs are cleared. The value arrays keep old numbers past the count, so a
    // reader must stop at the count.
    xFilledCountFrom = yFilledCountFrom = xFilledCountTo = yFilledCountTo = 0;
    std::memset(xObjectSnapsFrom, 0, sizeof xObjectSnapsFrom);
    std::memset(yObjectSnapsFrom, 0, sizeof yObjectSnapsFrom);
    std::memset(xObjectSnapsTo, 0, sizeof xObjectSnapsTo);
    std::memset(yObjectSnapsTo, 0, sizeof yObjectSnapsTo);
    SnapTable xFrom { xSnapArrayFrom, xFilledCountFrom, xObjectSnapsFrom, 0, &CFTSnapObject::getXSnapArrayFrom };
    SnapTable yFrom { ySnapArrayFrom, yFilledCountFrom, yObjectSnapsFrom, 0, &CFTSnapObject::getYSnapArrayFrom };
    SnapTable xTo { xSnapArrayTo, xFilledCountTo, xObjectSnapsTo, 0, &CFTSnapObject::getXSnapArrayTo };
    SnapTable yTo { ySnapArrayTo, yFilledCountTo, yObjectSnapsTo, 0, &CFTSnapObject::getYSnapArrayTo };

    const CFTTextServices& text = CFTTextServices::shared();
    for (CFTComponent* c : GetCurrentComponents()) {
        const bool selected = isSelected(c);
        const bool linked = isLinkedText(c);
        if (!selected)
            c->deselectAll();

        if (!resizing && (selected || c == mpOperObject || linked)) {
            std::vector<CFTComponent*> frames;
            if (linked)
                text.getSelectedTextBlocks(c, frames);
            appendSnapValues(c, linked, frames, { &xFrom, &yFrom });
        }

        if ((!selected && c != mpOperObject) || linked) {
            std::vector<CFTComponent*> frames;
            if (linked) {
                text.getDeselectedBlocks(c, frames);
                // The current block of a linked text is kept out of the To tables even when it is
                // listed as deselected, so its own lines are not offered as targets.
                frames.erase(std::remove(frames.begin(), frames.end(), text.currentBlock(c)), frames.end());
            }
            appendSnapValues(c, linked, frames, { &xTo, &yTo });
        }
    }

    CFTACoreDoc* doc = getCurrentDocument();
    if (doc && elementOffersSnapLines(doc)) {
        // The document comes last and gets only the room the components left. No separate check is
        // needed, since append tests the room itself.
        xTo.append(doc);
        yTo.append(doc);
    }
}

void CFTCDView::Draw(double, double, double, double)
{
    mpDrawer->mdScale = mdScale;
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return;

    // The page in the one drawing order of every page: the master page's
    // objects under the page's own, shown but never marked; the
    // foreground dimmed (or hidden) while the background is edited.
    const bool showForeground = CCDMainProperties::properties().showForegroundObjects();
    // May be null; the foreground is then drawn without dimming, because the opacity is set on
    // this painter.
    QPainter* painter = mpDrawer->painter();
    const bool dimmed = mbIsBack && painter;
    const bool borders = mpController && mpController->getShowObjectBorders();
    using Layer = PageRenderer::Layer;
    PageRenderer::forEachInDrawingOrder(PageRenderer::pageLists(*doc, mnSide), [&](CFTComponent* c, Layer layer) {
        switch (layer) {
        case Layer::MasterBack:
        case Layer::MasterFore:
            c->Draw(mpDrawer, false, this, false, false, false);
            break;
        case Layer::Back:
            c->Draw(mpDrawer, isSelected(c), this, c == mpHighlighted, false, false);
            break;
        case Layer::Fore:
            if (mbIsBack && !showForeground)
                break;
            if (dimmed) {
                // Saved and restored around each component, so the half opacity does not carry
                // over to later objects or to the snap lines.
                painter->save();
                painter->setOpacity(0.5);
            }
            c->Draw(mpDrawer, borders, this, c == mpHighlighted, false, false);
            if (borders && c->getClassID() == ciText && !isSelected(c))
                c->DrawSelection(mpDrawer, this);
            if (dimmed)
                painter->restore();
            break;
        }
    });

    // Drawn after the page so the lines lie on top. Element 0 is the coordinate both ends share, 1
    // and 2 are the ends: an x line of 50, 10, 90 runs from (50, 10) to (50, 90), a y line with
    // the same numbers from (10, 50) to (90, 50).
    if (mbXSnapLine)
        mpDrawer->DrawSnapLine(mXSnapLine[0], mXSnapLine[1], mXSnapLine[0], mXSnapLine[2]);
    if (mbYSnapLine)
        mpDrawer->DrawSnapLine(mYSnapLine[1], mYSnapLine[0], mYSnapLine[2], mYSnapLine[0]);
}

// Looks only at the current components and marks each one it ends for redrawing. The result is
// null in every case.
CFTComponent* CFTCDView::endEditText()
{
    for (CFTComponent* c : GetCurrentComponents()) {
        if (c->isEditing()) {
            c->endEditText();
            addInvalObject(c);
        }
    }
    return nullptr;
}

void CFTCDView::startEditText(void* editor, void* textView, CFTComponent* component)
{
    // A given component becomes the operated object and switches the mode to text editing. With
    // null, the present operated object is edited and the mode stays as it was.
    if (component) {
        mpOperObject = component;
        mOperMode = omTextEditing;
    }
    if (mpOperObject) {
        mpOperObject->startEditText(editor, textView);
        addInvalObject(mpOperObject);
    }
}

void CFTCDView::startEditText(void* editor, void* textView, double x, double y)
{
    if (mpOperObject) {
        mpOperObject->startEditText(editor, textView, x, y);
        addInvalObject(mpOperObject);
    }
}

// Works for a drag in any direction: a press at (80, 20) and a current point of (30, 60) give
// origin (30, 20) and size 50 by 40.
NSRect CFTCDView::getNSSBRect() const
{
    return NSMakeRect(std::min(mdPressX, mdCurrentX), std::min(mdPressY, mdCurrentY), std::fabs(mdCurrentX - mdPressX),
        std::fabs(mdCurrentY - mdPressY));
}

int CFTCDView::getDocumentIndexForComponent(const CFTComponent* c) const
{
    if (!mpController || !c)
        return -1;
    const int count = mpController->getDocumentsCount();
    for (int i = 0; i < count; ++i) {
        const CFTACoreDoc* doc = mpController->getDocument(i);
        // An element without sides is skipped, because the lookup below reads side 0.
        if (!doc || doc->getSidesCount(false) < 1)
            continue;
        if (holds(doc->GetComponents(0, false, false, 0), c) || holds(doc->GetComponents(0, true, false, 0), c))
            return i;
    }
    return -1;
}

// ---- Further frames of a linked text ----

bool CFTCDView::linkOriginOnCurrentElement() const
{
    return mpController && getDocumentIndexForComponent(mpLinkOrigin) == int(mpController->getCurrentIndex());
}

// Called repeatedly during a drag: the caller's totals grow with each call, and the answer is null
// until one axis reaches the threshold. With a threshold of 5, totals of 3 and -6 pass and give a
// frame of 3 by 6.
CFTComponent* CFTCDView::addTextExtBoxWithMouse(int mode, double& totalX, double& totalY, int* flags)
{
    accumulateDrag(totalX, totalY);
    const double threshold = dragThreshold();
    if ((std::fabs(totalX) < threshold && std::fabs(totalY) < threshold) || !isLinkedText(mpLinkOrigin))
        return nullptr;
    const double width = std::fabs(totalX);
    const double height = std::fabs(totalY);
    // The totals are references to the view's fields, so the size is copied before they are
    // cleared. They are cleared even if the origin turns out to be on another element, and the
    // next drag starts from zero.
    totalX = totalY = 0.0;
    if (!linkOriginOnCurrentElement())
        return nullptr;
    CFTTextServices::shared().pushTextBlock(mpLinkOrigin, mode, mdPressX, mdPressY, width, height);
    // Adds one bit according to the mode and leaves the caller's other bits alone; flags may be
    // null.
    if (flags)
        *flags |= mode == 0 ? 0x2000 : 0x8000;
    return mpLinkOrigin;
}

CFTComponent* CFTCDView::AddNextTextExtBoxWithMouse(int, int* flags)
{
    // Mode 0 here and mode 1 for the previous frame each have their own pair of totals, so the two
    // gestures do not add up into each other.
    return addTextExtBoxWithMouse(0, mdNextFrameTotalX, mdNextFrameTotalY, flags);
}

CFTComponent* CFTCDView::AddPrevTextExtBoxWithMouse(int, int* flags)
{
    return addTextExtBoxWithMouse(1, mdPrevFrameTotalX, mdPrevFrameTotalY, flags);
}

CFTComponent* CFTCDView::addTextExtBoxWithMousePos(int mode, int* flags)
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc || !isLinkedText(mpLinkOrigin) || !linkOriginOnCurrentElement())
        return nullptr;
    // Between the side margins of the page, from the click down to its
    // bottom margin.
    const double left = doc->getPageMarginLeft(mnSide, false);
    // A page 200 wide with side margins of 10 gives a frame 180 wide. In the same way, a height of
    // 300, a bottom margin of 20 and a click at 100 give a frame 180 high.
    const double width = doc->getDocumentSizeX(mnSide) - doc->getPageMarginRight(mnSide, false) - left;
    const double height = doc->getDocumentSizeY(mnSide) - doc->getPageMarginBottom(mnSide, false) - mdPressY;
    CFTTextServices::shared().pushTextBlock(mpLinkOrigin, mode, left, mdPressY, width, height);
    if (flags)
        *flags |= mode == 0 ? 0x2000 : 0x8000;
    return mpLinkOrigin;
}

CFTComponent* CFTCDView::AddNextTextExtBoxWithMousePos(int, int* flags)
{
    return addTextExtBoxWithMousePos(0, flags);
}

CFTComponent* CFTCDView::AddPrevTextExtBoxWithMousePos(int, int* flags)
{
    return addTextExtBoxWithMousePos(1, flags);
}

// ---- Texts over given rectangles ----

CFTComponent* CFTCDView::CreateTextExtBoxWithBounds(double x, double y, double width, double height)
{
    return createTextExt(x, y, width, height);
}

CFTComponent* CFTCDView::CreateCircleTextWithBounds(double x, double y, double width, double height)
{
    CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    CFTComponent* circle = CFTTextServices::shared().newCircleText(x, y, doc->getDefComponentText());
    if (!circle)
        return nullptr;
    circle->SetSize(width, height);
    return addToCurrentList(circle);
}

// The height argument is ignored: the text gets the given width and keeps the height it was
// created with.
CFTComponent* CFTCDView::CreateMergeTextWithBounds(double x, double y, double width, double, int n)
{
    CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    CFTTextServices& text = CFTTextServices::shared();
    CFTComponent* merge = text.newText(x, y, doc->getDefComponentText());
    if (!merge)
        return nullptr;
    merge->SetSize(width, merge->GetSizeY());
    text.setMergeFieldIndex(merge, n);
    // The stored field index counts from 0 while the visible label counts from 1, so an n of 0 is
    // shown with the number 1.
    merge->SetString(CDDString(Localization::text("Merge Field") + QStringLiteral(" %1").arg(n + 1)));
    return addToCurrentList(merge);
}
