#pragma once

#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <QVector>

class CFTSmartField;
class CSmartFieldEditorDelegate;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The sheet that picks the format of a smart field: a date tab and a page
// tab, each a list of ready formats with a preview and a text field for
// the format itself. One per process; each run remembers its field and
// description until the next.
class CSmartFieldEditor : public QDialog {
    Q_OBJECT

public:
    // Return codes of the sheet.
    enum ReturnCode : int { Accepted = 0, Cancelled = 1 };
    // Tabs.
    enum Tab : int { DateTab = 0, PageTab = 1 };

    // The user default holding the last accepted date format, and the one
    // of the page formats.
    static constexpr const char* recentDateTimeFormatKey = "FTRecentDateTimeFormat";
    static constexpr const char* recentPageNumberFormatKey = "FTRecentPageNumberFormat";

    struct Format {
        QString description;
        QString fieldFormat;
    };

    // The single instance, made on first use.
    static CSmartFieldEditor& sharedSmartFieldEditor();

    // Runs the sheet window-modal on the window for the field: the page
    // tab for categories 131 to 133, else the date tab. The description's
    // keys: "CreateNewField" (bool), "DateTime" (the date to preview),
    // "PageNumber" and "PageCount" (the numbers to preview),
    // "AllowPlaceOnMasterPage" (read, not used). When the sheet ends the
    // delegate hears the return code, with the field as context for a new
    // one. False without a field.
    bool startSmartFieldEditor(
        CFTSmartField* field, QWidget* window, CSmartFieldEditorDelegate* delegate, const QVariantMap& initDesc);

    // The text of the selected tab's format field.
    QString dataFormat() const;
    // Shows the field's format; on the date tab an empty format becomes
    // "FTRecentDateTimeFormat" (or "#d") and is stored in the field.
    void updateControls();
    // Ends the sheet: 1 for a non-zero tag, else 0.
    void closeDialog(int tag);
    // The dialog's own accept (Enter) and reject (Escape) end with 0 / 1.
    void accept() override;
    void reject() override;

    const QVector<Format>& dateTimeFormats() const { return _dateTimeFormats; }
    const QVector<Format>& pageFormats() const { return _pageFormats; }
    // The preview shown beside a format of a tab.
    QString previewFor(Tab tab, const QString& format) const;

    QTabWidget* tabView() const { return _tabView; }
    QTableWidget* formatsTable(Tab tab) const;
    QLineEdit* formatField(Tab tab) const;
    QPushButton* okButton() const { return _btnImport; }
    QPushButton* cancelButton() const { return _btnCancel; }
    CFTSmartField* operObject() const { return _operObject; }

private:
    CSmartFieldEditor();
    void buildFormatLists();
    QWidget* buildTab(Tab tab);
    void reloadTable(Tab tab);
    void tableViewSelectionDidChange(Tab tab);
    void sheetDidEnd(int code);

    CFTSmartField* _operObject = nullptr;
    CSmartFieldEditorDelegate* _delegate = nullptr;
    bool _newField = false;
    QVariantMap _initDesc;
    QTabWidget* _tabView = nullptr;
    QPushButton* _btnImport = nullptr;
    QPushButton* _btnCancel = nullptr;
    QLineEdit* _dateTimeDataFormatTextField = nullptr;
    QLineEdit* _pagesDataFormatTextField = nullptr;
    QTableWidget* _dateTimeFormatsTableView = nullptr;
    QTableWidget* _pagesFormatsTableView = nullptr;
    QVector<Format> _dateTimeFormats;
    QVector<Format> _pageFormats;
};
