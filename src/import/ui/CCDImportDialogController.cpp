// The import sheets' base: its interface, showing, ending, the stored size
// and the automatic-replace check box.
#include "import/ui/CCDImportDialogController.h"

#include "import/ImportKeys.h"
#include "import/ImportSheetPosition.h"
#include "import/ui/CCDImportDialogView.h"
#include "import/ui/CCDImportRecordsTableView.h"
#include "import/ui/CCDLaunchScriptSheet.h"
#include "import/ui/ImportSheetDelegate.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 12;
constexpr int kInitialWidth = 720;
constexpr int kInitialHeight = 460;
constexpr int kLeftWidth = 200;
constexpr int kSearchWidth = 160;

} // namespace

CCDImportDialogController::CCDImportDialogController(QWidget* parent)
    : QDialog(parent)
{
    CCDLaunchScriptSheet::install();
    makeInterface();
    // Runs inside done(), so the delegate can still ask the sheet for its results. The member is
    // emptied before the call: one showing reports its end at most once, and a delegate that shows
    // the sheet again from inside the call keeps the new delegate it passes.
    connect(this, &QDialog::finished, this, [this](int code) {
        ImportSheetDelegate* delegate = mDelegate;
        mDelegate = nullptr;
        if (delegate)
            delegate->directoryImportSheetDidEnd(this, code, this);
    });
}

CCDImportDialogController::~CCDImportDialogController() = default;

void CCDImportDialogController::makeInterface()
{
    setObjectName(QStringLiteral("importSheet"));
    setWindowTitle(Localization::text("Import"));
    setSizeGripEnabled(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Two nested widgets: _view stays in the dialog, while _importView, which holds the controls,
    // can be moved into another window and is put back by beginSheetModalForWindow.
    _view = new QWidget(this);
    _view->setObjectName(QStringLiteral("importContainer"));
    outer->addWidget(_view);
    auto* holder = new QVBoxLayout(_view);
    holder->setContentsMargins(0, 0, 0, 0);
    _importView = new CCDImportDialogView(_view);
    _importView->setObjectName(QStringLiteral("importView"));
    holder->addWidget(_importView);

    auto* column = new QVBoxLayout(_importView);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* top = new QHBoxLayout;
    _labelSelect = new QLabel(_importView);
    top->addWidget(_labelSelect, 1);
    _labelSearch = new QLabel(Localization::text("Search") + QLatin1Char(':'), _importView);
    top->addWidget(_labelSearch);
    _searchTextField = new QLineEdit(_importView);
    _searchTextField->setObjectName(QStringLiteral("searchField"));
    _searchTextField->setClearButtonEnabled(true);
    _searchTextField->setPlaceholderText(Localization::text("Search"));
    _searchTextField->setFixedWidth(kSearchWidth);
    // textChanged also fires for the clear button and for setText, so the list is rebuilt at each
    // change and not only on Return.
    connect(_searchTextField, &QLineEdit::textChanged, this, &CCDImportDialogController::setFilter);
    top->addWidget(_searchTextField);
    column->addLayout(top);

    _splitView = new QSplitter(Qt::Horizontal, _importView);
    _splitView->setObjectName(QStringLiteral("splitView"));
    _splitView->setChildrenCollapsible(false);
    column->addWidget(_splitView, 1);

    auto* bottom = new QHBoxLayout;
    _checkAutomaticallyRearrangeDataHolders
        = new QCheckBox(Localization::text("Replace text and pictures automatically"), _importView);
    _checkAutomaticallyRearrangeDataHolders->setObjectName(QStringLiteral("automaticallyRearrange"));
    // clicked fires for the user's action but not for setChecked, so loading the stored state into
    // the box does not write the default back.
    connect(_checkAutomaticallyRearrangeDataHolders, &QCheckBox::clicked, this,
        [this] { automaticallyRearrangeDataHoldersCheck(_checkAutomaticallyRearrangeDataHolders); });
    bottom->addWidget(_checkAutomaticallyRearrangeDataHolders);
    bottom->addStretch(1);
    _btnUpdate = new QPushButton(Localization::text("Update"), _importView);
    _btnUpdate->setObjectName(QStringLiteral("update"));
    // Push buttons in a dialog are auto-default; without this, Return would press Update while it
    // has the focus instead of Import.
    _btnUpdate->setAutoDefault(false);
    connect(_btnUpdate, &QPushButton::clicked, this, [this] { updateSource(_btnUpdate); });
    bottom->addWidget(_btnUpdate);
    _btnCancel = new QPushButton(Localization::text("Cancel"), _importView);
    _btnCancel->setObjectName(QStringLiteral("cancel"));
    _btnCancel->setAutoDefault(false);
    // In spite of its name, btnOK is the cancelling end: it stores the size and finishes with
    // cancelCode.
    connect(_btnCancel, &QPushButton::clicked, this, &CCDImportDialogController::btnOK);
    bottom->addWidget(_btnCancel);
    _btnImport = new QPushButton(Localization::text("Import"), _importView);
    _btnImport->setObjectName(QStringLiteral("import"));
    _btnImport->setDefault(true);
    connect(_btnImport, &QPushButton::clicked, this, &CCDImportDialogController::btnImport);
    bottom->addWidget(_btnImport);
    column->addLayout(bottom);
    resize(kInitialWidth, kInitialHeight);
}

void CCDImportDialogController::setSelectText(const QString& text)
{
    _labelSelect->setText(text);
}

void CCDImportDialogController::setLeftView(QWidget* view)
{
    // The splitter owns the left view, so an earlier one is deleted before it is replaced. The
    // argument must therefore be a different widget from the current one.
    if (mLeftView)
        delete mLeftView;
    mLeftView = view;
    _splitView->insertWidget(0, view);
    _splitView->setStretchFactor(0, 0);
    // The panes start at 200 and 720 − 200 = 520. QSplitter treats these as relative weights when
    // its real width differs, and ignores the second one while there is no table yet.
    _splitView->setSizes({ kLeftWidth, kInitialWidth - kLeftWidth });
}

// ---- Showing ----

void CCDImportDialogController::beginSheetModalForWindow(QWidget* window, ImportSheetDelegate* delegate)
{
    // 1. The check box from the user default.
    setAutomaticallyRearrangeDataHolders(UserDefaults::boolForKey(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders)));
    // 2. The content view back from an embedding.
    if (_importView->parentWidget() != _view) {
        // setParent takes the view out of the embedding window and hides it, hence the explicit
        // show() after it is back in the layout.
        _importView->setParent(_view);
        _view->layout()->addWidget(_importView);
        _importView->show();
    }
    _importView->setGeometry(QRect(QPoint(0, 0), _view->size()));
    // 3.-4.
    prepareToShow();
    // Restored before open(), so the sheet appears at its stored size instead of changing size on
    // screen.
    restoreDialogPosition();
    // 5. The sheet over the window.
    mDelegate = delegate;
    mWindow = window;
    // Window modality blocks the parent window, so the dialog has to be a child of the window it
    // is shown for. setParent replaces the window flags; passing the current ones with Qt::Dialog
    // keeps it a separate window.
    if (window && (!parentWidget() || parentWidget()->window() != window->window()))
        setParent(window->window(), windowFlags() | Qt::Dialog);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // open() returns at once, unlike exec(): the source is read after the sheet is opened, and the
    // end arrives later through the finished signal.
    open();
    // 6. The source when it was not read yet.
    readSourceIfNeeded();
}

