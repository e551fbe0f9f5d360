// The progress window of a disc-labelling burn.
#include "print/ui/DiscLabellingProgressWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace {
// Shows a status line, a progress bar and one button for a running job. The owner hands over the
// button's handler once, at construction, and afterwards pushes the title, texts, button state and
// progress in through the setters. A click only runs that handler; the window does not close
// itself in response.
constexpr int windowWidth = 420;
constexpr int barSteps = 1000;
} // namespace

DiscLabellingProgressWindow::DiscLabellingProgressWindow(
    const QString& objectName, std::function<void()> clicked, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , mLabelStatus(new QLabel(this))
    , mStatusText(new QLabel(this))
    , mProgress(new QProgressBar(this))
    , mAbortButton(new QPushButton(this))
{
    setObjectName(objectName);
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
    // The handler moves into the connection and lives as long as that does. An empty one is
    // allowed and makes the click do nothing.
    connect(mAbortButton, &QPushButton::clicked, this, [clicked = std::move(clicked)] {
        if (clicked)
            clicked();
    });
}

void DiscLabellingProgressWindow::showProgressWindow()
{
    show();
    raise();
    activateWindow();
}

void DiscLabellingProgressWindow::closeProgressWindow()
{
    // The window would otherwise remember this child as its focus widget and give it the focus
    // again when next shown.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    hide();
}

void DiscLabellingProgressWindow::setWindowTitle(const QString& title)
{
    // Qualified, because the plain name would call this method again without end.
    QWidget::setWindowTitle(title);
}

void DiscLabellingProgressWindow::setStatusLabel(const QString& label)
{
    mLabelStatus->setText(label);
}

void DiscLabellingProgressWindow::setStatusText(const QString& text)
{
    mStatusText->setText(text);
}

void DiscLabellingProgressWindow::setAbortButton(const QString& title, bool enabled)
{
    mAbortButton->setText(title);
    mAbortButton->setEnabled(enabled);
}

void DiscLabellingProgressWindow::setProgress(double maximum, double value, bool indeterminate)
{
    // A range of 0 to 0 makes Qt draw a busy bar. A maximum of zero or less goes the same way,
    // which keeps the division below valid.
    if (indeterminate || maximum <= 0.0) {
        mProgress->setRange(0, 0);
        return;
    }
    mProgress->setRange(0, barSteps);
    // Scales to the bar's whole steps: value 3 of maximum 8 gives 375 of 1000.
    mProgress->setValue(int(std::lround(value / maximum * barSteps)));
}
