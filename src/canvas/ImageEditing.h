// The image editor as the canvas sees it: the modal window in which the
// user marks the part of a picture its frame shows, and which may hand back
// a replacement picture. The canvas's "Edit Image" command runs one; the
// real window is CCImageEditorController, tests play it with a scripted one.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>

class PictureImage;

class ImageEditing {
public:
    virtual ~ImageEditing() = default;

    // Runs the editor modally on `image` (never null). With `useSelection`
    // the editor starts with `rect` (picture points, y up from the picture's
    // lower-left corner) selected; `sourceSize` is the size of the frame on
    // the canvas. True when the user pressed Set, false on Cancel or close.
    virtual bool startEditor(const std::shared_ptr<PictureImage>& image, bool useSelection,
                             const QRectF& rect, const QSizeF& sourceSize) = 0;
    // After a run: whether a selection is kept, and its rectangle (positive
    // size, in the coordinates of the image that was edited).
    virtual bool isSelected() const = 0;
    virtual QRectF getSelectedRect() const = 0;
    // The picture that replaces the edited one (a filter's result); null
    // when the run produced none.
    virtual std::shared_ptr<PictureImage> outputImage() const = 0;
};
