#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CCDPaperFormat;
class QTableWidget;

// The paper selection panel's custom tab until the custom formats page
// takes its place: the user's own layouts by id, one selectable at a time.
class CCDCustomPaperFormatList : public QWidget {
    Q_OBJECT
public:
    explicit CCDCustomPaperFormatList(QWidget* parent = nullptr);

    // Lists the user's layouts again, keeping the selected one.
    void reload();
    // Selects the layout's row (none for a layout not listed).
    void selectFormat(const CCDPaperFormat* format);
    // The layout of the selected row; null for none.
    std::shared_ptr<CCDPaperFormat> selectedFormat() const;
    void updateControls();
    void setCustomControlsEnabled(bool enabled);
    QTableWidget* tableView() const { return _table; }

    // A table of one column, whose header item holds the identifier, rows
    // selected whole, one at a time, not edited: the panel's lists.
    static QTableWidget* makeListTable(QWidget* parent, const QString& identifier);

    // Called when the selection changes.
    std::function<void()> selectionChanged;

private:
    QTableWidget* _table = nullptr;
};
