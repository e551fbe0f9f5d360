// A table cell: its guides and rectangle, levels, background, text, drawing,
// copying and archive form.
#include "kernel/model/CFTTableCell.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/PictureImage.h"

#include <QDebug>
#include <QPainterPath>

#include <cmath>

namespace {

// The storing and reading branches of Serialize share these keys, so a changed string leaves the
// value under the old key unread and the cell keeps what it had before.
constexpr const char* key_TextStorage2 = "Text Storage 2";
constexpr const char* key_InsetOffset = "Inset Offset";
constexpr const char* key_FillBack = "Fill Background";
constexpr const char* key_FillType = "Fill Type";
constexpr const char* key_FillingMode = "Filling Mode";
constexpr const char* key_PlaceMode = "Place Mode";
constexpr const char* key_TileScale = "Tile Scale";
constexpr const char* key_ImageOpacity = "Image Opacity";
constexpr const char* key_FTPicture = "FT Picture";

// Text inset given to each newly built cell; reading an archive or SetInsetOffset replaces it.
constexpr double kNewCellInset = 5.0;
// The kind of background drawn from the fill colour, and from the picture.
constexpr int kColourBackground = 0;
constexpr int kPictureBackground = 1;
// Header cells sit on the platform's light grey (two thirds white).
const CDDColor kHeaderGround(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f);

// Maps sides 1 to 4 (left, right, top, bottom) to slots 0 to 3. Callers must rule out other sides
// first: side 0 would turn into a huge unsigned index.
size_t sideIndex(int side)
{
    return size_t(side - 1);
}

bool isSide(int side)
{
    return side >= tpsLeft && side <= tpsBottom;
}

} // namespace

// The constructor taking four guides delegates here, so both kinds of cell start with the same
// text inset and default font. A cell built this way has no guides until setDirectGuide, copyCell
// or the other constructor supplies them.
CFTTableCell::CFTTableCell()
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
    , m_text(false)
{
    mbHasOutline = true;
    m_text.SetInsetOffset(kNewCellInset);
    m_text.SetDefaultFont();
}

CFTTableCell::CFTTableCell(
    CFTTableDirectGuide* left, CFTTableDirectGuide* right, CFTTableDirectGuide* top, CFTTableDirectGuide* bottom)
    : CFTTableCell()
{
    // The order must follow the side numbers, because every lookup goes through sideIndex. The
    // cell only refers to the guides; the table owns them.
    m_directGuides = { left, right, top, bottom };
    m_placingMode = pmFitted2;
    // A missing guide is only reported. The cell still exists with the empty slot, which is why
    // the geometry methods below test for null.
    if (!left || !right || !top || !bottom)
        qWarning("failed initialize cell with missing direct guide");
}

CFTTableCell::~CFTTableCell() = default;

// ---- Guides and geometry -------------------------------------------------------

void CFTTableCell::setDirectGuide(CFTTableDirectGuide* guide, tablePlugSide side)
{
    // A side outside 1 to 4 is ignored. Null is accepted and empties the slot.
    if (isSide(side))
        m_directGuides[sideIndex(side)] = guide;
}

CFTTableDirectGuide* CFTTableCell::directGuideAtPlugSide(int side) const
{
    // An empty slot or an invalid side falls back to the left guide, so the answer is null only
    // when the left guide is missing too. Callers that must tell a missing guide from a present
    // one need storedDirectGuide instead.
    CFTTableDirectGuide* guide = isSide(side) ? m_directGuides[sideIndex(side)] : nullptr;
    return guide ? guide : m_directGuides[sideIndex(tpsLeft)];
}

CFTTableDirectGuide* CFTTableCell::storedDirectGuide(int side) const
{
    return isSide(side) ? m_directGuides[sideIndex(side)] : nullptr;
}

void CFTTableCell::cellBoundBox(double* x1, double* y1, double* x2, double* y2) const
{
    if (!x1 || !y1 || !x2 || !y2)
        return;
    // All four guides are needed: with one missing, none of the outputs is written, so callers
    // must initialise them beforehand.
    for (const CFTTableDirectGuide* g : m_directGuides)
        if (!g)
            return;
    *x1 = m_directGuides[sideIndex(tpsLeft)]->position();
    *y1 = m_directGuides[sideIndex(tpsTop)]->position();
    *x2 = m_directGuides[sideIndex(tpsRight)]->position();
    *y2 = m_directGuides[sideIndex(tpsBottom)]->position();
}

