// The ruler beside the canvas with the edited paragraph's markers and the
// tab menu.
#include "canvas/CCRulerView.h"

#include "kernel/foundation/MeasurementUnits.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

// Draws hash marks and paragraph markers along a ruler and turns mouse drags on the markers into
// calls to its client. Markers come in through setMarkers; two inverse conversions tie their
// locations to pixels, and imageRect places them both for drawing and for hit tests. A drag
// changes only the ruler's own list until the release, when the client is told of the move or
// removal. The hash marks count from the origin offset alone, while marker locations also add the
// client's ruler origin.
const QString CCRulerMarker::firstLineHeadIndentTag = QStringLiteral("NSFirstLineHeadIndentRulerMarkerTag");
const QString CCRulerMarker::headIndentTag = QStringLiteral("NSHeadIndentRulerMarkerTag");
const QString CCRulerMarker::tailIndentTag = QStringLiteral("NSTailIndentRulerMarkerTag");

const QString CCRulerView::rulerViewKey = QStringLiteral("NSRulerView");
const QString CCRulerView::rulerMarkerKey = QStringLiteral("NSRulerMarker");
const QString CCRulerView::addNewMarkerKey = QStringLiteral("FTAddNewMarker");

namespace {

// Kinds run from 0 to 3: left, right, centre and decimal. The name table in imageForTab is indexed
// in the same order.
constexpr int kTabKinds = 4;
// Where a new tab marker's image stands against its location.
constexpr QPointF kTabImageOrigin(5, 0);
constexpr QSize kMarkerImageSize(11, 7);

// A unit of the hash marks: its length in points, its subdivisions and
// the name the ruler takes.
struct Unit {
    const char* name;
    double points;
    int subdivisions;
};

// The first entry is also the fallback of unitNamed, so its place in the table matters.
const Unit kUnits[] = {
    { "Centimeters", kPointsPerMillimetreExact * 10.0, 10 },
    { "Inches", kPointsPerInch, 8 },
    { "Points", 100.0, 10 },
};

const Unit& unitNamed(const QString& name)
{
    for (const Unit& unit : kUnits)
        if (name == QLatin1String(unit.name))
            return unit;
    return kUnits[0];
}

// Draws a tab-stop symbol: a stem on the baseline with a foot to the right
// (left tab), to the left (right tab), both ways (centre), both ways with
// a dot (decimal).
QImage drawTabImage(int kind, const QString& name)
{
    QImage image(kMarkerImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(20, 20, 20), 1.0));
    // The stem falls in pixel column 5, the image origin's x, so imageRect puts it exactly on the
    // marker's location.
    const double stem = kTabImageOrigin.x() + 0.5;
    const double foot = kMarkerImageSize.height() - 0.5;
    painter.drawLine(QPointF(stem, 0), QPointF(stem, foot));
    // In the 11-pixel image the foot runs from 5.5 to 10.5 for a left tab, from 0.5 to 5.5 for a
    // right tab, and from 0.5 to 10.5 for the other two.
    const double left = kind == 0 ? stem : 0.5;
    const double right = kind == 1 ? stem : kMarkerImageSize.width() - 0.5;
    painter.drawLine(QPointF(left, foot), QPointF(right, foot));
    if (kind == 3)
        painter.fillRect(QRectF(stem + 2, 1, 2, 2), QColor(20, 20, 20));
    painter.end();
    image.setText(QStringLiteral("name"), name);
    return image;
}

} // namespace

bool CCRulerMarker::isIndent() const
{
    const QString tag = representedObject.toString();
    return representedObject.typeId() == QMetaType::QString
        && (tag == firstLineHeadIndentTag || tag == headIndentTag || tag == tailIndentTag);
}

int CCRulerMarker::tabKind() const
{
    // The type is checked first because toInt on an indent's string tag would give 0, which is the
    // left tab.
    if (representedObject.typeId() != QMetaType::Int)
        return -1;
    return representedObject.toInt();
}

bool CCRulerMarker::operator==(const CCRulerMarker& other) const
{
    // The image is left out, so setMarkers takes markers that differ only in their image as
    // unchanged.
    return location == other.location && imageOrigin == other.imageOrigin
        && representedObject == other.representedObject;
}

