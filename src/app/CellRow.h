// A row of image buttons, each with a tag and a command sent along the
// command chain when it is clicked: the document window's tool palette
// (until the palette has its own widget), its source-panel selector and
// the pieces built alike. A cell can show the bound look of a tool kept
// after use.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;

class CellRow : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        int tag;
        const char* image;
        const char* command;
        QString toolTip;
    };
    static constexpr int kCellWidth = 33;
    static constexpr int kCellHeight = 32;

    CellRow(const QList<Cell>& cells, QWidget* parent = nullptr);

    QToolButton* cellWithTag(int tag) const;
    QToolButton* cellAt(int index) const { return mButtons.value(index); }
    int count() const { return int(mButtons.size()); }
    // The selected cell's tag; none selected: INT_MIN.
    int selectedTag() const;
    bool selectCellWithTag(int tag);
    void deselectAllCells();
    // True while the user holds a cell down.
    bool isCellPressed() const;
    void setBindToolMode(int tag, bool bound);
    bool isBindToolMode(int tag) const;

private:
    QList<QToolButton*> mButtons;
};