void CFTTableCell::cellBound(double* x, double* y, double* width, double* height) const
{
    if (!x || !y || !width || !height)
        return;
    // The zeros are what remains when cellBoundBox declines to write, so a cell with a missing
    // guide reports an empty rectangle at 0, 0.
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cellBoundBox(&x1, &y1, &x2, &y2);
    *x = x1;
    *y = y1;
    *width = x2 - x1;
    *height = y2 - y1;
}

double CFTTableCell::level() const
{
    // The vertical place of the cell is its top guide's offset. Without a top guide the left
    // offset stands in, and without that one 0.0.
    if (const CFTTableDirectGuide* top = m_directGuides[sideIndex(tpsTop)])
        return top->position();
    return level_v();
}

double CFTTableCell::level_v() const
{
    const CFTTableDirectGuide* left = m_directGuides[sideIndex(tpsLeft)];
    return left ? left->position() : 0.0;
}

bool CFTTableCell::equalLevel(const CFTTableCell* a, const CFTTableCell* b)
{
    // Rows are compared with a tolerance, so cells whose top guides differ by less than
    // TDGS_MIN_DIFFERRENCE count as one row. Both cells must be non-null.
    return std::abs(a->level() - b->level()) < TDGS_MIN_DIFFERRENCE;
}

bool CFTTableCell::lessLevel(const CFTTableCell* a, const CFTTableCell* b)
{
    // Levels within the tolerance are not less in either direction, which keeps this consistent
    // with equalLevel. The _v pair applies the same rule to left offsets.
    return !equalLevel(a, b) && a->level() < b->level();
}

bool CFTTableCell::equalLevel_v(const CFTTableCell* a, const CFTTableCell* b)
{
    return std::abs(a->level_v() - b->level_v()) < TDGS_MIN_DIFFERRENCE;
}

bool CFTTableCell::lessLevel_v(const CFTTableCell* a, const CFTTableCell* b)
{
    return !equalLevel_v(a, b) && a->level_v() < b->level_v();
}

double CFTTableCell::cellBorderInset(int side) const
{
    // Half the line's width is the part that reaches into this cell. Because of the fallback in
    // directGuideAtPlugSide, a side without a guide takes the left guide's pen.
    const CFTTableDirectGuide* guide = directGuideAtPlugSide(side);
    return guide ? guide->GetPen()->mWidth / 2.0 : 0.0;
}

bool CFTTableCell::isHeader() const
{
    return m_bIsHeader;
}

void CFTTableCell::setIsHeader(bool flag)
{
    m_bIsHeader = flag;
}

// ---- Drawing and copying ----------------------------------------------------------

SRect CFTTableCell::textRectForCellRect(double x, double y, double width, double height) const
{
    // Each edge moves inward by its own border. For a 100 by 40 cell at 10, 20 with pens of 2
    // left, 4 right, 1 top and 3 bottom, the insets are 1, 2, 0.5 and 1.5, giving 97 by 38 at 11,
    // 20.5. Nothing stops the size from going negative when the borders are wider than the cell.
    const double l = cellBorderInset(tpsLeft);
    const double t = cellBorderInset(tpsTop);
    const double r = cellBorderInset(tpsRight);
    const double b = cellBorderInset(tpsBottom);
    return { x + l, y + t, width - (l + r), height - (t + b) };
}

void CFTTableCell::drawCell(CDDDrawer* drawer, double x, double y, double width, double height, bool flag)
{
    if (!drawer)
        return;
    // Painting runs from back to front: header ground, then the cell's own fill, then the text. A
    // filled header therefore shows its fill over the grey.
    if (m_bIsHeader) {
        const NSRect r = NSMakeRect(x, y, width, height);
        drawer->DrawFilledBox(r.origin.x, r.origin.y, r.size.width, r.size.height, 0.0, &kHeaderGround);
    }
    if (IsFilled()) {
        if (m_cellFillType == kColourBackground) {
            drawer->DrawFilledBox(x, y, width, height, 0.0, GetFillColor());
        } else if (m_cellFillType == kPictureBackground) {
            // The clip is handed over only in fmCover mode, to hold the picture to the cell's
            // rectangle; the other modes get none.
            QPainterPath clip;
            clip.addRect(QRectF(x, y, width, height));
            m_fillPicture.draw(x, y, width, height, false, nullptr, false, nullptr, m_imageOpacity, drawer,
                m_placingMode, 0.0, false, false, false, m_tileScale, m_fillingMode == fmCover ? &clip : nullptr, 0.0,
                m_fillingMode, compType(0), nullptr, nullptr, false, 0.0, 0.0, 0.0, 0.0, nullptr, nullptr, fiSolid);
        }
    }
    const SRect t = textRectForCellRect(x, y, width, height);
    m_text.draw(t.x, t.y, t.width, t.height, false, false, nullptr, textAlignment(255), false, drawer, mdAngle,
        nullptr, nullptr, nullptr, drawer->mbGlyphPaths, flag, true);
}

