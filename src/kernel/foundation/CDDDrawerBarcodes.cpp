// The postal bar codes and the address-box label tabs of the drawing
// service. Every bar code is one path of vertical segments stroked black in
// one go with the bar width as line width.

#include "kernel/foundation/CDDDrawer.h"

#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/foundation/PathArcs.h"
#include "platform/Localization.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// POSTNET bars of each digit, leftmost first in the highest of five bits;
// 1 is a full bar.
constexpr unsigned char kPostnetCodes[10]
    = { 0b11000, 0b00011, 0b00101, 0b00110, 0b01001, 0b01010, 0b01100, 0b10001, 0b10010, 0b10100 };

// The nine positions of the facing identification marks A to D, position 0
// in the highest bit.
constexpr int kFIMPatterns[4] = { 403, 365, 427, 471 };

// Bars are placed by their centres, so the step from one to the next is the bar width plus the
// gap, and bar i stands at x + i * pitch.
constexpr double kRM4SCCPitch = BARCODE_RM4SCC_WIDTH + BARCODE_RM4SCC_SPACE;
constexpr double kFIMPitch = FIM_BARCODE_WIDTH + FIM_BARCODE_SPACE;
constexpr double kCPCPitch = BARCODE_CPC_WIDTH + BARCODE_CPC_SPACE;

// The box-label tab.
constexpr double kTabHeight = 8.0;
constexpr double kTabMaxLength = 85.0;
constexpr double kTabSplit = 21.0;
constexpr double kLabelPadding = 1.0;
constexpr int kLabelFontSize = 5;

// The moveTo opens a new subpath for each bar, so neighbouring bars are not joined by a line.
void addSegment(QPainterPath* path, double x, double from, double to)
{
    path->moveTo(x, from);
    path->lineTo(x, to);
}

void strokeBars(QPainter* painter, const QPainterPath& path, double width)
{
    if (!painter || path.isEmpty())
        return;
    painter->save();
    QPen pen(Qt::black);
    pen.setWidthF(width);
    // Flat caps end each bar exactly at its segment's ends. Qt's default square cap would lengthen
    // it by half the line width at both ends and falsify the bar heights that carry the code.
    pen.setCapStyle(Qt::FlatCap);
    painter->strokePath(path, pen);
    painter->restore();
}

// The RM4SCC value of a character: 0 to 35, or -1.
int rm4sccValue(QChar c)
{
    // Digits give 0 to 9 and letters 10 to 35, so 'b' is raised to 'B' and gives 11.
    const char16_t u = c.toUpper().unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return -1;
}

// One line of a label laid the way the drawer's paragraph style asks: a
// container of the width with a padding of 1 at both ends, cut at the tail
// when the text is longer.
struct LabelLine {
    std::unique_ptr<QTextLayout> layout;
    // Leaves out the padding and stays 0 when no line could be made. DrawBoxLabel subtracts it to
    // right-align the value text.
    double width = 0.0; // of the glyphs
};

// Only one line is created, so text that would wrap shows just its first line. The ellipsis comes
// only from a style that truncates at the tail; with a null style the text is laid out
// unshortened.
LabelLine layLabel(const QString& text, const QFont& font, double containerWidth, const ParagraphStyle* style)
{
    LabelLine laid;
    // A container narrower than its two paddings gives a room of 0 instead of a negative line
    // width.
    const double room = std::max(0.0, containerWidth - 2.0 * kLabelPadding);
    QString shown = text;
    if (style && style->lineBreakMode == ParagraphStyle::TruncatingTail)
        shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, room);
    laid.layout = std::make_unique<QTextLayout>(shown, font);
    laid.layout->beginLayout();
    QTextLine line = laid.layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(room);
        line.setPosition(QPointF(kLabelPadding, 0.0));
        laid.width = line.naturalTextWidth();
    }
    laid.layout->endLayout();
    return laid;
}

} // namespace

void CDDDrawer::addBarToPath(double x, double y, bool full, QPainterPath* path)
{
    if (path)
        addSegment(path, x, y, y - (full ? BARCODE_HIGHT_BIG : BARCODE_HIGHT_SMALL));
}

// The state works as two bits around the track, which is part of every bar: 1 adds the ascender, 2
// adds the descender, 3 adds both. Draw_CPC_Barcode numbers its states differently, with 0 as full
// and 3 as tracker, so states cannot be passed between the two.
void CDDDrawer::addBar_RM4SCC_ToPath(double x, double y, char state, QPainterPath* path)
{
    if (!path)
        return;
    const double trackTop = y - BARCODE_RM4SCC_DESCENDER - BARCODE_RM4SCC_TRACK; // y - 8.93
    switch (state) {
    case 0: // tracker
        addSegment(path, x, y - BARCODE_RM4SCC_DESCENDER, trackTop);
        break;
    case 1: // ascender
        addSegment(path, x, y - BARCODE_RM4SCC_DESCENDER, y - BARCODE_RM4SCC_HEIGHT);
        break;
    case 2: // descender
        addSegment(path, x, y, trackTop);
        break;
    case 3: // full
        addSegment(path, x, y, y - BARCODE_RM4SCC_HEIGHT);
        break;
    default:
        addSegment(path, x, y, y);
        break;
    }
}

