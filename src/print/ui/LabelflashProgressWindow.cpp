// The Labelflash progress window.
#include "print/ui/LabelflashProgressWindow.h"

#include "print/CCDLabelFlashPrinting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace {
constexpr int windowWidth = 420;
constexpr int barSteps = 1000;
} // namespace

LabelflashProgressWindow::LabelflashProgressWindow(CCDLabelFlashPrinting& controller, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , mController(controller)
    , mLabelStatus(new QLabel(this))
    , mStatusText(new QLabel(this))
    , mProgress(new QProgressBar(this))
    , mAbortButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("LabelFlashPrinting"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(14);
    mLabelStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(mLabelStatus, 0, 0);
    layout->addWidget(mStatusText, 0, 1);
    mProgress->setTextVisible(false);
    layout->addWidget(mProgress, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mAbortButton);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(windowWidth);
    connect(mAbortButton, &QPushButton::clicked, this, [this] { mController.abortPrinting(); });
    mController.setProgressView(this);
}

LabelflashProgressWindow::~LabelflashProgressWindow()
{
    mController.setProgressView(nullptr);
}

void LabelflashProgressWindow::showProgressWindow()
{
    show();
    raise();
    activateWindow();
}

void LabelflashProgressWindow::closeProgressWindow()
{
    hide();
}

void LabelflashProgressWindow::setWindowTitle(const QString& title)
{
    QWidget::setWindowTitle(title);
}

void LabelflashProgressWindow::setStatusLabel(const QString& label)
{
    mLabelStatus->setText(label);
}

void LabelflashProgressWindow::setStatusText(const QString& text)
{
    mStatusText->setText(text);
}

void LabelflashProgressWindow::setAbortButton(const QString& title, bool enabled)
{
    mAbortButton->setText(title);
    mAbortButton->setEnabled(enabled);
}

void LabelflashProgressWindow::setProgress(double maximum, double value, bool indeterminate)
{
    if (indeterminate || maximum <= 0.0) {
        mProgress->setRange(0, 0);
        return;
    }
    mProgress->setRange(0, barSteps);
    mProgress->setValue(int(std::lround(value / maximum * barSteps)));
}