void CFTTableCell::copyCell(const CFTTableCell* source)
{
    if (!source)
        return;
    CFTComponent::Copy(source);
    // The left guide is copied as it is, even when null, and then stands in for any other guide
    // the source lacks, matching the fallback of directGuideAtPlugSide. The copy shares the
    // source's guides, so moving one moves both cells.
    CFTTableDirectGuide* left = source->m_directGuides[sideIndex(tpsLeft)];
    m_directGuides[sideIndex(tpsLeft)] = left;
    for (int side : { tpsRight, tpsTop, tpsBottom }) {
        CFTTableDirectGuide* g = source->m_directGuides[sideIndex(side)];
        m_directGuides[sideIndex(side)] = g ? g : left;
    }
    m_bIsHeader = source->m_bIsHeader;
    m_bFillBack = source->IsFilled();
}

void CFTTableCell::SetText(const AttributedString* string)
{
    // Null leaves the present text unchanged; clearing it takes an empty string object.
    if (string)
        m_text.setAttributedString(*string);
}

// ---- Archive ---------------------------------------------------------------------

bool CFTTableCell::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTComponent::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData(key_TextStorage2, m_text);
        archive.SetData(key_InsetOffset, m_text.GetInsetOffset());
        archive.SetData(key_FillBack, m_bFillBack);
        archive.SetData(key_FillType, m_cellFillType);
        archive.SetData(key_FillingMode, int(m_fillingMode));
        archive.SetData(key_PlaceMode, int(m_placingMode));
        archive.SetData(key_TileScale, m_tileScale);
        archive.SetData(key_ImageOpacity, m_imageOpacity);
        // The picture is written only for a picture background, so a picture kept behind a colour
        // fill is not saved.
        if (m_cellFillType == kPictureBackground)
            archive.SetData(key_FTPicture, m_fillPicture);
        return true;
    }

    archive.GetData(key_TextStorage2, m_text);
    // Seeded with the current inset and applied after the text has been read, so the value under
    // its own key is the one that stays.
    double inset = m_text.GetInsetOffset();
    if (archive.GetData(key_InsetOffset, &inset))
        m_text.SetInsetOffset(inset);
    archive.GetData(key_FillBack, &m_bFillBack);
    // The variable is reused for three enum settings and reloaded with the current value before
    // each read. A key that is absent leaves its setting alone.
    int value = m_cellFillType;
    if (archive.GetData(key_FillType, &value)) {
        // The type is kept both here and in the base member, and it must be read before the
        // picture, because the test further down relies on it.
        m_cellFillType = value;
        m_fillType = fillType(value);
    }
    value = int(m_fillingMode);
    if (archive.GetData(key_FillingMode, &value))
        m_fillingMode = fillingMode(value);
    value = int(m_placingMode);
    if (archive.GetData(key_PlaceMode, &value))
        m_placingMode = placingMode(value);
    if (!archive.GetData(key_TileScale, &m_tileScale)) {
        const double area = m_fillPicture.getImageSizeX() * m_fillPicture.getImageSizeY();
        m_tileScale = area < 1.0 ? 1.0f : float(area);
    }
    archive.GetData(key_ImageOpacity, &m_imageOpacity);
    if (m_cellFillType == kPictureBackground)
        archive.GetData(key_FTPicture, m_fillPicture);
    return true;
}

compType CFTTableCell::getType() const
{
    return ctTableCell;
}

int CFTTableCell::getClassID() const
{
    return ciTableCell;
}

// ---- Background -----------------------------------------------------------------

bool CFTTableCell::canFill() const
{
    return true;
}

bool CFTTableCell::IsFilled() const
{
    return m_bFillBack;
}

void CFTTableCell::SetFilled(bool flag)
{
    m_bFillBack = flag;
}

fillType CFTTableCell::GetFillingType() const
{
    return fillType(m_cellFillType);
}

void CFTTableCell::SetFillingType(fillType type)
{
    m_cellFillType = int(type);
}

void* CFTTableCell::GetFillingPicture() const
{
    return m_fillPicture.image();
}

bool CFTTableCell::SetFillingPicture(void* data, const CDDString& name)
{
    // The pointer must really be a PictureImage already held by a shared_ptr, since
    // shared_from_this throws otherwise. The cell then shares ownership of the image. Null removes
    // the image but still stores the name.
    auto* image = static_cast<PictureImage*>(data);
    m_fillPicture.setData(image ? image->shared_from_this() : nullptr);
    m_fillPicture.setDataRef(name);
    return true;
}

