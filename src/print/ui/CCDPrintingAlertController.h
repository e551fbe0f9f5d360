#pragma once

// The printing hint shown before the first print on an Epson or Canon CD
// tray: it points the user to the printer maker's direct-print software.
// One shared hint; a check box stops it for good (the user default
// "FTShowPrintingDialogAtStartUp", stored as true on first use).

#include <QObject>

class QCheckBox;
class QDialog;
class QPushButton;
class QWidget;

class CCDPrintingAlertController : public QObject {
    Q_OBJECT
public:
    static CCDPrintingAlertController* printingAlert();

    // Whether the hint is to be shown (as the user default now holds it).
    bool showDialogAtStartupCheck();
    // Runs the hint modally as a sheet over the window; answers the modal
    // result.
    int runAsSheet(QWidget* parent);

    // Actions.
    void showDialogAtStartupCheck(bool checked);
    void close();
    void getSDK();

    QDialog* window() const { return _window; }
    QCheckBox* checkBox() const { return _showDialogAtStartupCheck; }
    QPushButton* getSDKButton() const { return _getSDKButton; }
    QPushButton* closeButton() const { return _closeButton; }

private:
    CCDPrintingAlertController();
    void buildWindow();
    // Takes the flag from the user default, stored as true when absent.
    void readFlag();

    bool bShowDialogAtStartup = true;
    QDialog* _window = nullptr;
    QCheckBox* _showDialogAtStartupCheck = nullptr;
    QPushButton* _getSDKButton = nullptr;
    QPushButton* _closeButton = nullptr;
};
