// The document window's zoom button pair: "Zoom In" (tag 0) and "Zoom Out"
// (tag -1), 33 × 32 each, sending zoomIn: and zoomOut: along the command
// chain (to the canvas). The pair never shows a lasting selection.
#pragma once

#include <QWidget>

class QToolButton;

class CCDZoomMode : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 33;
    static constexpr int kCellHeight = 32;

    explicit CCDZoomMode(QWidget* parent = nullptr);
    // The button of the tag (0 or -1), or null.
    QToolButton* cellWithTag(int tag) const;
    void deselectAllCells();

private:
    QToolButton* mZoomIn = nullptr;
    QToolButton* mZoomOut = nullptr;
};