int CDDDrawer::addTypeCharacter_RM4SCC_ToPath(double x, double y, int code, QPainterPath* path)
{
    // Each bar takes two bits of the code, the leftmost bar the highest pair. The code 27, binary
    // 00011011, gives the states 0, 1, 2, 3: tracker, ascender, descender, full.
    for (int i = 0; i < 4; ++i)
        addBar_RM4SCC_ToPath(x + i * kRM4SCCPitch, y, char((code >> (6 - 2 * i)) & 3), path);
    return 4;
}

int CDDDrawer::DrawBarcode(double x, double y, const CDDString& zip)
{
    QPainterPath path;
    int n = 0;
    int sum = 0;
    auto addDigit = [&](int d) {
        // n counts bar positions across the whole code and so also places the next bar.
        // BARCODE_SPACE is the full step between bar centres here; the bar width is not added to
        // it.
        for (int bit = 4; bit >= 0; --bit, ++n)
            addBarToPath(x + n * BARCODE_SPACE, y, (kPostnetCodes[d] >> bit) & 1, &path);
    };
    for (const QChar c : zip.getData()) {
        if (c.unicode() < '0' || c.unicode() > '9')
            continue;
        // The opening frame bar waits for the first digit, so a text without digits leaves n at 0,
        // draws nothing and answers 0.
        if (n == 0)
            addBarToPath(x + n++ * BARCODE_SPACE, y, true, &path);
        const int d = c.unicode() - '0';
        addDigit(d);
        sum += d;
    }
    if (n > 0) {
        // The check digit lifts the digit sum to the next multiple of ten: a sum of 27 gives 30 -
        // 27 = 3, and a sum of 30 gives 0, not 10, which would overrun the code table.
        addDigit((sum + 9) / 10 * 10 - sum);
        addBarToPath(x + n++ * BARCODE_SPACE, y, true, &path);
    }
    strokeBars(mPainter, path, BARCODE_WIDTH);
    return n;
}

int CDDDrawer::DrawFIMBarcode(double x, double y, FIMType type)
{
    // The type indexes the pattern table directly, so this range check has to come first.
    if (type < FIM_A || type > FIM_D)
        return 0;
    QPainterPath path;
    // Position 0 is tested in bit 8. A clear bit adds no segment but still takes up its pitch,
    // which is why the answer is 9 whatever the pattern.
    for (int i = 0; i < 9; ++i)
        if ((kFIMPatterns[type] >> (8 - i)) & 1)
            addSegment(&path, x + kFIMPitch * i, y, y - FIM_BARCODE_HEIGHT);
    strokeBars(mPainter, path, FIM_BARCODE_WIDTH);
    return 9;
}

int CDDDrawer::Draw_RM4SCC_Barcode(double x, double y, const CDDString& code)
{
    QPainterPath path;
    int n = 0;
    int rows = 0;
    int columns = 0;
    for (const QChar c : code.getData()) {
        const int v = rm4sccValue(c);
        if (v < 0)
            continue;
        if (n == 0) {
            addBar_RM4SCC_ToPath(x, y, 1, &path); // start bar
            n = 1;
        }
        n += addTypeCharacter_RM4SCC_ToPath(x + n * kRM4SCCPitch, y, RM4SCC_charMap[v], &path);
        rows += RM4SCC_checksum_row_index[v];
        columns += RM4SCC_checksum_col_index[v];
    }
    if (n > 0) {
        // The row and column sums, each modulo 6, pick one cell of a table stored row by row. Sums
        // of 14 for rows and 9 for columns give 3 + 6 * 2 = 15. The check character is not added
        // to the sums itself.
        const int check = RM4SCC_checksum_table[(columns % 6) + 6 * (rows % 6)];
        n += addTypeCharacter_RM4SCC_ToPath(x + n * kRM4SCCPitch, y, RM4SCC_charMap[check], &path);
        addBar_RM4SCC_ToPath(x + n++ * kRM4SCCPitch, y, 3, &path); // stop bar
    }
    strokeBars(mPainter, path, BARCODE_WIDTH);
    return n;
}

