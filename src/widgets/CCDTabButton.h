// The layer tab below the canvas: its left tab edits the foreground, its
// right tab the background. It is the size of the picture
// "tab_foreground" and draws "tab_foreground" or "tab_background" by its
// state. A click between 7 points from its left edge and 26 points from
// its right edge chooses a tab (left of the middle less 10 points: the
// foreground); a change sends "editBackButton:" along the command chain
// with the button as sender, whose "editBackground" tells the layer
// chosen. Tag 87.
#pragma once

#include <QWidget>

class CCDTabButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool editBackground READ editBackground)

public:
    static constexpr int kTag = 87;
    static const QString command; // "editBackButton:"

    explicit CCDTabButton(QWidget* parent = nullptr);

    // The state: the background layer is edited.
    void setEditBackground(bool flag);
    bool editBackground() const { return !_foreground; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool _foreground = true;
};
