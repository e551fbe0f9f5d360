/*
 * Shows a picture of the step's active design element, scaled to fit, above a strip for choosing
 * among the elements. Setting a step ties both the strip and two notification observers to it;
 * either notification, and any resize of the picture label, leads to the one routine that fetches
 * the picture again and scales it. The widget paints its own frame around these children.
 */
#include "app/CCDAssDocPreview.h"

#include "document/CCDAssistantDesignConroller.h"
#include "widgets/CCDPagesRadioMode.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewMargin = 12;

} // namespace

CCDAssDocPreview::CCDAssDocPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("assDocPreview"));
    auto* column = new QVBoxLayout(this);
    // Leaves one point free on each side for the frame that paintEvent draws.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    mPreview = new QLabel(this);
    mPreview->setObjectName(QStringLiteral("preview"));
    mPreview->setAlignment(Qt::AlignCenter);
    mPreview->setMinimumSize(120, 120);
    // Keeps the pixmap's size out of the layout; otherwise each newly scaled picture could change
    // the label's size and so ask for another scaling.
    mPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    mPreview->installEventFilter(this);
    column->addWidget(mPreview, 1);
    mPageControl = new QWidget(this);
    mPageControl->setObjectName(QStringLiteral("pageControl"));
    mPageControl->setFixedHeight(kStripHeight);
    auto* strip = new QHBoxLayout(mPageControl);
    strip->setContentsMargins(kPreviewMargin, 6, kPreviewMargin, 5);
    mDesignElementMatrix = new CCDPagesRadioMode(mPageControl);
    mDesignElementMatrix->setObjectName(QStringLiteral("designElementMatrix"));
    strip->addWidget(mDesignElementMatrix);
    column->addWidget(mPageControl);
}

CCDAssDocPreview::~CCDAssDocPreview()
{
    // The observers capture this widget, so they must be gone before it is.
    NotificationCenter::defaultCenter().remove(mPageCountToken);
    NotificationCenter::defaultCenter().remove(mActivePageToken);
}

void CCDAssDocPreview::setDocumentRadioMode(CCDAssistantDesignConroller* step)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Drops the observers of the former step, so that a second call does not leave two sets
    // running.
    center.remove(mPageCountToken);
    center.remove(mActivePageToken);
    mStep = step;
    if (!step) {
        mDesignElementMatrix->setDocument(nullptr, {});
        return;
    }
    const QVariant object = QVariant::fromValue(static_cast<QObject*>(step));
    mDesignElementMatrix->setDocument(step, object);
    mPageCountToken = center.observe(CCDAssistantDesignConroller::kPageCountChangedNotification, object,
        [this](const Notification&) { showActiveElement(); });
    mActivePageToken = center.observe(CCDAssistantDesignConroller::kActivePageChangedNotification, object,
        [this](const Notification&) { showActiveElement(); });
    // The notifications tell of later changes only, so the present state is shown at once.
    mDesignElementMatrix->pageCountChanged();
    showActiveElement();
}

void CCDAssDocPreview::showActiveElement()
{
    mImage = mStep ? mStep->activePreview() : QImage();
    // A label of 300 by 200 leaves room for 276 by 176; a square picture then becomes 176 by 176.
    const QSize room = mPreview->size() - QSize(2 * kPreviewMargin, 2 * kPreviewMargin);
    if (mImage.isNull() || room.width() <= 0 || room.height() <= 0) {
        mPreview->setPixmap(QPixmap());
        return;
    }
    mPreview->setPixmap(QPixmap::fromImage(mImage.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool CCDAssDocPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPreview && event->type() == QEvent::Resize)
        showActiveElement();
    // The label still handles its resize itself; the filter just looks on.
    return QWidget::eventFilter(watched, event);
}

void CCDAssDocPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // A one-point frame: dark grey along the top, light grey elsewhere.
    const QColor dark(0x55, 0x55, 0x55);
    const QColor light(0xC8, 0xC8, 0xC8);
    painter.fillRect(QRect(0, 0, width(), 1), dark);
    painter.fillRect(QRect(0, 1, 1, height() - 1), light);
    painter.fillRect(QRect(width() - 1, 1, 1, height() - 1), light);
    painter.fillRect(QRect(0, height() - 1, width(), 1), light);
    // A light-grey rule along the top of the page strip.
    painter.fillRect(QRect(1, mPageControl->y(), width() - 2, 1), light);
}
