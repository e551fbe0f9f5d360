// The simple text's frame: fitting to the text, handle dragging, picking,
// cursor rectangles and drawing.
#include "kernel/model/CFTAText.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A text width at or beyond this is not applied; handle limits use it as
// "no limit".
constexpr double kNoLimit = 1e6;

// Handle-code bits.
constexpr int kFixedX = 1;
constexpr int kBottomEdge = 2;
constexpr int kFixedY = 4;
constexpr int kRightEdge = 8;
// The two handles a simple text offers.
constexpr int kLeftHandle = 6;
// 14 is 8 + 4 + 2. The fixed-X bit is clear in both 6 and 14, so MoveDot always takes its
// horizontal branch for them.
constexpr int kRightHandle = 14;

bool turned(double angle)
{
    return angle != 0.0;
}

} // namespace

// ---- Fitting ----

void CFTAText::ExpandByText()
{
    ExpandBySize(mpText.getContSizeX(), mpText.getContSizeY());
}

void CFTAText::NeedAutoExpand()
{
    m_bNeedAutoExpand = true;
}

// Changes the width about the anchored edge. With origin 100 and width 50 growing to 80, right
// alignment gives origin 70 and keeps the right edge at 150, centre gives origin 85 and keeps the
// middle at 125, and left keeps origin 100. A hand-set width is left alone.
void CFTAText::fitWidth(double width, double currentWidth)
{
    if (m_bTouched || width >= kNoLimit)
        return;
    if (int(m_alignment) & taRight) {
        mdOriginX += currentWidth - width;
        mdSizeX -= currentWidth - width;
    } else if (int(m_alignment) & taCenter) {
        mdOriginX -= (width - currentWidth) / 2;
        mdSizeX += width - currentWidth;
    } else {
        mdSizeX += width - currentWidth;
    }
}

// The same scheme for the height, but without the touched test, so the height follows the text
// even when the width was set by hand. With origin 200 and height 40 shrinking to 15, bottom
// alignment gives origin 225 and middle gives 212.5.
void CFTAText::fitHeight(double height, double currentHeight)
{
    if (int(m_alignment) & taBottom) {
        mdOriginY += currentHeight - height;
        mdSizeY -= currentHeight - height;
    } else if (int(m_alignment) & taVerticalMiddle) {
        mdOriginY -= (height - currentHeight) / 2;
        mdSizeY += height - currentHeight;
    } else {
        mdSizeY += height - currentHeight;
    }
}

// A turned frame: its new centre is turned about the old one, so the edge
// the alignment anchors stays where it is on the page.
void CFTAText::keepCentreOnPage(double centreX, double centreY)
{
    if (!turned(mdAngle))
        return;
    // Example: a left-aligned frame at (0, 0), 100 by 20, has a quarter turn taking +x to +y and
    // has grown to 140. The new centre (70, 10) turns about the old one (50, 10) to (50, 30), so
    // the origin becomes (-20, 20). The middle of the turned left edge stays at (50, -40).
    double cx = mdOriginX + mdSizeX / 2;
    double cy = mdOriginY + mdSizeY / 2;
    rotatePoint(&cx, &cy, mdAngle, centreX, centreY);
    mdOriginX = cx - mdSizeX / 2;
    mdOriginY = cy - mdSizeY / 2;
}

void CFTAText::ExpandBySize(double width, double height)
{
    const double currentWidth = float(mdSizeX);
    const double currentHeight = float(mdSizeY);
    // The old centre has to be taken before the fit changes origin and size; keepCentreOnPage
    // turns the new centre about it.
    const double centreX = mdOriginX + mdSizeX / 2;
    const double centreY = mdOriginY + mdSizeY / 2;
    // A text that outgrows a hand-set width takes the frame back to automatic fitting. Widened to
    // 200, the frame stays there for a text of 150, but a text of 220 clears the flag and later
    // fits may shrink it again.
    if (width > currentWidth)
        m_bTouched = false;
    fitWidth(width, currentWidth);
    fitHeight(height, currentHeight);
    keepCentreOnPage(centreX, centreY);
    invalidateCaches();
    AlignEditorFrame();
}

void CFTAText::AlignEditorFrame()
{
    if (m_bIsEditing)
        mpText.alignEditorFrame(mdAngle, GetOriginX(), GetOriginY(), mdSizeX, mdSizeY);
}

