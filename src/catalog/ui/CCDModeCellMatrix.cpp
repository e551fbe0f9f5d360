// The side panel's rows of mode buttons: the cell that is on, the clicked
// tag and the icons.
#include "catalog/ui/CCDModeCellMatrix.h"

#include "canvas/CRadioMode.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// Holds a row of mode cells, tells which one is on and supplies their pictures. A click records
// the cell's tag and goes on to the base class; switching cells on and off is left to calls of
// selectCellWithTag and deselectAllCells. Pictures come from modeImage, which tries the icons
// drawn here, then the tool palette's lookup, and keeps the results in one cache for all rows.
constexpr int kIconSide = 20;

// The side panel's own icons, drawn at 20 × 20; null for other names.
QImage paneIcon(const QString& name)
{
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.5));
    if (name == QLatin1String("import_audio")) {
        // A note.
        p.setBrush(ink);
        p.drawEllipse(QRectF(4, 12, 6, 5));
        p.drawLine(QPointF(9.5, 14), QPointF(9.5, 3));
        p.drawLine(QPointF(9.5, 3), QPointF(15, 6));
    } else if (name == QLatin1String("import_photo")) {
        p.setBrush(QColor(200, 215, 240));
        p.drawRect(QRectF(2.5, 4.5, 15, 11));
        p.setBrush(ink);
        p.drawEllipse(QRectF(7, 7, 6, 6));
    } else if (name == QLatin1String("import_data")) {
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(4.5, 2.5, 11, 15));
        for (double y : { 6.5, 9.5, 12.5 })
            p.drawLine(QPointF(7, y), QPointF(13, y));
    } else if (name == QLatin1String("import_movie")) {
        // A gallery: four small frames.
        p.setBrush(QColor(200, 215, 240));
        for (double x : { 3.0, 11.0 })
            for (double y : { 3.0, 11.0 })
                p.drawRect(QRectF(x, y, 6, 6));
    } else if (name == QLatin1String("clipart")) {
        // A star.
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between the outer radius 8 and the inner
            // 3.5. The first is at 90 degrees, at (10, 2.5); the sine is subtracted because y
            // grows downwards.
            const double radius = i % 2 ? 3.5 : 8.0;
            const double angle = M_PI / 2 + i * M_PI / 5;
            const QPointF point(10 + radius * std::cos(angle), 10.5 - radius * std::sin(angle));
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        p.setBrush(QColor(240, 190, 60));
        p.drawPath(star);
    } else {
        // The null image tells modeImage to ask the tool palette instead.
        return QImage();
    }
    return image;
}

} // namespace

QImage CCDModeCellMatrix::modeImage(const QString& name)
{
    static QHash<QString, QImage> cache;
    if (const auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    QImage made = paneIcon(name);
    if (made.isNull())
        made = CRadioMode::imageLookup()(name);
    // A null result is stored too, so a name without a picture is looked up just once.
    cache.insert(name, made);
    return made;
}

CCDModeCellMatrix::CCDModeCellMatrix(const QList<CellEntry>& cells, QSize cellSize, QWidget* parent)
    : CModeCellRow(cells, cellSize, parent)
{
}

int CCDModeCellMatrix::selectedTag() const
{
    for (int i = 0; i < count(); ++i)
        if (cell(i).state() == 1)
            return cell(i).tag();
    return noTag;
}

bool CCDModeCellMatrix::selectCellWithTag(int tag)
{
    bool found = false;
    for (int i = 0; i < count(); ++i) {
        // found is updated after this line, so when several cells share the tag the first one
        // wins. For the tags 0, 1 and -1, asking for 1 gives off, on, off; an unknown tag turns
        // the whole row off.
        cell(i).setState(cell(i).tag() == tag && !found ? 1 : 0);
        found |= cell(i).tag() == tag;
    }
    update();
    return found;
}

void CCDModeCellMatrix::deselectAllCells()
{
    for (int i = 0; i < count(); ++i)
        cell(i).setState(0);
    update();
}

void CCDModeCellMatrix::cellClicked(int column)
{
    // Both records come before the base call, because the code that runs the action reads the tag
    // from the sender.
    mClicked = cell(column).tag();
    setProperty("tag", mClicked);
    CModeCellRow::cellClicked(column);
}
