#pragma once

// The web image search's small sheet: a text field with Search and Cancel,
// shown window-modal over a document window. Search ends it with 1,
// Cancel (and closing it) with 0; searchString is the field's text.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

class CCDSearchInternetPanelController : public QDialog {
    Q_OBJECT
public:
    explicit CCDSearchInternetPanelController(QWidget* parent = nullptr);

    QDialog* window() { return this; }
    QString searchString() const;
    QLineEdit* searchField() const { return _searchField; }
    QPushButton* searchButton() const { return mSearch; }
    QPushButton* cancelButton() const { return mCancel; }

    // Runs the sheet over its parent window; the end code.
    int runSheet();

    // The sheet's two actions.
    void search();
    void cancel();

private:
    QLineEdit* _searchField = nullptr;
    QPushButton* mSearch = nullptr;
    QPushButton* mCancel = nullptr;
};
