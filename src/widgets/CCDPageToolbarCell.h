// One 24 × 24 cell of a page strip: a checkable button that draws the
// highlight while it is on, then its page picture.
#pragma once

#include <QAbstractButton>
#include <QImage>

class CCDPageToolbarCell : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSide = 24;

    explicit CCDPageToolbarCell(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    QImage image() const { return mImage; }
    QSize sizeHint() const override { return { kSide, kSide }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The highlight of an "on" cell, then the picture.
    void drawInteriorWithFrame(QPainter& painter, const QRect& frame);

private:
    QImage mImage;
};
