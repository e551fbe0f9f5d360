// The design-element pictures, drawn with a painter.
#include "widgets/DesignElementImages.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"

#include <QDebug>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Turns picture names into images that are painted on request. Two tables pair kind numbers with
// the strip's and the inspector's names, and the same tables are read backwards, so a shared name
// is drawn as the first kind of its entry. image() tries the strip's names, then the inspector's,
// then the controls, and the first match settles size and drawing. Kinds go through kindPicture,
// which draws the format's outline, or the custom star where there is no outline. The tables do
// not change after they are built.
const QColor kInk(70, 80, 95);
const QColor kAccent(52, 120, 200);

// One picture name and the kinds that share it. The list needs at least one kind, because kindOf
// reads its first element unchecked, and that kind gives the picture its shape: "page_disc" is
// drawn as kind 3 for kind 25 too.
struct Named {
    // The list does not own its numbers. They live as long as the table entry they initialise, so
    // a Named copied out of a temporary would be left with a dangling list.
    std::initializer_list<int> kinds;
    const char* name;
};

// The page strip's picture of each kind.
const Named kPageImages[] = {
    { { 0 }, "page_label" },
    { { 3, 25, 26, 27, 28, 29, 34 }, "page_disc" },
    { { 4, 19 }, "page_cover" },
    { { 5 }, "page_tray" },
    { { 6 }, "page_doublecover" },
    { { 7 }, "page_slim" },
    { { 8 }, "page_spine" },
    { { 9 }, "page_coredisc" },
    { { 10, 14 }, "page_dvdcover" },
    { { 11, 15 }, "page_dvddinsert" },
    { { 12, 16 }, "page_dvdinsert" },
    { { 13, 22 }, "page_slimcover" },
    { { 17, 33 }, "page_minidisc" },
    { { 18 }, "page_businesscard" },
    { { 20 }, "page_sjb_inside" },
    { { 21 }, "page_sjb_outside" },
    { { 23 }, "page_dvdsjb_inside" },
    { { 24 }, "page_dvdsjb_outside" },
    { { 30 }, "page_vhswrap" },
    { { 31 }, "page_vhsspacelable" },
    { { 32 }, "page_vhsspinelable" },
    { { 35 }, "page_pappashort" },
    { { 36 }, "page_pappamedium" },
    { { 37 }, "page_pappalong" },
    { { 38 }, "page_pappafullshort" },
    { { 39 }, "page_pappafulllong" },
    { { 40 }, "page_cdenvelope" },
    { { 41 }, "page_custom" },
};

// The inspector's preview picture of each kind.
const Named kPreviewImages[] = {
    { { 0 }, "preview_label" },
    { { 3, 34 }, "preview_disc" },
    { { 4, 7 }, "preview_cover" },
    { { 5 }, "preview_back" },
    { { 6 }, "preview_dcover" },
    { { 8 }, "preview_spine" },
    { { 9 }, "preview_disc_core" },
    { { 10, 13, 14 }, "preview_dvd_back" },
    { { 11, 15 }, "preview_dvd_dcover" },
    { { 12, 16 }, "preview_dvd_cover" },
    { { 17, 33 }, "preview_disc_mini" },
    { { 18 }, "preview_disk_bcard" },
    { { 19 }, "preview_sjb_cover" },
    { { 20, 21, 23, 24 }, "preview_sjb_back" },
    { { 22 }, "preview_sjb_dcover" },
    { { 25, 28 }, "preview_ls_full" },
    { { 26 }, "preview_ls_content" },
    { { 27 }, "preview_ls_title" },
    { { 29 }, "preview_lf_tatoo" },
    { { 30 }, "preview_vhs_cover" },
    { { 31 }, "preview_vhs_label" },
    { { 32 }, "preview_vhs_spine" },
    { { 35 }, "preview_partialshort" },
    { { 36 }, "preview_partialmedium" },
    { { 37 }, "preview_partiafull" },
    { { 38 }, "preview_fullshort" },
    { { 39 }, "preview_fulllong" },
    { { 40 }, "preview_cd_envelope" },
};

const char* nameOf(const Named* table, size_t count, int kind)
{
    // The first entry holding the kind wins, so a kind listed twice would keep its earlier name.
    for (size_t i = 0; i < count; ++i)
        for (int k : table[i].kinds)
            if (k == kind)
                return table[i].name;
    // Null leaves the fallback to the caller: the page lookup logs a warning, the preview lookup
    // answers the custom picture.
    return nullptr;
}