CCRulerView::CCRulerView(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , mOrientation(orientation)
{
    // This promises Qt that every pixel gets painted, so paintEvent has to go on filling the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("horizontalRuler") : QStringLiteral("verticalRuler"));
}

void CCRulerView::setOriginOffset(double pixels)
{
    if (pixels == mOrigin)
        return;
    mOrigin = pixels;
    update();
}

void CCRulerView::setScale(double scale)
{
    // Written this way the test refuses NaN as well as zero and negative scales. The scale is a
    // divisor, and with zero the step loop in drawHashMarks would not end normally.
    if (!(scale > 0) || scale == mScale)
        return;
    mScale = scale;
    update();
}

void CCRulerView::setMeasurementUnits(const QString& name)
{
    for (const Unit& unit : kUnits) {
        // An unknown name matches no entry and leaves the current units in place.
        if (name == QLatin1String(unit.name)) {
            mUnits = name;
            update();
        }
    }
}

QSize CCRulerView::sizeHint() const
{
    return mOrientation == Qt::Horizontal ? QSize(100, thickness) : QSize(thickness, 100);
}

// ---- Client and markers -------------------------------------------------------------

void CCRulerView::setClientView(CCRulerClient* client)
{
    mClient = client;
    // The drag index belongs to the former client's markers. Dropping it also lets setMarkers take
    // the new client's list, which it refuses during a drag.
    mDragged = -1;
    update();
}

void CCRulerView::setMarkers(const QList<CCRulerMarker>& markers)
{
    // A new list in mid-drag could leave the drag index on another marker. The refused list is not
    // stored, so it has to be set again after the drag.
    if (mDragged >= 0)
        return;
    if (markers == mMarkers)
        return;
    mMarkers = markers;
    update();
}

QImage CCRulerView::imageForTab(int kind)
{
    static const char* names[kTabKinds] = { "tab3", "tab4", "tab5", "tab2" };
    if (kind < 0 || kind >= kTabKinds)
        return QImage();
    // Each kind is drawn once, and the images are then shared by all rulers.
    static QHash<int, QImage> images;
    if (!images.contains(kind))
        images.insert(kind, drawTabImage(kind, QString::fromLatin1(names[kind])));
    return images.value(kind);
}

QImage CCRulerView::imageForIndent(const QString& tag)
{
    // A small triangle: pointing down for the first line, up for the
    // other indents.
    QImage image(kMarkerImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    const double w = kMarkerImageSize.width();
    const double h = kMarkerImageSize.height();
    QPolygonF triangle;
    // The two shapes meet at half height, 3.5 of 7 pixels, so a first-line triangle and another
    // indent's triangle drawn at the same place both stay visible.
    if (tag == CCRulerMarker::firstLineHeadIndentTag)
        triangle << QPointF(0, 0) << QPointF(w, 0) << QPointF(w / 2, h / 2);
    else
        triangle << QPointF(0, h) << QPointF(w, h) << QPointF(w / 2, h / 2);
    painter.drawPolygon(triangle);
    painter.end();
    return image;
}

CCRulerMarker CCRulerView::tabMarker(int kind, double location)
{
    CCRulerMarker marker;
    marker.location = location;
    marker.image = imageForTab(kind);
    marker.imageOrigin = kTabImageOrigin;
    marker.representedObject = kind;
    return marker;
}

void CCRulerView::addMarkerWithTab(int kind, double location)
{
    // The client is not told; the marker stays only until a different list is set.
    mMarkers.append(tabMarker(kind, location));
    update();
}

void CCRulerView::setTextTab(int kind, CCRulerMarker& marker) const
{
    marker.representedObject = kind;
}

double CCRulerView::rulerPixelForLocation(double location) const
{
    const double origin = mClient ? mClient->rulerOrigin() : 0.0;
    // With an origin offset of 20, a client origin of 10 and a scale of 2, location 36 lies at 20
    // + 46 * 2 = 112.
    return mOrigin + (origin + location) * mScale;
}

double CCRulerView::locationForRulerPixel(double pixel) const
{
    const double origin = mClient ? mClient->rulerOrigin() : 0.0;
    // This undoes rulerPixelForLocation step by step: (112 - 20) / 2 - 10 = 36. Change the two
    // together, or dragged markers will not stay under the pointer.
    return (pixel - mOrigin) / mScale - origin;
}

double CCRulerView::baselineLocation() const
{
    return thickness;
}

QRectF CCRulerView::imageRect(const CCRulerMarker& marker) const
{
    const QSizeF size = marker.image.isNull() ? QSizeF() : QSizeF(marker.image.size());
    // Flooring puts the image on whole pixels: a location at pixel 112.6 with an image origin of 5
    // starts at 107.
    const double x = std::floor(rulerPixelForLocation(marker.location)) - marker.imageOrigin.x();
    return QRectF(QPointF(x, baselineLocation() - size.height() - marker.imageOrigin.y()), size);
}

std::optional<CCRulerMarker> CCRulerView::markerAtMousePosition(QPointF point) const
{
    // Where images overlap, the earliest marker in the list wins, as it does in mousePressEvent.
    for (const CCRulerMarker& marker : mMarkers)
        if (imageRect(marker).contains(point))
            return marker;
    return std::nullopt;
}

bool CCRulerView::tryHandleMouseUpAtPoint(QPointF point, const QWidget* from) const
{
    // The point is in the coordinates of the given widget; null means that it is already in the
    // ruler's.
    const QPointF here = from ? mapFromGlobal(from->mapToGlobal(point)) : point;
    return QRectF(rect()).contains(here);
}

// ---- Context menu -------------------------------------------------------------------

void CCRulerView::setContextMenu(QMenu* menu)
{
    mMenu = menu;
}

QMenu* CCRulerView::contextMenu() const
{
    return mMenu;
}

bool CCRulerView::menuForEvent(QPointF point)
{
    if (!mMenu || !mClient || mClient->isCanvas())
        return false;
    const std::optional<CCRulerMarker> hit = markerAtMousePosition(point);
    // The menu is for tabs, so an indent marker gets none; a tab marker or an empty place does.
    if (hit && hit->isIndent())
        return false;
    CCRulerMarker marker;
    if (hit) {
        marker = *hit;
    } else {
        // A placeholder that only carries the click's place.
        marker.location = locationForRulerPixel(point.x());
    }
    QVariantMap represented;
    represented.insert(rulerViewKey, QVariant::fromValue<QObject*>(this));
    represented.insert(rulerMarkerKey, QVariant::fromValue(marker));
    represented.insert(addNewMarkerKey, !hit);
    // Every item carries the same map, and it must be set before the menu opens, because exec
    // returns only after an item has been chosen or the menu closed.
    for (QAction* item : mMenu->actions())
        item->setData(represented);
    // The menu opens at the click's x, just under the baseline.
    const QPoint global = mapToGlobal(QPoint(int(point.x()), int(baselineLocation()) + 5));
    // A runner, when set, takes the place of exec and gets the same menu and position.
    if (mMenuRunner)
        mMenuRunner(mMenu, global);
    else
        mMenu->exec(global);
    // True means that the menu was opened, not that an item was chosen.
    return true;
}

void CCRulerView::contextMenuEvent(QContextMenuEvent* event)
{
    menuForEvent(event->pos());
}

// ---- Dragging markers ---------------------------------------------------------------

void CCRulerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        // The Ctrl-click is the menu's.
        menuForEvent(event->position());
        return;
    }
    if (event->button() != Qt::LeftButton || !mClient || mClient->isCanvas())
        return;
    for (int i = 0; i < mMarkers.size(); ++i) {
        if (imageRect(mMarkers[i]).contains(event->position())) {
            mDragged = i;
            // The copy keeps the marker as it was before the drag, since mouseMoveEvent overwrites
            // the one in the list and the client is told of the original.
            mDragStart = mMarkers[i];
            return;
        }
    }
}

