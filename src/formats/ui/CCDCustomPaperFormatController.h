#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CCDCustomPaperFormatEditor;
class CCDPaperFormat;
class CCDPaperSelectionController;
class QPushButton;
class QTableWidget;

// The paper selection panel's custom tab: the user's own layouts by id,
// with Create, Edit, Delete and Customize (a copy of the layout selected
// on any tab). It owns the custom paper-layout editor and switches the
// panel between its own page and the editor's, and keeps layout names
// unique across the built-in and custom layouts. The list shown is the
// registry's (`CCDPaperFormats::sharedCustomFormats`); the page keeps no
// copy of it. Questions and failures go through the prompter.
class CCDCustomPaperFormatController : public QWidget {
    Q_OBJECT
public:
    // The panel's pages.
    enum PageIndex { PanelPage = 1, EditorPage = 2 };

    CCDCustomPaperFormatController(CCDPaperSelectionController* panel, QWidget* parent = nullptr);

    // Makes the editor and puts its page beside the panel's own.
    void awakeFromNib();

    // A table of one column, whose header item holds the identifier, rows
    // selected whole, one at a time, not edited: the panel's lists.
    static QTableWidget* makeListTable(QWidget* parent, const QString& identifier);

    // Button titles, the table when the registry changed (keeping the
    // selected layout), and the enabling.
    void updateControls();
    // Lists the layouts again, keeping the selected one.
    void reload();
    // Selects the row of that very layout; none for a layout not listed.
    void selectFormat(const CCDPaperFormat* format);
    // The layout of the selected row; null for none.
    std::shared_ptr<CCDPaperFormat> selectedFormat() const;
    // Enables or disables Create, Edit, Delete and Customize together (Edit
    // and Delete still need a layout, Customize a selected one).
    void setCustomControlsEnabled(bool enabled);

    void createFormat();
    // Both do nothing without a selected row.
    void editFormat();
    void deleteFormat();
    void customizeFormat();
    // OK (code 1) stores the layout, Cancel (0) reloads the stored list.
    void editorPageDidEndWithReturnCode(int code, const std::shared_ptr<CCDPaperFormat>& format);
    // 1 the panel's own page, 2 the editor's; the window takes the page's
    // size, keeping its top edge and horizontal centre.
    void showPageWithIndex(int index);
    int shownPageIndex() const;
    // Makes the layout's id unique among the built-in and the other custom
    // layouts.
    void unifyFormatName(CCDPaperFormat& format) const;

    CCDCustomPaperFormatEditor* editor() const { return _paperEditor; }
    QTableWidget* tableView() const { return _tableView; }
    // The command buttons, shown below the tabs.
    QWidget* buttonBar() const { return _buttonBar; }
    QPushButton* createButton() const { return _createBtn; }
    QPushButton* editButton() const { return _editBtn; }
    QPushButton* deleteButton() const { return _deleteBtn; }
    QPushButton* customizeButton() const { return _customizeBtn; }

    // Called when the selection changes (the panel's preview follows).
    std::function<void()> selectionChanged;

private:
    void startEditing(const std::shared_ptr<CCDPaperFormat>& format);
    void reportSave(bool saved) const;
    void notifySelection();

    CCDPaperSelectionController* _paperSelectionController = nullptr;
    QTableWidget* _tableView = nullptr;
    QWidget* _buttonBar = nullptr;
    QPushButton* _createBtn = nullptr;
    QPushButton* _editBtn = nullptr;
    QPushButton* _deleteBtn = nullptr;
    QPushButton* _customizeBtn = nullptr;
    CCDCustomPaperFormatEditor* _paperEditor = nullptr;
    // The panel page's size and limits, put back when it shows again.
    QSize _panelSize;
    QSize _panelMinimum;
    QSize _panelMaximum;
    bool _enabled = true;
};
