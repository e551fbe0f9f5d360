// The scroll view with a hint text.
#include "widgets/CCScrollViewWithText.h"

#include "platform/Localization.h"

#include <QPainter>

// Paints a hint text over the viewport of a scroll area that has nothing to show. The hint appears
// only when drawing is switched on, the content is marked empty and the text is not empty.
// Emptiness is not detected here: the owner has to report it through setContentEmpty.
QColor CCScrollViewWithText::emptyBackground()
{
    return QColor::fromRgbF(0.831373f, 0.858824f, 0.894118f, 1.0f);
}

CCScrollViewWithText::CCScrollViewWithText(QWidget* parent)
    : QScrollArea(parent)
    , mEmptyString(Localization::text("NoImagesString"))
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, emptyBackground());
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

void CCScrollViewWithText::setDrawEmptyString(bool draw)
{
    mDrawEmptyString = draw;
    viewport()->update();
}

void CCScrollViewWithText::setEmptyString(const QString& text)
{
    mEmptyString = text;
    viewport()->update();
}

void CCScrollViewWithText::setContentEmpty(bool empty)
{
    if (mContentEmpty == empty)
        return;
    mContentEmpty = empty;
    viewport()->update();
}

QRectF CCScrollViewWithText::emptyStringRect() const
{
    const QRectF bounds = viewport()->rect();
    // In a viewport 400 high the top lies at 190, so text aligned to the top starts 10 points
    // above the middle and wraps downwards.
    return QRectF(bounds.x(), bounds.height() * 0.5 - 10.0, bounds.width(), bounds.height());
}

void CCScrollViewWithText::paintEvent(QPaintEvent* event)
{
    QScrollArea::paintEvent(event);
    if (!mDrawEmptyString || !mContentEmpty || mEmptyString.isEmpty())
        return;
    // A scroll area receives its viewport's paint events here, so the painter has to open on the
    // viewport, not on this widget.
    QPainter painter(viewport());
    painter.setPen(QColor(90, 96, 105));
    painter.drawText(emptyStringRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, mEmptyString);
}