int CDDDrawer::Draw_CPC_Barcode(double x, double y, const CDDString&, const char* bars, int count)
{
    if (!bars)
        return 0;
    // A full bar is state 0, which also ends a C string, so an array containing full bars needs an
    // explicit count: the bytes 1, 3, 0, 2 with -1 give two bars.
    if (count == -1)
        count = int(std::strlen(bars));
    if (count <= 0)
        return 0;
    const double ascTop = y - BARCODE_CPC_HEIGHT;
    const double trackBottom = y - BARCODE_CPC_DESCENDER; // y - 4.46
    const double trackTop = y - BARCODE_CPC_DESCENDER - BARCODE_CPC_TRACK; // y - 6.16
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        const double bx = x + kCPCPitch * i;
        switch (bars[i]) {
        case 0:
            addSegment(&path, bx, y, ascTop);
            break;
        case 1:
            addSegment(&path, bx, trackBottom, ascTop);
            break;
        case 2:
            addSegment(&path, bx, y, trackTop);
            break;
        case 3:
            addSegment(&path, bx, trackBottom, trackTop);
            break;
        default:
            // An unknown state draws no visible bar but keeps its place, so later bars do not
            // shift and the answer still equals count.
            addSegment(&path, bx, y, y);
            break;
        }
    }
    strokeBars(mPainter, path, BARCODE_CPC_WIDTH);
    return count;
}

void CDDDrawer::DrawBoxLabel(double x, double y, double width, double, double r, bool isTo, const CDDString& text)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    // The tab stops short of the box's right side by the corner radius, and at 85 units at most: a
    // width of 60 with r = 4 gives 56.
    const double L = std::min(kTabMaxLength, width - r);
    const double t = isTo ? 15.0 : kTabSplit;
    const double top = y - kTabHeight;

    QFont font = QGuiApplication::font();
    font.setPixelSize(kLabelFontSize); // design units are points
    const QColor textColour = QColor::fromRgbF(100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f);

    mPainter->save();
    QPainterPath tab;
    // The left edge starts r below the base line, and the last arc rounds the corner point (x, y)
    // to return there. The tab thus reaches down into the space a box corner of the same radius
    // leaves open.
    tab.moveTo(x, y + r);
    appendTangentArc(tab, QPointF(x, top), QPointF(x + r, top), r);
    appendTangentArc(tab, QPointF(x + L, top), QPointF(x + L, top + r), r);
    tab.lineTo(x + L, y);
    appendTangentArc(tab, QPointF(x, y), QPointF(x, y + r), r);
    tab.closeSubpath();
    mPainter->fillPath(tab, QColor(0, 0, 0, 10));
    QPen outline(QColor(0, 0, 0, 20));
    // Divided by the scale, the outline stays one device pixel wide: at scale 2 it is 0.5 units.
    // deviceScale() does not answer 0, so the division holds.
    outline.setWidthF(1.0 / s);
    mPainter->strokePath(tab, outline);
    mPainter->restore();

    const double textTop = top + r / 4.0 - 1.0;
    mPainter->save();
    // QTextLayout draws in the painter's pen colour, so this sets the colour of both texts; the
    // triangles get theirs explicitly.
    mPainter->setPen(textColour);
    const LabelLine label = layLabel(Localization::text(isTo ? "TO" : "FROM"), font, t, mParagraphStyle.get());
    label.layout->draw(mPainter, QPointF(x + r / 2.0 + 1.0, textTop));

    QPainterPath mark;
    mark.moveTo(0, 0);
    mark.lineTo(3, 0);
    mark.lineTo(1.5, 3);
    mark.closeSubpath();
    const QColor markColour = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.4f);
    mPainter->fillPath(mark.translated(x + t - 3.5, top + r / 2.0), markColour);
    mPainter->fillPath(mark.translated(x + L - r / 2.0 - 3.5, top + r / 2.0), markColour);

    // The width keeps a long value between the two triangles. With L = 85, t = 15 and r = 4 the
    // container is 64.5 and the room 62.5, so the glyphs span at most x + 16 to x + 78.5, while
    // the triangles end at x + 14.5 and start at x + 79.5.
    const LabelLine value = layLabel(text.getData(), font, L - t - r / 2.0 - 3.5, mParagraphStyle.get());
    const double end = x + L - r - 3.5;
    value.layout->draw(mPainter, QPointF(end - value.width, textTop));
    mPainter->restore();
}

// The bounds repeat the tab height and length used in DrawBoxLabel and must change with them. The
// comparisons are strict, so a point on the tab's edge is outside; the part reaching below y is
// not counted.
int CDDDrawer::regionIndexForBoxLabel(
    double px, double py, double x, double y, double width, double, double r, bool, const CDDString&)
{
    if (!(py > y - kTabHeight && py < y && px > x && px < x + std::min(kTabMaxLength, width - r)))
        return -1;
    return px < x + kTabSplit ? 0 : 1;
}
