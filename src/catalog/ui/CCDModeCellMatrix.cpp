// The side panel's rows of mode buttons: cells, press tracking, the action
// sent and the icons.
#include "catalog/ui/CCDModeCellMatrix.h"

#include "canvas/CRadioMode.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int kIconSide = 20;

// The side panel's own icons, drawn at 20 × 20; null for other names.
QImage paneIcon(const QString& name)
{
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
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
            const double radius = i % 2 ? 3.5 : 8.0;
            const double angle = M_PI / 2 + i * M_PI / 5;
            const QPointF point(10 + radius * std::cos(angle), 10.5 - radius * std::sin(angle));
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        p.setBrush(QColor(240, 190, 60));
        p.drawPath(star);
    } else {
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
    cache.insert(name, made);
    return made;
}

CCDModeCellMatrix::CCDModeCellMatrix(const QList<CellEntry>& cells, QSize cellSize, QWidget* parent)
    : QWidget(parent)
    , mCellSize(cellSize)
{
    for (const CellEntry& entry : cells) {
        CModeCell cell(QString::fromLatin1(entry.image));
        cell.setTag(entry.tag);
        cell.setAction(QString::fromLatin1(entry.action));
        cell.setToolTipKey(QString::fromLatin1(entry.toolTip));
        mCells << cell;
    }
    setFixedSize(sizeHint());
}

QSize CCDModeCellMatrix::sizeHint() const
{
    return QSize(mCellSize.width() * count(), mCellSize.height());
}

QRect CCDModeCellMatrix::cellFrame(int column) const
{
    return QRect(column * mCellSize.width(), 0, mCellSize.width(), mCellSize.height());
}

QString CCDModeCellMatrix::toolTipOfColumn(int column) const
{
    if (column < 0 || column >= count())
        return QString();
    return Localization::text(mCells[column].toolTipKey());
}

int CCDModeCellMatrix::selectedTag() const
{
    for (const CModeCell& cell : mCells)
        if (cell.state() == 1)
            return cell.tag();
    return noTag;
}

bool CCDModeCellMatrix::selectCellWithTag(int tag)
{
    bool found = false;
    for (CModeCell& cell : mCells) {
        cell.setState(cell.tag() == tag && !found ? 1 : 0);
        found |= cell.tag() == tag;
    }
    update();
    return found;
}

void CCDModeCellMatrix::deselectAllCells()
{
    for (CModeCell& cell : mCells)
        cell.setState(0);
    update();
}

int CCDModeCellMatrix::columnAt(QPoint point) const
{
    if (point.y() < 0 || point.y() >= mCellSize.height() || point.x() < 0)
        return -1;
    const int column = point.x() / mCellSize.width();
    return column < count() ? column : -1;
}

void CCDModeCellMatrix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CModeCell::ImageLookup images = &CCDModeCellMatrix::modeImage;
    for (int i = 0; i < count(); ++i)
        mCells[i].drawInteriorWithFrame(painter, cellFrame(i), images);
}

void CCDModeCellMatrix::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mPressed = columnAt(event->position().toPoint());
    if (mPressed >= 0 && !mCells[mPressed].isEnabled())
        mPressed = -1;
    if (mPressed >= 0)
        mCells[mPressed].setHighlighted(true);
    update();
}

void CCDModeCellMatrix::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressed < 0)
        return;
    mCells[mPressed].setHighlighted(columnAt(event->position().toPoint()) == mPressed);
    update();
}

void CCDModeCellMatrix::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mPressed < 0)
        return;
    const int column = mPressed;
    mPressed = -1;
    mCells[column].setHighlighted(false);
    update();
    if (columnAt(event->position().toPoint()) != column)
        return;
    mClicked = mCells[column].tag();
    setProperty("tag", mClicked);
    CommandRouter::shared().perform(mCells[column].action(), this);
}

bool CCDModeCellMatrix::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = columnAt(help->pos());
        if (column >= 0)
            QToolTip::showText(help->globalPos(), toolTipOfColumn(column), this, cellFrame(column));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
