// The view of the About panel's credits.
#include "app/CreditsTextView.h"

#include "kernel/text/LayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

// Lays credits text out in a container as wide as the widget and paints it from the top left.
// Storage, container and layout manager are wired together once here, and later calls change just
// the text or the container width. Setting the text or resizing the widget recomputes the height
// from the line fragments.
CreditsTextView::CreditsTextView(QWidget* parent)
    : QWidget(parent)
    , mStorage(std::make_unique<TextStorage>())
    , mContainer(std::make_unique<TextContainer>())
    , mLayout(std::make_unique<LayoutManager>())
{
    mLayout->setTextStorage(mStorage.get());
    mLayout->addTextContainer(mContainer.get());
    // Qt no longer clears the background, so paintEvent has to fill the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CreditsTextView::~CreditsTextView() = default;

void CreditsTextView::setAttributedString(const AttributedString& text)
{
    mStorage->setAttributedString(text);
    resize(width(), heightForWidth(width()));
    // A resize to the same size triggers no repaint, yet the text may have changed.
    update();
}

const AttributedString& CreditsTextView::attributedString() const
{
    return mStorage->attributedString();
}

void CreditsTextView::layOut(int width) const
{
    // The huge height keeps the text from running out of room, and an unchanged width skips
    // resetting the container.
    if (mContainer->containerSize().width() != width)
        mContainer->setContainerSize(QSizeF(std::max(width, 1), 1e7));
}

int CreditsTextView::heightForWidth(int width) const
{
    layOut(width);
    double bottom = 0.0;
    // A lowest fragment edge of 120.2 gives a height of 121; no fragments give 0.
    for (const LayoutManager::LineFragment& fragment : mLayout->lineFragments())
        bottom = std::max(bottom, fragment.rect.bottom());
    return int(std::ceil(bottom));
}

void CreditsTextView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The height follows the width.
    const int height = heightForWidth(event->size().width());
    // The nested resize event finds the heights equal, which ends the recursion.
    if (height != event->size().height())
        resize(event->size().width(), height);
}

void CreditsTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // heightForWidth may have been asked about another width since the last paint, and it shares
    // this container.
    layOut(width());
    mLayout->drawGlyphsForGlyphRange({ 0, mStorage->length() }, QPointF(0, 0), &painter);
}
