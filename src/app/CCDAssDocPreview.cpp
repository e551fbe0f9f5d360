#include "app/CCDAssDocPreview.h"

#include "document/CCDAssistantDesignConroller.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewMargin = 12;

} // namespace

CCDAssDocPreview::CCDAssDocPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("assDocPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    mPreview = new QLabel(this);
    mPreview->setObjectName(QStringLiteral("preview"));
    mPreview->setAlignment(Qt::AlignCenter);
    mPreview->setMinimumSize(120, 120);
    mPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    mPreview->installEventFilter(this);
    column->addWidget(mPreview, 1);
    mPageControl = new QWidget(this);
    mPageControl->setObjectName(QStringLiteral("pageControl"));
    mPageControl->setFixedHeight(kStripHeight);
    mStripLayout = new QHBoxLayout(mPageControl);
    mStripLayout->setContentsMargins(kPreviewMargin, 4, kPreviewMargin, 4);
    mStripLayout->setSpacing(6);
    mStripLayout->addStretch(1);
    mStripLayout->addStretch(1);
    column->addWidget(mPageControl);
    mDesignElementMatrix = new QButtonGroup(this);
    mDesignElementMatrix->setExclusive(true);
    connect(mDesignElementMatrix, &QButtonGroup::idClicked, this, [this](int index) {
        if (mStep)
            mStep->changeDesignElement(index);
    });
}

CCDAssDocPreview::~CCDAssDocPreview()
{
    NotificationCenter::defaultCenter().remove(mPageCountToken);
    NotificationCenter::defaultCenter().remove(mActivePageToken);
}

void CCDAssDocPreview::setDocumentRadioMode(CCDAssistantDesignConroller* step)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.remove(mPageCountToken);
    center.remove(mActivePageToken);
    mStep = step;
    if (!step)
        return;
    const QVariant object = QVariant::fromValue(static_cast<QObject*>(step));
    mPageCountToken = center.observe(CCDAssistantDesignConroller::kPageCountChangedNotification, object, [this](const Notification&) {
        rebuildStrip();
        showActiveElement();
    });
    mActivePageToken = center.observe(CCDAssistantDesignConroller::kActivePageChangedNotification, object, [this](const Notification&) { showActiveElement(); });
    rebuildStrip();
    showActiveElement();
}

QList<QAbstractButton*> CCDAssDocPreview::stripButtons() const
{
    return mDesignElementMatrix->buttons();
}

void CCDAssDocPreview::rebuildStrip()
{
    for (QAbstractButton* button : mDesignElementMatrix->buttons()) {
        mDesignElementMatrix->removeButton(button);
        delete button;
    }
    if (!mStep)
        return;
    const auto& previews = mStep->previews();
    for (int i = 0; i < previews.size(); ++i) {
        auto* button = new QToolButton(mPageControl);
        button->setObjectName(QStringLiteral("designElement%1").arg(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFixedSize(kStripButtonSide, kStripButtonSide);
        button->setIconSize(QSize(kStripButtonSide - 8, kStripButtonSide - 8));
        button->setIcon(QPixmap::fromImage(previews[i].image.scaled(
            button->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        button->setToolTip(mStep->descriptionByDocIndex(i));
        button->setProperty("tag", i);
        mDesignElementMatrix->addButton(button, i);
        // Between the two stretches, so the strip stays centred.
        mStripLayout->insertWidget(mStripLayout->count() - 1, button);
    }
}

void CCDAssDocPreview::showActiveElement()
{
    mImage = mStep ? mStep->activePreview() : QImage();
    const int active = mStep ? mStep->activeDocument() : -1;
    if (QAbstractButton* button = mDesignElementMatrix->button(active))
        button->setChecked(true);
    else if (QAbstractButton* checked = mDesignElementMatrix->checkedButton()) {
        mDesignElementMatrix->setExclusive(false);
        checked->setChecked(false);
        mDesignElementMatrix->setExclusive(true);
    }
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
