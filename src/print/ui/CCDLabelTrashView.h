#pragma once

// The print sheet's label trash: a placed element dragged here leaves its
// label of the printed-sheet view (found by its tag among the window's
// widgets). Every drag of a design element over it is a delete drag; one
// from the palette (container -1) removes nothing.

#include <QWidget>

class CCDPrintingView;

class CCDLabelTrashView : public QWidget {
    Q_OBJECT
public:
    explicit CCDLabelTrashView(QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 64, 64 }; }
    // Takes the element of the container off its label (plain paper: off
    // the stack); an index that names no container changes nothing.
    void removeContainer(int containerIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CCDPrintingView* printingView() const;
    bool mHighlighted = false;
};