void CFTAText::SetOrigin(double x, double y)
{
    // The base moves the frame first; the editor then gets the origin as read back from it.
    CFTComponent::SetOrigin(x, y);
    if (m_bIsEditing)
        mpText.setEditingOrigin(GetOriginX(), GetOriginY());
}

void CFTAText::SetAngle(double angle)
{
    CFTComponent::SetAngle(angle);
    if (m_bIsEditing)
        mpText.setEditorAngle(angle, GetOriginX(), GetOriginY(), mdSizeX, mdSizeY);
}

// The new width and height are ignored; only the origin is scaled, with the alignment bits passed
// along.
void CFTAText::updateCoordWithKoeff(double kx, double ky, double, double)
{
    scaleOriginByAlignment(kx, ky, int(m_alignment));
    invalidateCaches();
}

double CFTAText::GetBaseLineOffset()
{
    return GetOriginY() + mpText.GetBaseLineOffset();
}

// ---- Handles ----

void CFTAText::StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot)
{
    // Pressing a handle is enough to mark the width as set by hand, even if no movement follows.
    if (mode == omPressedCreate || mode == omPressedHandle || mode == omCreating || mode == omResizing)
        m_bTouched = true;
    CFTComponent::StartOperation(mode, view, modifierFlags, 0);
    if (mode == omPressedHandle || mode == omResizing)
        TextStartMoveDot(dot);
}

void CFTAText::EndOperation(operMode mode)
{
    CFTComponent::EndOperation(mode);
}

// Must run before the first MoveDot of a drag: it records the position of the dragged edge and the
// limits that CorrectVectorX and CorrectVectorY work with. An axis the handle does not move along
// keeps its old position value.
void CFTAText::TextStartMoveDot(int dot)
{
    if (!(dot & kFixedX))
        mdDotX = (dot & kRightEdge) ? mdOriginX + mdSizeX : mdOriginX;
    if (!(dot & kFixedY))
        mdDotY = (dot & kBottomEdge) ? mdOriginY + mdSizeY : mdOriginY;
    SetMinMax(dot);
}

void CFTAText::SetMinMax(int dot)
{
    SetMinMaxSize(dot, &mpText);
}

// With origin 100, width 80 and a text 50 wide, the right handle may go down to 150 and the left
// one up to 130; both leave exactly 50. Outwards the limit is 1e6. A null text leaves the old
// limits.
void CFTAText::SetMinMaxSize(int dot, CDDText* text)
{
    if (!text)
        return;
    const double tw = text->getContSizeX();
    const double th = text->getContSizeY();
    if (dot & kRightEdge) {
        mdMinX = mdOriginX + tw;
        mdMaxX = kNoLimit;
    } else {
        mdMinX = -kNoLimit;
        mdMaxX = mdOriginX + mdSizeX - tw;
    }
    if (dot & kBottomEdge) {
        mdMinY = mdOriginY + th;
        mdMaxY = kNoLimit;
    } else {
        mdMinY = -kNoLimit;
        mdMaxY = mdOriginY + mdSizeY - th;
    }
}

// Answers the difference of two clamped positions, not the clamped vector. With the handle at 180
// and a minimum of 150, a move of -50 gives -30. The position is then 130, and a further -10 gives
// 0.
double CFTAText::CorrectVectorX(double dx) const
{
    return std::clamp(mdDotX + dx, mdMinX, mdMaxX) - std::clamp(mdDotX, mdMinX, mdMaxX);
}

double CFTAText::CorrectVectorY(double dy) const
{
    return std::clamp(mdDotY + dy, mdMinY, mdMaxY) - std::clamp(mdDotY, mdMinY, mdMaxY);
}

double CFTAText::TextMoveDotX(int dot, double dx)
{
    const double d = CorrectVectorX(dx);
    // Adds the full vector rather than d, so that the recorded position stays with the mouse
    // beyond the limit.
    mdDotX += dx;
    if (dot & kRightEdge) {
        mdSizeX += d;
    } else {
        // Origin and size change by opposite amounts, which keeps the right edge in place.
        mdOriginX += d;
        mdSizeX -= d;
    }
    return d;
}

double CFTAText::TextMoveDotY(int dot, double dy)
{
    const double d = CorrectVectorY(dy);
    mdDotY += dy;
    if (dot & kBottomEdge) {
        mdSizeY += d;
    } else {
        mdOriginY += d;
        mdSizeY -= d;
    }
    return d;
}

