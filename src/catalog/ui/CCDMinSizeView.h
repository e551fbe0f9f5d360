#pragma once

// The base view of the side panel's panes and gallery browsers: it keeps a
// minimum size of 80 × 50, lays out two optional boxes (one of controls,
// one of pop-ups) and can draw a separator line along its top edge.
//
// Box rule, for a requested width w and height h (truncated to whole
// points): box width = 0.9 w within 120 to 250, box height = 0.9 h within
// 50 to 200; each box gets that size and moves to x = ceil((max(w, 80) −
// box width) / 2). The pop-ups box keeps its top edge, the controls box its
// distance from the bottom edge. Only a box's children take the mouse, so a
// box never hides what lies under its empty part.

#include <QPointer>
#include <QRectF>
#include <QWidget>

class CCDMinSizeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 80;
    static constexpr int minimumHeight = 50;

    explicit CCDMinSizeView(QWidget* parent = nullptr);

    // Records the width and height (truncated), then takes the frame
    // (through setFrameSize).
    void setFrame(const QRectF& frame);
    // Records the width and height, takes at least 80 × 50 and lays out the
    // boxes.
    void setFrameSize(double width, double height);
    int recordedWidth() const { return m_width; }
    int recordedHeight() const { return m_height; }

    void setConrolsBox(QWidget* box);
    void setPopupsBox(QWidget* box);
    QWidget* controlsBox() const { return _controlsBox; }
    QWidget* popupsBox() const { return _popupsBox; }
    void setDrawSeparator(bool flag);
    bool drawSeparator() const { return _drawSeparator; }

    // The boxes' size for a requested size.
    static QSize boxSizeFor(int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Where the pane's own content goes once the boxes are placed: between
    // the pop-ups box's children and the controls box's children.
    QRect contentArea() const;
    // Called after every layout of the boxes.
    virtual void layoutContent() { }

private:
    void layoutBoxes();
    void placeBox(QWidget* box, QSize size, bool keepBottom);
    // Follows where the box's children go.
    void watchBox(QWidget* box);
    // Only the box's children take the mouse.
    static void updateMask(QWidget* box);

    int m_width = 0;
    int m_height = 0;
    QPointer<QWidget> _controlsBox;
    QPointer<QWidget> _popupsBox;
    bool _drawSeparator = false;
    // Set while setFrameSize resizes the view, so the resize keeps the
    // requested size recorded.
    bool mSizing = false;
};
