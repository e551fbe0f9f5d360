#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The small sheet that asks for a size preset's name, to save a new preset
// (mode 0) or to rename one (any other mode). It ends with 1 for OK and 0
// for Cancel; OK is enabled exactly while the name field holds a valid
// preset name for the dialog's design-element kind.
class CCDPresetDialog : public QDialog {
    Q_OBJECT
public:
    // The one dialog, made on first use.
    static CCDPresetDialog* sharedPresetDialog();

    // Sets the mode (title and prompt), the proposed name and the kind whose
    // presets the name must not repeat; a null name changes nothing.
    void setDialogType(int dialogType, const QString& presetName, int documentType);
    QString nameString() const;
    int dialogType() const { return _dialogType; }
    QDialog* window() { return this; }

    // Runs the dialog window-modal on the parent's window and answers its
    // end code; the dialog then belongs to no window again.
    int runOnWindow(QWidget* parent);

    QLineEdit* nameField() const { return _nameField; }
    QLabel* labelField() const { return _labelField; }
    QPushButton* okButton() const { return _btnOk; }
    QPushButton* cancelButton() const { return _btnCancel; }

public slots:
    void save();
    void cancel();

private:
    explicit CCDPresetDialog(QWidget* parent = nullptr);
    void nameChanged(const QString& text);

    QLineEdit* _nameField = nullptr;
    QLabel* _labelField = nullptr;
    QPushButton* _btnOk = nullptr;
    QPushButton* _btnCancel = nullptr;
    int _docType = 3;
    int _dialogType = 0;
};
