// The circle text: construction, direction, data format, text, editing
// through its sheet, archive and drawing.
#include "kernel/model/CFTACircleText.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "platform/Localization.h"

namespace {

const char kStartAngle[] = "Text Rotation Angle";
const char kInverted[] = "Circle Text Is Inverted";
const char kFormatString[] = "Format String";
const char kDelimiterString[] = "Delimiter String";
// The text a new circle text shows.
const char kNewText[] = "Simple Circle Text";

// The two starts lie half a turn apart, which puts the text on opposite sides of the ellipse.
constexpr float kClockwiseStart = float(M_PI / 2);
constexpr float kInvertedStart = float(-M_PI / 2);

} // namespace

CFTACircleText::CFTACircleText(double x, double y, const CFTComponent* defaults)
    : CFTAText(x, y, defaults, true)
{
    // The base constructor has applied the defaults by now, so this replaces whatever direction
    // bits they carried and keeps their horizontal alignment.
    setClockwise();
    // The typing attributes the defaults gave the text.
    mpText.setString(Localization::text(kNewText));
}

CFTACircleText::CFTACircleText(const CFTComponent* defaults)
    : CFTAText(defaults, true)
{
    setClockwise();
}

CFTACircleText::CFTACircleText(double x, double y, double width, double height, const CFTComponent* defaults)
    : CFTAText(x, y, width, height, defaults, true)
{
    setClockwise();
}

CFTACircleText::~CFTACircleText() = default;

// Runs inside the constructors, where a virtual call stops at this class: an override of
// SetRightTextDirection in a derived class is not reached from here.
void CFTACircleText::setClockwise()
{
    SetRightTextDirection(true);
}

// ---- Identity ----

int CFTACircleText::getClassID() const
{
    return ciCircleText;
}

bool CFTACircleText::canFlipX() const
{
    return false;
}

bool CFTACircleText::canFlipY() const
{
    return false;
}

bool CFTACircleText::canStrok() const
{
    return false;
}

void CFTACircleText::ExpandByText() { }

// ---- Direction ----

void CFTACircleText::SetRightTextDirection(bool clockwise)
{
    // Only the low four bits survive, so the two direction bits can't both be set. An alignment of
    // 0x42 turned to inverted gives 0x42 & 0x0F = 2, then 2 | 0x20 = 0x22.
    const int horizontal = int(m_alignment) & kHorizontalMask;
    mStartAngle = clockwise ? kClockwiseStart : kInvertedStart;
    mInverted = !clockwise;
    CFTAText::SetAlignment(textAlignment(horizontal | (clockwise ? kClockwiseBit : kInvertedBit)));
}

bool CFTACircleText::GetRightTextDirection() const
{
    // The answer comes from the alignment bit, while drawing also uses mStartAngle and mInverted.
    // SetRightTextDirection sets all three together; change them through it to keep them in step.
    return (int(m_alignment) & kClockwiseBit) != 0;
}

// ---- Data format ----

void CFTACircleText::SetFormatString(const CDDString& format)
{
    mFormatString = format;
}

const CDDString& CFTACircleText::GetFormatString() const
{
    return mFormatString;
}

void CFTACircleText::SetDelimeterString(const CDDString& delimiter)
{
    mDelimiterString = delimiter;
}

const CDDString& CFTACircleText::GetDelimiterString() const
{
    return mDelimiterString;
}

// ---- Text ----

QVariant CFTACircleText::GetTextData() const
{
    return QVariant::fromValue(mpText.getAttributedString());
}

void CFTACircleText::SetObjectData(void* attributedString)
{
    // The void pointer carries no type to check, so the caller must pass an AttributedString and
    // nothing else.
    if (attributedString)
        mpText.setAttributedString(*static_cast<const AttributedString*>(attributedString));
}

void CFTACircleText::copyAttributesToString(AttributedString* target) const
{
    mpText.copyAttributesToString(target);
}

// ---- Editing ----

void CFTACircleText::startEditText(void*, void* view)
{
    // The flag goes up before the sheet opens, so a Draw during the editing skips the shadow. It
    // stays up until endEditText is called.
    m_bIsEditing = true;
    mpText.editCircleText(static_cast<CFTComponent*>(this), nullptr, view);
}

void CFTACircleText::endEditText()
{
    m_bIsEditing = false;
}

// ---- Archive ----

bool CFTACircleText::SerializeText(const CDDArchive& archive)
{
    CFTAText::SerializeText(archive);
    if (archive.IsStoring()) {
        archive.SetData(kStartAngle, double(mStartAngle));
        archive.SetData(kInverted, mInverted);
        archive.SetData(kFormatString, mFormatString);
        archive.SetData(kDelimiterString, mDelimiterString);
        return true;
    }
    // The angle is archived as a double but held as a float, so it is read through a local. The
    // member changes only when the key is found.
    double angle = mStartAngle;
    if (archive.GetData(kStartAngle, &angle))
        mStartAngle = float(angle);
    archive.GetData(kInverted, &mInverted);
    archive.GetData(kFormatString, mFormatString);
    archive.GetData(kDelimiterString, mDelimiterString);
    return true;
}

// ---- Drawing ----

void CFTACircleText::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool)
{
    // The shadow is dropped and drawn anew at each normal draw, before the text so that it lies
    // beneath. It is left out while editing and in the shadow pass itself, which would otherwise
    // ask for a shadow of the shadow. A null drawer counts as a normal draw here.
    if (!m_bIsEditing && !(drawer && drawer->mbShadowPass)) {
        invalidateShadow();
        DrawShadow(drawer, container);
    }
    // Passes mGlyphLocations along with the drawing; PickMe and isIntersectRect later test against
    // that list and fall back to the plain frame while it is empty.
    mpText.drawCircleText(GetOriginX(), GetOriginY(), mdSizeX, mdSizeY, false, m_bFillBack, &mBackColor, m_alignment,
        false, drawer, mdAngle, mStartAngle, mInverted, false, m_alignment, mGlyphLocations);
    // Comes after the text so that the drop box lies on top of it.
    if (mDropTarget && drawer)
        drawer->DrawSelectionDropBox(GetOriginX(), GetOriginY(), mdSizeX, mdSizeY, mdAngle);
}

void CFTACircleText::DrawSelection(CDDDrawer* drawer, const CFTACoreView* view)
{
    CFTComponent::DrawSelection(drawer, view);
}

int CFTACircleText::getCursorRectsByType(
    cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points)
{
    return CFTComponent::getCursorRectsByType(type, rects, half, points);
}

void CFTACircleText::MarkAsDropDestination(bool flag)
{
    mDropTarget = flag;
}

bool CFTACircleText::IsDropDestination() const
{
    return mDropTarget;
}
