#pragma once

// The collage hint: a small window-modal dialog shown before a collage
// dropped on the canvas goes into the design, until the user ticks its
// "don't show again" box.

#include <QPointer>

class QCheckBox;
class QDialog;
class QWidget;

class CCDCollageAlertController {
public:
    // The one shared hint; its flag is read from the setting
    // "FTShowCollageDialogAtStartUp" (registered as on when absent) on
    // first use.
    static CCDCollageAlertController& collageAlert();

    // Whether the hint is still to be shown.
    bool showDialogAtStartupCheck() const { return mShowDialogAtStartup; }
    // The check box's action: the hint is shown exactly while the box is
    // not ticked; the flag is stored at once.
    void showDialogAtStartupCheck(bool ticked);

    // The hint's window, made on first use.
    QDialog* window();
    // Runs the window modally over the parent's window and answers the
    // code it ended with.
    int runSheet(QWidget* parent);

private:
    CCDCollageAlertController();
    void build();

    bool mShowDialogAtStartup = true;
    QPointer<QDialog> mWindow;
    QCheckBox* mShowDialogAtStartupCheck = nullptr;
};