void CCRulerView::mouseMoveEvent(QMouseEvent* event)
{
    if (mDragged < 0 || mDragged >= mMarkers.size())
        return;
    // Location 0 is the client's own origin, so a marker dragged to the left of it stops there.
    mMarkers[mDragged].location = std::max(0.0, locationForRulerPixel(event->position().x()));
    update();
}

void CCRulerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mDragged < 0 || mDragged >= mMarkers.size())
        return;
    // The drag ends before the client is called; otherwise a setMarkers call made from its
    // callback would be refused as coming in mid-drag.
    const int dragged = std::exchange(mDragged, -1);
    CCRulerMarker moved = mMarkers[dragged];
    moved.location = std::max(0.0, locationForRulerPixel(event->position().x()));
    // A tab stop dragged off the ruler goes; a marker dragged along it
    // moves.
    const bool off = !tryHandleMouseUpAtPoint(event->position(), this);
    // Only tabs can be removed this way. An indent released off the ruler falls through and moves
    // to the x of the release.
    if (off && moved.tabKind() >= 0) {
        mMarkers.removeAt(dragged);
        update();
        if (mClient)
            mClient->rulerViewDidRemoveMarker(this, mDragStart);
        return;
    }
    mMarkers[dragged] = moved;
    update();
    if (mClient && !(moved.location == mDragStart.location))
        mClient->rulerViewDidMoveMarker(this, mDragStart, moved);
}

