/*
 * Keeps a set of style settings in a component of zero size: fill and outline flags, outline
 * colour, pen, gradient colours and two dimension counts. The constructor does not call Init, so
 * the starting style is there only once Init has run or Serialize has loaded one. The setters for
 * outline colour, line width and line style also switch the outline on, so SetStroked(false) has
 * to come after them to keep it off. Serialize writes and reads the same keys, and its list
 * argument plays no part.
 */
#include "kernel/model/CFTDefComponentBox.h"

#include "kernel/foundation/CDDArchive.h"

CFTDefComponentBox::CFTDefComponentBox()
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
}

CFTDefComponentBox::~CFTDefComponentBox() = default;

void CFTDefComponentBox::Init()
{
    mbFilled = true;
    mbOutlined = false;
    // Assigned directly because SetStrokeColor would turn mbOutlined back on; the outline has a
    // colour ready but starts switched off.
    mStrokeColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
    mPen = CDDPen();
    mnDimensionX = 3;
    mnDimensionY = 3;
    const CDDColor fill(0.0f, 0.0f, 0.0f, 0.5f);
    SetFillColor(&fill);
    const CDDColor first(0.0f, 0.0f, 0.0f, 1.0f);
    SetFirstGradientFillColor(&first);
    m_secondGradientColor = CDDColor(1.0f, 1.0f, 1.0f, 1.0f);
}

bool CFTDefComponentBox::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    if (archive.IsStoring()) {
        archive.SetData("Fill Background", mbFilled);
        archive.SetData("Stroke", mbOutlined);
        archive.SetData("Outline Color", mStrokeColor);
        archive.SetData("Pen Width", mPen);
        archive.SetData("Color", mColor);
        archive.SetData("Gradient First Color", m_firstGradientColor);
        archive.SetData("Gradient Second Color", m_secondGradientColor);
        // The counts are unsigned here but pass through the archive as int, hence the casts in
        // both directions.
        archive.SetData("Dimension X", int(mnDimensionX));
        archive.SetData("Dimension Y", int(mnDimensionY));
        return true;
    }
    archive.GetData("Fill Background", &mbFilled);
    archive.GetData("Stroke", &mbOutlined);
    archive.GetData("Outline Color", mStrokeColor);
    archive.GetData("Pen Width", mPen);
    archive.GetData("Color", mColor);
    archive.GetData("Gradient First Color", m_firstGradientColor);
    archive.GetData("Gradient Second Color", m_secondGradientColor);
    // n serves both counts, and each is assigned only when its own key was read; otherwise the
    // count keeps its present value and does not pick up the other's.
    int n = 0;
    if (archive.GetData("Dimension X", &n))
        mnDimensionX = unsigned(n);
    if (archive.GetData("Dimension Y", &n))
        mnDimensionY = unsigned(n);
    return true;
}

bool CFTDefComponentBox::canFill() const
{
    return true;
}

bool CFTDefComponentBox::IsFilled() const
{
    return mbFilled;
}

void CFTDefComponentBox::SetFilled(bool flag)
{
    mbFilled = flag;
}

bool CFTDefComponentBox::IsStroked() const
{
    return mbOutlined;
}

void CFTDefComponentBox::SetStroked(bool flag)
{
    mbOutlined = flag;
}

const CDDColor* CFTDefComponentBox::GetStrokeColor() const
{
    // Points at the member itself, so it is valid only as long as this object and shows later
    // colour changes.
    return &mStrokeColor;
}

void CFTDefComponentBox::SetStrokeColor(const CDDColor* color)
{
    // A null colour keeps the present one but still switches the outline on.
    if (color)
        mStrokeColor = *color;
    mbOutlined = true;
}

float CFTDefComponentBox::GetStrokeWidth() const
{
    return float(mPen.mWidth);
}

void CFTDefComponentBox::SetLineWidth(double width)
{
    mPen.mWidth = width;
    // Setting a width implies an outline, even when the width is zero.
    mbOutlined = true;
}

lineStyle CFTDefComponentBox::GetLineStyle() const
{
    return lineStyle(mPen.mStyle);
}

void CFTDefComponentBox::SetLineStyle(lineStyle style)
{
    // The pen holds the style as an int; GetLineStyle casts it back to the enum.
    mPen.mStyle = int(style);
    mbOutlined = true;
}

void CFTDefComponentBox::setDimensionX(unsigned n)
{
    // Stored as given, zero included; callers that need at least one must see to it themselves.
    mnDimensionX = n;
}

void CFTDefComponentBox::setDimensionY(unsigned n)
{
    mnDimensionY = n;
}

unsigned CFTDefComponentBox::getDimensionX() const
{
    return mnDimensionX;
}

unsigned CFTDefComponentBox::getDimensionY() const
{
    return mnDimensionY;
}
