#pragma once

// The search field at the top of the clip-art browser: a text field with
// its own rounded background, a grey placeholder naming where the search
// goes, a menu at its left end choosing the collection or the web, the
// progress of a running web search drawn inside it, and a stop button at
// its right end while that search runs. The cell (CCSearchFieldCell) holds
// the state and draws; the field handles the mouse and the focus.
//
// The field's action is the cell's ("searchText:" or "searchInternet:"),
// sent through actionSent on Return and whenever the location changes (in
// simple mode also "searchText:" at every change of the text).
// While the progress value is not 0 the field takes the focus without
// starting to edit (a click still edits).

#include "catalog/ui/CCSearchFieldCell.h"

#include <QFont>
#include <QLineEdit>

#include <functional>

class CCSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit CCSearchField(QWidget* parent = nullptr);
    ~CCSearchField() override;

    CCSearchFieldCell* searchCell() const { return searchCellField.get(); }

    // The stop button's action; none: the button sends nothing.
    void setStopAction(std::function<void()> action) { stopAction = std::move(action); }

    double maxValue() const { return searchCellField->maxValue(); }
    double minValue() const { return searchCellField->minValue(); }
    double doubleValue() const { return searchCellField->doubleValue(); }
    void setMaxValue(double v);
    void setMinValue(double v);
    void setDoubleValue(double v);
    const QString& emptyString() const { return searchCellField->emptyString(); }
    void setEmptyString(const QString& text);
    bool drawsFocusRing() const { return searchCellField->drawsFocusRing(); }
    void setDrawsFocusRing(bool on);

    // Sends the cell's action with the field as sender.
    void sendAction();
    // Starts editing the text, as when the field takes the focus idle.
    void startEditing();
    // True between the start of editing and its end.
    bool isEditing() const { return mEditing; }
    // The font the typed text is measured with: the application font at
    // 12 points.
    const QFont& attrFont() const { return attrDict; }

signals:
    // The field's action: "searchText:" or "searchInternet:".
    void actionSent(CCSearchField* sender, const QString& action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textDidChange(const QString& text);
    void updateTextMargins();
    bool inStopZone(double x) const { return x > width() - CCSearchFieldCell::stopZoneWidth; }

    std::function<void()> stopAction;
    std::unique_ptr<CCSearchFieldCell> searchCellField;
    QFont attrDict;
    bool clearButtonPressed = false;
    bool mEditing = false;
};