// ---- Drawing ------------------------------------------------------------------------

void CCRulerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    drawHashMarks(painter);
    drawMarkers(painter);
}

void CCRulerView::drawHashMarks(QPainter& painter)
{
    painter.setPen(QColor(120, 120, 120));
    const bool horizontal = mOrientation == Qt::Horizontal;
    const double length = horizontal ? width() : height();
    const Unit& unit = unitNamed(mUnits);
    // One mark a subdivision; marks closer together than 4 pixels are
    // left out, a whole unit at a time.
    double step = unit.points / unit.subdivisions;
    int perLabel = unit.subdivisions;
    // One pass at most, as perLabel is then 1. With Points at scale 0.3, marks 10 points apart
    // would be 3 pixels apart, so the step becomes 100 points, or 30 pixels, and each mark is
    // labelled.
    while (step * mScale < 4.0 && perLabel > 1) {
        step *= perLabel;
        perLabel = 1;
    }
    // At still smaller scales each mark stands for 10 units, then 100, and so on: at scale 0.03
    // the 100-point step is 3 pixels and grows to 1000 points.
    while (step * mScale < 4.0)
        step *= 10.0;
    // This is the last mark at or before the left or top edge. With a scale of 1, a step of 10 and
    // an offset of -25 it is mark 2, at pixel -5; a positive offset gives negative numbers.
    const long first = long(std::floor(-mOrigin / mScale / step));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (long n = first; mOrigin + n * step * mScale <= length; ++n) {
        const double p = std::floor(mOrigin + n * step * mScale) + 0.5;
        // The remainder is 0 for negative multiples too, so labels also appear before the origin.
        const bool labelled = n % perLabel == 0;
        // With 8 subdivisions marks 4 and 12 are halves, with 10 marks 5 and 15. An odd perLabel,
        // such as the 1 of a widened step, has none.
        const bool half = perLabel % 2 == 0 && n % (perLabel / 2) == 0;
        const int tick = labelled ? thickness : (half ? thickness / 2 : thickness / 4);
        if (horizontal)
            painter.drawLine(QPointF(p, thickness - tick), QPointF(p, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, p), QPointF(thickness, p));
        // The label counts units from the origin: with inches in eighths, mark 16 reads 2.
        // Rounding removes the floating-point error of the product.
        if (labelled && horizontal)
            painter.drawText(QPointF(p + 2, 9), QString::number(std::lround(n * step / unit.points)));
    }
    painter.drawLine(horizontal ? QLineF(0, thickness - 0.5, length, thickness - 0.5)
                                : QLineF(thickness - 0.5, 0, thickness - 0.5, length));
}

void CCRulerView::drawMarkers(QPainter& painter)
{
    // Marker positions are computed along x only, so a vertical ruler shows none.
    if (mOrientation != Qt::Horizontal)
        return;
    for (const CCRulerMarker& marker : mMarkers)
        if (!marker.image.isNull())
            painter.drawImage(imageRect(marker).topLeft(), marker.image);
}
