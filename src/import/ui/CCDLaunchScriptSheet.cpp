// The progress sheet of the import runner.
#include "import/ui/CCDLaunchScriptSheet.h"

#include "import/CCDLaunchScriptController.h"
#include "platform/Localization.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kSheetWidth = 360;
constexpr int kMargin = 16;
// The sheet's distance below its window's top edge.
constexpr int kSheetTop = 40;

} // namespace

CCDLaunchScriptSheet::CCDLaunchScriptSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LaunchScript"));
    setWindowTitle(Localization::text("Import"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    _statusText = new QLabel(CCDLaunchScriptController::importStatusText(), this);
    _statusText->setObjectName(QStringLiteral("statusText"));
    column->addWidget(_statusText);
    _progress = new QProgressBar(this);
    _progress->setObjectName(QStringLiteral("progress"));
    _progress->setTextVisible(false);
    column->addWidget(_progress);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    mStop = new QPushButton(Localization::text("Stop"), this);
    mStop->setObjectName(QStringLiteral("stop"));
    mStop->setAutoDefault(false);
    connect(mStop, &QPushButton::clicked, this, &CCDLaunchScriptSheet::stop);
    row->addWidget(mStop);
    column->addLayout(row);
    setFixedWidth(kSheetWidth);
    setIndeterminate();
}

void CCDLaunchScriptSheet::install()
{
    if (!CCDLaunchScriptController::hasProgressSheetFactory())
        CCDLaunchScriptController::setProgressSheetFactory([] { return std::make_unique<CCDLaunchScriptSheet>(); });
}

void CCDLaunchScriptSheet::setStatusText(const QString& text)
{
    _statusText->setText(text);
}

void CCDLaunchScriptSheet::beginSheet(QObject* window)
{
    // The sheet never becomes a child of the window: a window that closes
    // while a task runs would take the runner's sheet with it. It is a
    // transient of the window instead, which makes it modal for that
    // window alone and lets go of a window that goes.
    auto* owner = qobject_cast<QWidget*>(window);
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == this)
        ownerWindow = nullptr;
    setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);
    create();
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
    if (ownerWindow) {
        // Centred over the window's top, as a sheet comes down from it.
        adjustSize();
        const QRect frame = ownerWindow->geometry();
        move(frame.x() + (frame.width() - width()) / 2, frame.y() + kSheetTop);
    }
    mStop->setEnabled(true);
    mEnding = false;
    open();
}

void CCDLaunchScriptSheet::endSheet()
{
    mEnding = true;
    done(QDialog::Accepted);
    hide();
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(nullptr);
}

void CCDLaunchScriptSheet::setIndeterminate()
{
    _progress->setRange(0, 0);
}

void CCDLaunchScriptSheet::setProgressCount(unsigned count)
{
    const int maximum = int(std::min<unsigned>(count, unsigned(std::numeric_limits<int>::max())));
    _progress->setRange(0, maximum);
}

void CCDLaunchScriptSheet::setProgressIndex(unsigned index)
{
    _progress->setValue(int(std::min<unsigned>(index, unsigned(_progress->maximum()))));
}

void CCDLaunchScriptSheet::startAnimation()
{
    _progress->setVisible(true);
}

void CCDLaunchScriptSheet::stopAnimation()
{
    if (_progress->maximum() == 0)
        _progress->setRange(0, 1);
}

void CCDLaunchScriptSheet::stop()
{
    mStop->setEnabled(false);
    CCDLaunchScriptController::terminateScriptExecution();
}

void CCDLaunchScriptSheet::closeEvent(QCloseEvent* event)
{
    if (mEnding) {
        QDialog::closeEvent(event);
        return;
    }
    stop();
    event->ignore();
}

void CCDLaunchScriptSheet::reject()
{
    // Escape asks to stop; the sheet ends with the task.
    if (!mEnding)
        stop();
}