// The first kind a picture name stands for; -1 for none.
int kindOf(const Named* table, size_t count, const QString& name)
{
    for (size_t i = 0; i < count; ++i)
        if (name == QLatin1String(table[i].name))
            return *table[i].kinds.begin();
    // Not 0, which is itself a kind.
    return -1;
}

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill the parts no drawing covers
    // would show random pixels.
    image.fill(Qt::transparent);
    return image;
}

// The outline of the kind's built-in format fitted into the side, centred;
// none for a kind without a format or outline.
std::optional<QPainterPath> fittedOutline(int kind, double side)
{
    const std::shared_ptr<CCDDesignElementFormat> format = CCDDesignElementFormat::designElementFormat(kind);
    // Negated comparisons turn away NaN along with zero and negative sizes; the scale below
    // divides by the larger side.
    if (!format || !(format->getWidth() > 0) || !(format->getHeight() > 0))
        return std::nullopt;
    const std::shared_ptr<CCDLabelFormat> label = CCDLabelFormat::labelFormatWithDesignElementFormat(format.get(), false);
    const std::optional<QPainterPath> outline = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, format->getWidth(), format->getHeight()), format.get(), label.get(), 1.0, 0.0);
    if (!outline)
        return std::nullopt;
    // The longer side fills the square and the shorter keeps its proportion: an outline filling a
    // 120 by 60 format, fitted into 80, becomes 80 by 40 and is then moved down by 20.
    const double s = side / std::max(format->getWidth(), format->getHeight());
    QPainterPath path = QTransform::fromScale(s, s).map(*outline);
    const QRectF bounds = path.boundingRect();
    // Centring goes by the outline's own bounds; taking off their x and y matters when the outline
    // does not start at the format's origin.
    path.translate((side - bounds.width()) / 2.0 - bounds.x(), (side - bounds.height()) / 2.0 - bounds.y());
    // Leaves a contour inside another one empty, as a hole, whichever way the two run.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// A custom element: a dashed frame with a star of three strokes.
void drawCustom(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2, Qt::DashLine));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(kAccent, 1.4));
    const QPointF c = r.center();
    // Half the length of a stroke. The slanted strokes end at (a/2, 0.87a), 0.87 being about the
    // sine of 60 degrees, so the three are equally long and evenly turned.
    const double a = r.width() / 4;
    p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
    p.drawLine(c - QPointF(a / 2, a * 0.87), c + QPointF(a / 2, a * 0.87));
    p.drawLine(c - QPointF(-a / 2, a * 0.87), c + QPointF(-a / 2, a * 0.87));
}

