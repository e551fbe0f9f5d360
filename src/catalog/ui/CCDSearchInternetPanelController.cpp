// The web image search's sheet.
#include "catalog/ui/CCDSearchInternetPanelController.h"

#include "platform/Localization.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Labels, field and buttons are created without a parent; the layouts installed on the sheet hand
// them to it, and they are deleted with it.
CCDSearchInternetPanelController::CCDSearchInternetPanelController(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchInternetPanel"));
    setWindowTitle(Localization::text("Search Internet"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 14);
    column->setSpacing(10);
    auto* prompt = new QLabel(Localization::text("Search the Internet for pictures of:"));
    column->addWidget(prompt);
    _searchField = new QLineEdit;
    _searchField->setObjectName(QStringLiteral("searchField"));
    _searchField->setMinimumWidth(320);
    column->addWidget(_searchField);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    mCancel = new QPushButton(Localization::text("Cancel"));
    mCancel->setObjectName(QStringLiteral("cancelButton"));
    mSearch = new QPushButton(Localization::text("Search"));
    mSearch->setObjectName(QStringLiteral("searchButton"));
    // Return in the text field presses the default button, so it searches.
    mSearch->setDefault(true);
    buttons->addWidget(mCancel);
    buttons->addWidget(mSearch);
    column->addLayout(buttons);
    connect(mSearch, &QPushButton::clicked, this, &CCDSearchInternetPanelController::search);
    connect(mCancel, &QPushButton::clicked, this, &CCDSearchInternetPanelController::cancel);
}

QString CCDSearchInternetPanelController::searchString() const
{
    return _searchField->text();
}

// Blocks in its own event loop until the sheet ends. The text of an earlier run is selected, so
// typing replaces it. The field outlives the run, so searchString can be read after the return.
int CCDSearchInternetPanelController::runSheet()
{
    _searchField->setFocus();
    _searchField->selectAll();
    return exec();
}

// Ends runSheet with 1, which equals QDialog::Accepted. The text is not checked, so an empty one
// also ends with 1.
void CCDSearchInternetPanelController::search()
{
    done(1);
}

// The same code as QDialog::Rejected, which Escape gives too.
void CCDSearchInternetPanelController::cancel()
{
    done(0);
}
