// The image editor's picture view: shows the picture at a zoom inside the
// editor's scroll area and lets the user drag out, move and resize the
// selection (the part of the picture its frame shows), with handles,
// cursors and a veil over the rest.
//
// Coordinates: the view works in picture points with the origin at the
// picture's lower-left corner, y up (as a picture's source rectangle); its
// widget is the picture's size times the scale, or the visible area where
// that is larger, the picture then sitting in the middle.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

#include <memory>

class CCImageEditorController;
class PictureImage;
class QScrollArea;

class CCImageEditorView : public QWidget {
public:
    // Edges a drag moves (currSideResizing).
    enum Side { sideLeft = 1, sideRight = 2, sideTop = 4, sideBottom = 8 };
    // Zoom limits.
    static constexpr double kMinimumScale = 0.02;
    static constexpr double kMaximumScale = 80.0;
    // Handle size and selection outline width in screen points.
    static constexpr double kHandleSize = 6.0;
    static constexpr double kOutlineWidth = 1.5;

    // No picture, nothing selected, scales 1.0.
    explicit CCImageEditorView(QWidget* parent = nullptr);
    ~CCImageEditorView() override;

    // Told about selection and zoom changes; may be null.
    void setEditorController(CCImageEditorController* controller) { mEditorController = controller; }

    void setPicture(const std::shared_ptr<PictureImage>& picture);
    const std::shared_ptr<PictureImage>& picture() const { return mPicture; }
    // The picture's size in points; empty without a picture.
    QSizeF pictureSize() const;
    // Lays the widget out for the picture at the current scale.
    void updateSize();

    // Clamps the scale to kMinimumScale … kMaximumScale, sizes the widget
    // (the picture's size times the scale, at least the visible area) and
    // centres it (adobtPositionToCenter).
    void setScaleFactor(double scale);
    double getScaleFactor() const { return mScaleFactor; }

    // Stores the rectangle (picture points, y up, any sign of size) and
    // marks the view touched.
    void setSelection(const QRectF& rect);
    // The stored selection with a positive size, moved (not resized) to lie
    // inside the picture; the stored rectangle stays as it is.
    QRectF getSelection() const;
    // The stored rectangle as it is (negative size while dragged out
    // backwards).
    QRectF storedSelection() const { return mSelectionRect; }
    bool isSelected() const { return mSelected; }
    bool isTouched() const { return mTouched; }
    bool isSelectionHFlipped() const { return mSelectionRect.width() < 0; }
    bool isSelectionVFlipped() const { return mSelectionRect.height() < 0; }
    // Whether the view is zoomed to the selection (right click).
    bool isFitSelectionScale() const { return mFitSelectionScale; }
    QPointF pickPoint() const { return mPickPoint; }
    // YES marks a selection as present; NO drops it, forgets the zoom to
    // the selection and remembers the current scale as the one a second
    // right click returns to. The controller hears of it either way.
    void setTouched(bool flag);

    // The scroll area's content size for its frame with both scroll bars
    // and its frame: the visible area the zoom fits into. Empty outside a
    // scroll area.
    QSizeF visibleContentSize() const;
    static QSizeF contentSizeOf(const QScrollArea* area);
    // The scale at which a size fills at most the share of the content
    // area in both directions.
    static double scaleToFit(const QSizeF& size, const QSizeF& content, double share);

    // Places the picture in the middle of a widget larger than it and
    // scrolls the centre of the selection (or of the picture) into the
    // middle of the visible area.
    void adobtPositionToCenter();

    // Picture points (y up) to widget pixels (y down), and back.
    QTransform pictureToWidget() const;
    QPointF widgetToPicture(const QPointF& point) const;
    // Where the picture and the selection (sign-normalised, not moved
    // inside) are drawn on the widget: their mapped rectangles with the
    // edges rounded to whole pixels, so that the frame and the outline stay
    // sharp at any zoom.
    QRect pictureOnWidget() const;
    QRect selectionOnWidget() const;
    // The cursor kind (cursorType) the view shows over a picture point.
    int cursorTypeAt(const QPointF& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of a drag, in picture points.
    void mouseDown(const QPointF& point);
    void mouseDragged(const QPointF& point);
    void mouseUp();
    void rightMouseDown();
    // The edges of the selection S a press at the point takes (bits of
    // Side, exchanged for a flipped stored rectangle).
    int sidesAt(const QPointF& point, const QRectF& selection, double handle) const;
    // The handle size in picture points at the current scale.
    double handleInPicture() const;
    QPointF clampedToPicture(const QPointF& point) const;
    // The part of the picture the scroll area shows, in picture points.
    QRectF visiblePictureRect() const;
    QScrollArea* scrollArea() const;
    void tellSelectionChanged();

    CCImageEditorController* mEditorController = nullptr;
    std::shared_ptr<PictureImage> mPicture;
    bool mTouched = false;
    bool mSelected = false;
    bool mFitSelectionScale = false;
    bool mMoved = false;
    bool mDragging = false;
    QRectF mMoveRect;
    int mCurrSideResizing = 0;
    QRectF mSelectionRect;
    QPointF mPickPoint;
    double mScaleFactor = 1.0;
    double mOrigScaleFactor = 1.0;
    // The picture's place in the widget: the lower-left corner of the
    // widget in picture points (negative while the picture is centred in a
    // larger widget).
    QPointF mBoundsOrigin;
    QScrollArea* mWatchedArea = nullptr;
};
