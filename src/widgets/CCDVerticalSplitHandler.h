// The grip the document window places over its main divider: the image
// "verticalSplitHandler", tag 88. A press on it goes to the split-view pane
// that holds it, which drags the divider when its delegate says so.
#pragma once

#include <QWidget>

class CCDVerticalSplitHandler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTag = 88;

    explicit CCDVerticalSplitHandler(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click on the grip is one more press: it does not collapse.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class CCDSplitSubview* pane() const;
};
