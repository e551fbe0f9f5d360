// The picture catalogs' vertical scroller.
#include "catalog/ui/CCCatalogScroller.h"

#include <QStyle>

CCCatalogScroller::CCCatalogScroller(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // The small control size.
    setAttribute(Qt::WA_MacSmallSize);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        if (_delegate)
            _delegate->stopTrackingScrollerKnob(this);
    });
}
