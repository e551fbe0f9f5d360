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

namespace {

constexpr int kSheetWidth = 360;
constexpr int kMargin = 16;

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
    auto* parent = qobject_cast<QWidget*>(window);
    if (parent && parent->window() != this)
        setParent(parent->window(), windowFlags() | Qt::Sheet);
    else
        setParent(nullptr, windowFlags());
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    mStop->setEnabled(true);
    mEnding = false;
    open();
}

void CCDLaunchScriptSheet::endSheet()
{
    mEnding = true;
    done(QDialog::Accepted);
    hide();
    // The sheet stays for the next task but no longer hangs off a window
    // that may close.
    setParent(nullptr, windowFlags());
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
