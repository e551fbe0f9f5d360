// The panes' base view: minimum size, boxes and separator.
#include "catalog/ui/CCDMinSizeView.h"

#include <QLayout>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// Places a pane's boxes by the size that was asked for, kept in m_width and m_height, while the
// widget itself takes at least 80 × 50. Both setFrameSize and a resize from outside end in
// layoutBoxes, which sizes the boxes, masks them to their children and then lets the subclass
// place its content in contentArea. An event filter on the boxes' children repeats the mask and
// content steps when one of them moves, changes size, or is shown or hidden.
constexpr double kBoxShare = 0.9;
constexpr int kBoxMinWidth = 120;
constexpr int kBoxMaxWidth = 250;
constexpr int kBoxMinHeight = 50;
constexpr int kBoxMaxHeight = 200;
// The separator's grey (142/255).
constexpr int kSeparatorGrey = 142;

// The region of the box's visible children, in the box.
QRegion childrenArea(QWidget* box)
{
    // isHidden tells whether a child was hidden itself, so children also count while the window is
    // not on screen yet.
    QRegion area;
    for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            area += child->geometry();
    return area;
}

} // namespace

CCDMinSizeView::CCDMinSizeView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(minimumWidth, minimumHeight);
}

QSize CCDMinSizeView::boxSizeFor(int width, int height)
{
    // A width of 200 gives 180; 100 gives 90, raised to 120; 300 gives 270, cut to 250.
    const int w = int(std::clamp(kBoxShare * width, double(kBoxMinWidth), double(kBoxMaxWidth)));
    const int h = int(std::clamp(kBoxShare * height, double(kBoxMinHeight), double(kBoxMaxHeight)));
    return QSize(w, h);
}

void CCDMinSizeView::setFrame(const QRectF& frame)
{
    m_width = int(frame.width());
    m_height = int(frame.height());
    move(int(frame.x()), int(frame.y()));
    setFrameSize(frame.width(), frame.height());
}

void CCDMinSizeView::setFrameSize(double width, double height)
{
    m_width = int(width);
    m_height = int(height);
    // A request of 60 × 30 makes the widget 80 × 50, while 60 and 30 stay recorded for the boxes.
    const QSize own(std::max(m_width, minimumWidth), std::max(m_height, minimumHeight));
    // While this is set, the resize event does not overwrite the recorded request with the
    // enlarged size, nor lay the boxes out a second time.
    mSizing = true;
    resize(own);
    mSizing = false;
    layoutBoxes();
}

void CCDMinSizeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mSizing)
        return;
    // A layout resized the view: that size is the requested one.
    m_width = event->size().width();
    m_height = event->size().height();
    layoutBoxes();
}

bool CCDMinSizeView::eventFilter(QObject* watched, QEvent* event)
{
    // A box's child moved or changed size: the box takes the mouse there.
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
        auto* child = qobject_cast<QWidget*>(watched);
        QWidget* box = child ? child->parentWidget() : nullptr;
        // The parent is compared with the current boxes, so children that left a box, or whose box
        // was replaced, are ignored although they still carry the filter.
        if (box && (box == _popupsBox || box == _controlsBox)) {
            updateMask(box);
            layoutContent();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CCDMinSizeView::watchBox(QWidget* box)
{
    if (!box)
        return;
    // Children added to the box later are not followed, so a box should be filled before it is
    // set.
    for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

void CCDMinSizeView::updateMask(QWidget* box)
{
    const QRegion area = childrenArea(box);
    if (area.isEmpty())
        box->clearMask();
    else
        box->setMask(area);
}

void CCDMinSizeView::placeBox(QWidget* box, QSize size, bool keepBottom)
{
    if (!box)
        return;
    // In a view 200 wide, a box of 180 goes to x = 10. In one 80 wide, the smallest box of 120
    // goes to x = -20 and sticks out equally on both sides.
    const int x = int(std::ceil((std::max(m_width, minimumWidth) - size.width()) * 0.5));
    QRect frame = box->geometry();
    if (keepBottom) {
        // The distance from the view's bottom edge stays.
        const int bottomGap = box->property("bottomGap").isValid() ? box->property("bottomGap").toInt() : 0;
        // With a height of 300, a box height of 200 and a gap of 10, the top lands at y = 90.
        frame = QRect(x, height() - bottomGap - size.height(), size.width(), size.height());
    } else {
        frame = QRect(x, frame.y(), size.width(), size.height());
    }
    box->setGeometry(frame);
    // The mask is made from the children's positions, so the box's own layout has to run first.
    if (QLayout* layout = box->layout())
        layout->activate();
    updateMask(box);
}

void CCDMinSizeView::layoutBoxes()
{
    const QSize box = boxSizeFor(m_width, m_height);
    placeBox(_popupsBox, box, false);
    placeBox(_controlsBox, box, true);
    // Last, because contentArea depends on where the boxes' children ended up.
    layoutContent();
}

QRect CCDMinSizeView::contentArea() const
{
    // Without boxes, or with no visible children in them, the content gets the full height.
    // QRect::bottom is the last row inside the rectangle, hence the + 1 below: a child in rows 0
    // to 23 of a box at y = 0 gives a top of 24.
    int top = 0;
    int bottom = height();
    if (_popupsBox) {
        const QRegion area = childrenArea(_popupsBox);
        if (!area.isEmpty())
            top = _popupsBox->y() + area.boundingRect().bottom() + 1;
    }
    if (_controlsBox) {
        const QRegion area = childrenArea(_controlsBox);
        if (!area.isEmpty())
            bottom = _controlsBox->y() + area.boundingRect().top();
    }
    // When the two boxes' children overlap, the height becomes 0 instead of negative.
    return QRect(0, top, width(), std::max(0, bottom - top));
}

void CCDMinSizeView::setConrolsBox(QWidget* box)
{
    _controlsBox = box;
    watchBox(box);
    layoutBoxes();
}

void CCDMinSizeView::setPopupsBox(QWidget* box)
{
    _popupsBox = box;
    watchBox(box);
    layoutBoxes();
}

void CCDMinSizeView::setDrawSeparator(bool flag)
{
    _drawSeparator = flag;
    update();
}

void CCDMinSizeView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!_drawSeparator)
        return;
    QPainter painter(this);
    painter.save();
    // One unit wide and centred on y = 0.5, the line fills exactly the first row.
    painter.setPen(QPen(QColor(kSeparatorGrey, kSeparatorGrey, kSeparatorGrey), 1.0));
    // The top edge of the view (the framework's unflipped top is our 0).
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    painter.restore();
}
