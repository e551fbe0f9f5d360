#pragma once

#include <QMainWindow>

class CCDDocument;
class QMenu;

// The application's main window until the document window exists: the
// File menu over the document controller, acting on the document opened or
// made last, whose name the title shows.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The document the File menu acts on; null when none is open.
    CCDDocument* activeDocument() const;
    // Asks the labelling controllers and to save changes; true when the
    // application may end now.
    bool requestQuit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The title and which File menu items apply, from the active document
    // and the recent documents.
    void refresh();
    // One item per recent document; the submenu is disabled when empty.
    void fillRecentMenu();

    QMenu* mRecentMenu = nullptr;
};