QImage kindPicture(int kind, int side, int inset)
{
    QImage image = blank(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is kept free on every side for the pen and the shadow: a page picture of 24 with
    // inset 3 has 18 pixels for its shape, a preview of 96 with inset 8 has 80.
    const double inner = side - 2.0 * inset;
    // Kind 41 skips the format lookup. A kind whose outline cannot be made ends in the custom
    // drawing too, so its picture is not left empty.
    const std::optional<QPainterPath> outline = kind == 41 ? std::nullopt : fittedOutline(kind, inner);
    if (!outline) {
        // The box is 70 percent as high as it is wide, centred by the 15 percent left above it,
        // and pulled in by half a pixel on each side for its pen.
        drawCustom(p, QRectF(inset + 0.5, inset + inner * 0.15 + 0.5, inner - 1, inner * 0.7 - 1));
        return image;
    }
    const QPainterPath path = outline->translated(inset, inset);
    // The shadow is the same shape one pixel lower, painted first so that the white shape covers
    // all but a thin rim of it.
    p.fillPath(path.translated(0, 1), QColor(0, 0, 0, 60));
    p.fillPath(path, Qt::white);
    p.setPen(QPen(kInk, side <= 32 ? 1.0 : 1.4));
    p.drawPath(path);
    return image;
}

using Drawing = std::function<void(QPainter&, const QRectF&)>;

void arrow(QPainter& p, const QRectF& r, bool left)
{
    QPainterPath head;
    const QPointF c = r.center();
    // Mirrors the head about the centre: for the left arrow the tip lies 4 to the left and the
    // base 3 to the right.
    const double d = left ? -1 : 1;
    head.moveTo(c + QPointF(d * 4, 0));
    head.lineTo(c + QPointF(-d * 3, -5));
    head.lineTo(c + QPointF(-d * 3, 5));
    head.closeSubpath();
    p.fillPath(head, kInk);
}

// The layer tab: a foreground tab at the left of the middle, a background
// tab at its right, and room at the right end; the chosen tab is raised.
void layerTab(QPainter& p, const QRectF& r, bool foreground)
{
    // At a width of 96 the middle is 38: the front tab runs from 7 to 38, the back tab from 38 to
    // 70, and 26 pixels stay free at the right.
    const double middle = r.width() / 2.0 - 10.0;
    const QRectF front(r.x() + 7, r.y() + 1, middle - 7, r.height() - 2);
    const QRectF back(r.x() + middle, r.y() + 1, r.width() - 26 - middle, r.height() - 2);
    for (const bool isFront : { true, false }) {
        const QRectF tab = isFront ? front : back;
        const bool chosen = isFront == foreground;
        p.setPen(QPen(kInk, 1));
        p.setBrush(chosen ? QColor(255, 255, 255) : QColor(214, 218, 224));
        // Half a pixel in, the one-pixel outline falls on pixel centres and stays sharp.
        p.drawRoundedRect(tab.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        // Two sheets, the front or the back one filled.
        const QPointF c = tab.center();
        const QRectF backSheet(c.x() - 5, c.y() - 4, 7, 6);
        const QRectF frontSheet(c.x() - 2, c.y() - 2, 7, 6);
        p.setBrush(isFront ? Qt::white : kAccent);
        p.drawRect(backSheet);
        // Drawn after the back sheet, which it partly covers.
        p.setBrush(isFront ? kAccent : Qt::white);
        p.drawRect(frontSheet);
    }
}

const QHash<QString, std::pair<QSize, Drawing>>& controlDrawings()
{
    // Built at the first call and then kept, so iterators taken through separate calls belong to
    // the same table and may be compared.
    static const QHash<QString, std::pair<QSize, Drawing>> table {
        { QStringLiteral("left_scr_arrow"),
            { QSize(24, 24), [](QPainter& p, const QRectF& r) { arrow(p, r, true); } } },
        { QStringLiteral("right_scr_arrow"),
            { QSize(24, 24), [](QPainter& p, const QRectF& r) { arrow(p, r, false); } } },
        { QStringLiteral("page_add"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1));
                    p.setBrush(Qt::white);
                    // On the 24-pixel face the sheet is 10 by 15 from (5.5, 3.5). The plus,
                    // centred at (17, 17), is drawn later and overlaps its lower right corner.
                    p.drawRect(r.adjusted(5.5, 3.5, -8.5, -5.5));
                    p.setPen(QPen(kAccent, 2.2));
                    const QPointF c = r.bottomRight() - QPointF(7, 7);
                    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
                    p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
                } } },
        { QStringLiteral("page_remove"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1));
                    p.setBrush(Qt::white);
                    // Sheet and mark have the same places as in "page_add"; keep the numbers equal
                    // so that the two buttons match.
                    p.drawRect(r.adjusted(5.5, 3.5, -8.5, -5.5));
                    p.setPen(QPen(QColor(200, 60, 50), 2.2));
                    const QPointF c = r.bottomRight() - QPointF(7, 7);
                    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
                } } },
        { QStringLiteral("tab_foreground"),
            { QSize(96, 15), [](QPainter& p, const QRectF& r) { layerTab(p, r, true); } } },
        { QStringLiteral("tab_background"),
            { QSize(96, 15), [](QPainter& p, const QRectF& r) { layerTab(p, r, false); } } },
    };
    return table;
}

} // namespace

QString DesignElementImages::pageImageName(int documentType)
{
    if (const char* name = nameOf(kPageImages, std::size(kPageImages), documentType))
        return QString::fromLatin1(name);
    qWarning().noquote() << "Unregistered Document Type";
    return {};
}

QString DesignElementImages::previewImageName(int documentType)
{
    const char* name = nameOf(kPreviewImages, std::size(kPreviewImages), documentType);
    // Kind 41 has no table entry either, so it gets the same name as an unknown number.
    return QString::fromLatin1(name ? name : "preview_custom");
}

QImage DesignElementImages::image(const QString& name)
{
    // Kind 0 is a valid hit, hence the comparison. "page_add" and "page_remove" are not in this
    // table and go on to the control drawings.
    if (const int kind = kindOf(kPageImages, std::size(kPageImages), name); kind >= 0)
        return kindPicture(kind, kPageImageSide, 3);
    // Caught by hand because the preview table has no entry with this name.
    if (name == QLatin1String("preview_custom"))
        return kindPicture(41, kPreviewImageSide, 8);
    if (const int kind = kindOf(kPreviewImages, std::size(kPreviewImages), name); kind >= 0)
        return kindPicture(kind, kPreviewImageSide, 8);
    const auto found = controlDrawings().constFind(name);
    if (found == controlDrawings().constEnd())
        return {};
    QImage made = blank(found->first.width(), found->first.height());
    QPainter painter(&made);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawings get a rectangle at the origin in the size the table gives them.
    found->second(painter, QRectF(QPointF(), QSizeF(found->first)));
    return made;
}
