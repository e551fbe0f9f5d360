// The preset name sheet.
#include "formats/ui/CCDPresetDialog.h"

#include "formats/CCDSizePresets.h"
#include "platform/Localization.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kSaveMode = 0;
// Both codes equal Qt's own Accepted and Rejected, so closing the sheet with Escape, which QDialog
// turns into a rejection, ends with the same 0 as the Cancel button.
constexpr int kOkCode = 1;
constexpr int kCancelCode = 0;
} // namespace

CCDPresetDialog* CCDPresetDialog::sharedPresetDialog()
{
    // Made on the first call, so the QApplication must exist by then, and never deleted, so no
    // widget is destroyed among the statics at exit.
    static CCDPresetDialog* dialog = new CCDPresetDialog;
    return dialog;
}

CCDPresetDialog::CCDPresetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PresetDialog"));
    _labelField = new QLabel(this);
    _nameField = new QLineEdit(this);
    _nameField->setMinimumWidth(260);
    _btnOk = new QPushButton(Localization::text("OK"), this);
    _btnCancel = new QPushButton(Localization::text("Cancel"), this);
    _btnOk->setDefault(true);
    // The box only arranges the buttons in the platform's order. Its own accepted and rejected
    // signals stay unconnected; the clicks go straight to `save` and `cancel`.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(_btnCancel, QDialogButtonBox::RejectRole);
    buttons->addButton(_btnOk, QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_labelField);
    layout->addWidget(_nameField);
    layout->addWidget(buttons);
    connect(_btnOk, &QPushButton::clicked, this, &CCDPresetDialog::save);
    connect(_btnCancel, &QPushButton::clicked, this, &CCDPresetDialog::cancel);
    connect(_nameField, &QLineEdit::textChanged, this, &CCDPresetDialog::nameChanged);
    setDialogType(kSaveMode, QString(), _docType);
}

void CCDPresetDialog::setDialogType(int dialogType, const QString& presetName, int documentType)
{
    if (presetName.isNull())
        return;
    _dialogType = dialogType;
    // Must be set before `nameChanged` below, which checks the name against this kind.
    _docType = documentType;
    const bool saving = dialogType == kSaveMode;
    setWindowTitle(Localization::text(saving ? "Save Preset" : "Rename Preset"));
    _labelField->setText(Localization::text(saving ? "Save Preset As:" : "Rename Preset To:"));
    _nameField->setText(presetName);
    // Called directly because QLineEdit signals only a changed text: the same name proposed again
    // for another kind would otherwise keep the OK state of the former kind.
    nameChanged(presetName);
    _nameField->selectAll();
}

QString CCDPresetDialog::nameString() const
{
    const QString text = _nameField->text();
    return text.isNull() ? QStringLiteral("") : text;
}

void CCDPresetDialog::nameChanged(const QString& text)
{
    // An empty field holds the empty name, which is valid, not no name.
    const QString name = text.isNull() ? QStringLiteral("") : text;
    _btnOk->setEnabled(CCDSizePresets::isValidPresetName(name, _docType));
}

int CCDPresetDialog::runOnWindow(QWidget* parent)
{
    setParent(parent ? parent->window() : nullptr, Qt::Dialog);
    // Window-modal blocks only the parent's window; with no parent there is none to block, so the
    // whole application is blocked instead.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    _nameField->setFocus();
    const int code = exec();
    // The shared dialog outlives the window it ran on.
    setParent(nullptr, Qt::Dialog);
    return code;
}

void CCDPresetDialog::save()
{
    // Ends the `exec` in `runOnWindow` with this code. The field keeps its text, so the caller can
    // still read `nameString` afterwards.
    done(kOkCode);
}

void CCDPresetDialog::cancel()
{
    done(kCancelCode);
}