void CFTAText::MoveDot(int& dot, double dx, double dy, const CFTACoreView*)
{
    const double centreX = mdOriginX + mdSizeX / 2;
    const double centreY = mdOriginY + mdSizeY / 2;
    if (turned(mdAngle)) {
        double x = dx;
        double y = dy;
        // Brings the mouse movement into the unturned frame, where origin and size are kept. It is
        // a direction, not a point, so it is turned about (0, 0).
        rotatePoint(&x, &y, -mdAngle, 0.0, 0.0);
        dx = x;
        dy = y;
    }
    if (dot & kFixedX)
        TextMoveDotY(dot, dy);
    else
        TextMoveDotX(dot, dx);
    // The resize moved the centre in unturned coordinates; this puts the edge opposite the handle
    // back where it was on the page.
    keepCentreOnPage(centreX, centreY);
    invalidateCaches();
    AlignEditorFrame();
}

bool CFTAText::containsUnturned(double& x, double& y) const
{
    if (turned(mdAngle))
        rotatePoint(&x, &y, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    // Strict comparisons: a point on the border is outside, and a frame without width or height
    // contains nothing.
    return x > mdOriginX && x < mdOriginX + mdSizeX && y > mdOriginY && y < mdOriginY + mdSizeY;
}

int CFTAText::PickMyDot(double x, double y, double tolerance)
{
    if (turned(mdAngle))
        rotatePoint(&x, &y, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    if (!(y > mdOriginY && y < mdOriginY + mdSizeY))
        return 0;
    // The left edge is tested first, so it wins when a narrow frame has both edges within the
    // tolerance.
    if (std::fabs(x - mdOriginX) < tolerance)
        return kLeftHandle;
    if (std::fabs(x - (mdOriginX + mdSizeX)) < tolerance)
        return kRightHandle;
    return 0;
}

int CFTAText::getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points)
{
    if (m_bIsEditing || !rects)
        return 0;
    if (int(type) & cuRotateFlag)
        return CFTComponent::getCursorRectsByType(type, rects, half, points);
    if (type != cuResizeH)
        return 0;
    const double cx = mdOriginX + mdSizeX / 2;
    const double cy = mdOriginY + mdSizeY / 2;
    int count = 0;
    for (double edgeX : { mdOriginX, mdOriginX + mdSizeX }) {
        double x = edgeX;
        double y = cy;
        if (turned(mdAngle))
            rotatePoint(&x, &y, mdAngle, cx, cy);
        // Only the middle of the edge is turned; the rectangle itself stays upright. It reaches
        // `half` to each side, so an edge at 100 with half 3 covers 97 to 103. The caller's array
        // needs room for two.
        rects[count++] = { x - half, y - mdSizeY / 2, 2 * half, mdSizeY };
    }
    return count;
}

// ---- Picking ----

CFTComponent* CFTAText::PickMe(double x, double y, bool&, double, actionType& action, int)
{
    if (!containsUnturned(x, y))
        return nullptr;
    // containsUnturned has already turned x and y back in place, so subtracting the origin gives
    // the position within the text.
    const bool onGlyphs = mpText.hitPoint(x - mdOriginX, y - mdOriginY, mdSizeX, mdSizeY);
    action = (mpText.isEmpty() || m_bFillBack || onGlyphs) ? atPick : atSelectionMargin;
    return this;
}

// ---- Drawing ----

void CFTAText::drawText(CDDDrawer* drawer, CDDText& text, bool decorated)
{
    // Without decoration the text is drawn with no background fill, and null outline colour and
    // pen.
    const bool stroked = decorated && IsStroked();
    text.draw(GetOriginX(), GetOriginY(), mdSizeX, mdSizeY, false, decorated && m_bFillBack, &mBackColor, m_alignment,
        false, drawer, mdAngle, nullptr, stroked ? &mOutlineColor : nullptr, stroked ? &mOutlinePen : nullptr,
        decorated && drawer && drawer->mbGlyphPaths, false, false);
}

void CFTAText::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool)
{
    // The pending fit runs before anything is drawn, so shadow and text both use the new frame.
    // Drawing can therefore change the component's origin and size.
    if (m_bNeedAutoExpand) {
        m_bNeedAutoExpand = false;
        ExpandByText();
    }
    if (!m_bIsEditing)
        DrawShadow(drawer, container);
    drawText(drawer, mpText, true);
}

void CFTAText::DrawSelection(CDDDrawer* drawer, const CFTACoreView*)
{
    if (drawer && !m_bIsEditing)
        drawer->DrawSelectTextRect(GetOriginX(), GetOriginY(), mdSizeX, mdSizeY, mdAngle);
}