void CFTTableCell::SetFillingStyle(fillingMode mode)
{
    m_fillingMode = mode;
}

fillingMode CFTTableCell::GetFillingStyle() const
{
    return m_fillingMode;
}

void CFTTableCell::SetTileScale(float scale)
{
    // The new scale is stored before updateCash is called on the picture; SetDataPlacing keeps the
    // same order.
    m_tileScale = scale;
    m_fillPicture.updateCash();
}

float CFTTableCell::GetTileScale() const
{
    return m_tileScale;
}

float CFTTableCell::GetImageOpacity() const
{
    // Opacity lives in two places: m_imageOpacity for a picture and the base component for a
    // colour. An unfilled cell reports 1.0 whatever is stored, so a picture at 0.4 reads 1.0 while
    // the fill is off and 0.4 again once it is on.
    if (!IsFilled())
        return 1.0f;
    if (m_cellFillType == kPictureBackground)
        return m_imageOpacity;
    if (m_cellFillType == kColourBackground)
        return CFTComponent::GetOpacity();
    return 1.0f;
}

void CFTTableCell::SetImageOpacity(float opacity)
{
    // The value is dropped, not remembered, when the cell is unfilled, so the fill has to be
    // switched on and its type chosen first.
    if (!IsFilled())
        return;
    if (m_cellFillType == kPictureBackground)
        m_imageOpacity = opacity;
    else if (m_cellFillType == kColourBackground)
        CFTComponent::SetOpacity(opacity);
}

void CFTTableCell::SetDataPlacing(placingMode mode)
{
    m_placingMode = mode;
    m_fillPicture.updateCash();
}

placingMode CFTTableCell::GetDataPlacing() const
{
    return m_placingMode;
}

bool CFTTableCell::canStrok() const
{
    // Lines belong to the guides, so the table's outline operations pass over cells and reach the
    // guides.
    return false;
}

// ---- Text ---------------------------------------------------------------------------

bool CFTTableCell::canChangeTextStyle() const
{
    return true;
}

const CDDColor* CFTTableCell::GetTextColor() const
{
    return m_text.getTextColor();
}

void CFTTableCell::SetTextColor(const CDDColor* color)
{
    // Null keeps the present colour.
    if (color)
        m_text.setTextColor(*color);
}

textAlignment CFTTableCell::GetAlignment() const
{
    return m_text.GetAlignment();
}

void CFTTableCell::SetAlignment(textAlignment alignment)
{
    m_text.SetAlignment(alignment);
}

// Cells ignore list types, so a list type set on the whole table leaves their text as it was.
void CFTTableCell::SetListType(listType) { }

void CFTTableCell::SetSpacingCharacter(float spacing)
{
    m_text.SetSpacingCharacter(spacing);
}

float CFTTableCell::GetSpacingCharacter() const
{
    return m_text.GetSpacingCharacter();
}

void CFTTableCell::SetSpacingLine(float spacing)
{
    m_text.SetSpacingLine(spacing);
}

float CFTTableCell::GetSpacingLine() const
{
    return m_text.GetSpacingLine();
}

void CFTTableCell::SetSpacingBeforeParagraph(float spacing)
{
    m_text.SetSpacingBeforeParagraph(spacing);
}

float CFTTableCell::GetSpacingBeforeParagraph() const
{
    return m_text.GetSpacingBeforeParagraph();
}

void CFTTableCell::SetSpacingAfterParagraph(float spacing)
{
    m_text.SetSpacingAfterParagraph(spacing);
}

float CFTTableCell::GetSpacingAfterParagraph() const
{
    return m_text.GetSpacingAfterParagraph();
}

void CFTTableCell::SetInsetOffset(double inset)
{
    m_text.SetInsetOffset(inset);
}

double CFTTableCell::GetInsetOffset() const
{
    return m_text.GetInsetOffset();
}

const QFont* CFTTableCell::GetFont(bool* mixed) const
{
    return m_text.GetFont(mixed);
}

void CFTTableCell::SetFont(const QFont* font)
{
    m_text.SetFont(font);
}

void CFTTableCell::SetFontAttr(void* attributes)
{
    m_text.SetFontAttr(attributes, false);
}

CDDText* CFTTableCell::GetText()
{
    // Hands out the cell's own text, not a copy: edits through the pointer change the cell at
    // once, and it must not be deleted or used after the cell is gone.
    return &m_text;
}
