#pragma once

// One picture cell of the mask catalog and of the picture wells: the
// picture centred and scaled to fit inside a grey bezel, and, while the
// cell is on, a focus ring 2 points outside its drawing rectangle.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class PictureImage;

class CCMaskCell : public QWidget {
public:
    using Image = std::shared_ptr<PictureImage>;

    explicit CCMaskCell(QWidget* parent = nullptr);
    ~CCMaskCell() override;

    // The picture shown (shared, not copied); null shows the empty bezel.
    void setImage(Image image);
    const Image& image() const { return mImage; }

    // On draws the focus ring; a change redraws the cell.
    void setState(bool on);
    bool state() const { return mState; }

    // What a click released inside the cell does when the cell has a
    // picture (the catalog selects the cell and sends its action); a
    // click on an empty cell does nothing.
    void setClickHandler(std::function<void(CCMaskCell*)> handler) { mClickHandler = std::move(handler); }

    // The rectangle the picture and the bezel are drawn in: the cell less
    // the ring's margin.
    QRect drawingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Image mImage;
    bool mState = false;
    bool mPressed = false;
    std::function<void(CCMaskCell*)> mClickHandler;
};