// ---- Results ----

QVariantList CCDImportDialogController::getData(bool) const
{
    return {};
}

QVariantList CCDImportDialogController::getArtWorks() const
{
    // Runs the task directly on the calling thread. The test matters because calling an empty
    // std::function throws.
    const std::function<QVariantList()> task = getArtWorksTask();
    return task ? task() : QVariantList();
}

std::function<QVariantList()> CCDImportDialogController::getArtWorksTask() const
{
    // An empty function, not one returning an empty list, means there is nothing to run; callers
    // have to test it first.
    return {};
}

// ---- The check box ----

bool CCDImportDialogController::automaticallyRearrangeDataHolders() const
{
    return _checkAutomaticallyRearrangeDataHolders->checkState() == Qt::Checked;
}

void CCDImportDialogController::setAutomaticallyRearrangeDataHolders(bool on)
{
    _checkAutomaticallyRearrangeDataHolders->setChecked(on);
}

void CCDImportDialogController::automaticallyRearrangeDataHoldersCheck(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    // A sender that is null or no check box stores false.
    UserDefaults::setObject(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders),
        box && box->checkState() == Qt::Checked);
    UserDefaults::synchronize();
}

// ---- Refreshing ----

void CCDImportDialogController::updateControls()
{
    updateFilteredAll();
}

void CCDImportDialogController::updateSource(QObject*)
{
}

void CCDImportDialogController::setFilter(const QString& text)
{
    // The filter is set before the rebuild so that the new list uses it. Without a table the text
    // is not kept, but the virtual rebuild still runs for a sheet that overrides it.
    if (mTable)
        mTable->records().setFilter(text);
    updateFilteredAll();
}

// ---- Ending ----

void CCDImportDialogController::endSheet(int code)
{
    // Orders the window out and sends the end to the delegate.
    done(code);
}

void CCDImportDialogController::btnImport()
{
    // Both steps come before endSheet, which calls the delegate before it returns: by then the
    // size is stored and isLaunched() already answers true.
    saveDialogPosition();
    _wasLaunched = true;
    endSheet(importCode);
}

void CCDImportDialogController::btnOK()
{
    saveDialogPosition();
    endSheet(cancelCode);
}

bool CCDImportDialogController::windowShouldClose()
{
    endSheet(cancelCode);
    return true;
}

void CCDImportDialogController::closeEvent(QCloseEvent* event)
{
    // A hidden sheet has already ended or was not shown, so closing it must not send another end.
    if (isVisible())
        windowShouldClose();
    event->accept();
}

void CCDImportDialogController::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button's key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own Escape handling calls reject(), which would end the sheet without storing
        // its size.
        btnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Size ----

void CCDImportDialogController::saveDialogPosition()
{
    if (positionKey().isEmpty())
        return;
    ImportSheetPosition position;
    // A missing pane is stored as 0. The values are the current widths of the panes, so the user's
    // splitter position is kept along with the window size.
    position.splitLeft = mLeftView ? mLeftView->width() : 0;
    position.splitRight = mTable ? mTable->width() : 0;
    position.width = width();
    position.height = height();
    position.store(positionKey());
}

void CCDImportDialogController::restoreDialogPosition()
{
    // Without a stored position the sheet keeps its current size, at first the 720 × 460 set by
    // makeInterface.
    const std::optional<ImportSheetPosition> position = ImportSheetPosition::restoredFrom(positionKey());
    if (!position)
        return;
    resize(int(position->width), int(position->height));
    // The pane widths need both views; with only one of them, just the window size is restored.
    if (mLeftView && mTable)
        _splitView->setSizes({ int(position->splitLeft), int(position->splitRight) });
}
