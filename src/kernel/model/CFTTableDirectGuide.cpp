// The table's grid line: its position, orientation and pen, and its archive
// form.
#include "kernel/model/CFTTableDirectGuide.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"

namespace {

// These strings are the stored format: both branches of Serialize look values up by them, so
// changing one leaves that field at its default when an older archive is read.
constexpr const char* key_TableDirectGuidePosition = "Table Direct Guide Position";
constexpr const char* key_TableDirectGuideOrientation = "Table Direct Guide Orientation";
constexpr const char* key_TableDirectGuidePlugSide = "Table Direct Guide PlugSide";

} // namespace

CFTTableDirectGuide::CFTTableDirectGuide()
    : CFTTableDirectGuide(tdgoHorizontal, 0.0, tpsInner)
{
}

CFTTableDirectGuide::CFTTableDirectGuide(
    tableDirectGuideOrientation orientation, double position, tablePlugSide plugSide)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
    , m_orientation(orientation)
    , m_position(position)
    , m_plugSide(plugSide)
{
    // The other two constructors delegate here, so every new guide starts with a visible black
    // line.
    mbHasOutline = true;
    mOutlineColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
}

CFTTableDirectGuide::CFTTableDirectGuide(
    tableDirectGuideOrientation orientation, double position, tablePlugSide plugSide, double thickness)
    : CFTTableDirectGuide(orientation, position, plugSide)
{
    // Runs after the delegated constructor has finished, so the given thickness replaces the pen's
    // initial width.
    mOutlinePen.mWidth = thickness;
}

CFTTableDirectGuide::~CFTTableDirectGuide() = default;

double CFTTableDirectGuide::position() const
{
    return m_position;
}

void CFTTableDirectGuide::setPosition(double position)
{
    m_position = position;
}

tableDirectGuideOrientation CFTTableDirectGuide::orientation() const
{
    return m_orientation;
}

tablePlugSide CFTTableDirectGuide::plugSide() const
{
    return m_plugSide;
}

double CFTTableDirectGuide::getThickness() const
{
    return GetPen()->mWidth;
}

bool CFTTableDirectGuide::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTComponent::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData(key_TableDirectGuidePosition, m_position);
        archive.SetData(key_TableDirectGuideOrientation, int(m_orientation));
        archive.SetData(key_TableDirectGuidePlugSide, int(m_plugSide));
        return true;
    }
    archive.GetData(key_TableDirectGuidePosition, &m_position);
    // An enum travels as an int. The variable starts with the current value, and the field is
    // assigned only when the key was found.
    int value = int(m_orientation);
    if (archive.GetData(key_TableDirectGuideOrientation, &value))
        m_orientation = tableDirectGuideOrientation(value);
    // The same variable is loaded again with the plug side, so the orientation just read cannot
    // leak into it.
    value = int(m_plugSide);
    if (archive.GetData(key_TableDirectGuidePlugSide, &value))
        m_plugSide = tablePlugSide(value);
    return true;
}

compType CFTTableDirectGuide::getType() const
{
    return ctTableDirectGuide;
}

int CFTTableDirectGuide::getClassID() const
{
    return ciTableDirectGuide;
}

bool CFTTableDirectGuide::IsStroked() const
{
    return mbHasOutline;
}

void CFTTableDirectGuide::SetStroked(bool flag)
{
    mbHasOutline = flag;
    invalidateShadow();
}

// Points at the guide's own member, so a later SetStrokeColor shows through a pointer obtained
// earlier.
const CDDColor* CFTTableDirectGuide::GetStrokeColor() const
{
    return &mOutlineColor;
}

// Copies the colour; a null pointer keeps the current one.
void CFTTableDirectGuide::SetStrokeColor(const CDDColor* color)
{
    if (color)
        mOutlineColor = *color;
}

float CFTTableDirectGuide::GetStrokeWidth() const
{
    return float(mOutlinePen.mWidth);
}

void CFTTableDirectGuide::SetLineWidth(double width)
{
    mOutlinePen.mWidth = width;
}

lineStyle CFTTableDirectGuide::GetLineStyle() const
{
    return lineStyle(mOutlinePen.mStyle);
}

void CFTTableDirectGuide::SetLineStyle(lineStyle style)
{
    mOutlinePen.mStyle = int(style);
    invalidateShadow();
}

const CDDPen* CFTTableDirectGuide::GetPen() const
{
    return &mOutlinePen;
}

// Writing through this pointer changes the pen directly, without the invalidateShadow call that
// SetLineStyle makes.
CDDPen* CFTTableDirectGuide::GetPen()
{
    return &mOutlinePen;
}

// CFTTable's responders can include guides; this answer makes its text setters and getters pass
// over them.
bool CFTTableDirectGuide::canChangeTextStyle() const
{
    return false;
}
