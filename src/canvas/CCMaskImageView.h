#pragma once

// The picture wells that take a dragged, pasted or chosen picture: the
// Image pane's custom mask well (CCMaskImageView, which keeps the picture
// made into a mask) and the fill-picture well (CCDImageView, which keeps
// the picture itself). A click on a well showing a picture marks it and
// sends its action; paste (the "paste:" command while the well has the
// focus) and a drop read the picture and send the action too.
//
// The canvas reads the picture of a well through its "maskImage" property.

#include "canvas/CCMaskCell.h"
#include "platform/CommandResponder.h"

#include <QString>

#include <functional>
#include <memory>

class QMimeData;

class CCMaskImageView : public CCMaskCell, public CommandResponder {
public:
    explicit CCMaskImageView(QWidget* parent = nullptr);
    ~CCMaskImageView() override;

    // The picture the well keeps, null for none.
    const Image& maskImage() const { return _maskImage; }
    // Keeps a copy of the image made into a mask (a grey picture without
    // alpha becomes black with its grey as alpha; other pictures stay as
    // they are); what the well shows does not change. Null keeps none.
    virtual void setMaskImage(const Image& image);

    // Reads the picture of the pasteboard (by its "Named Image PasteBoard
    // Type" reference, else its own image data, named after its "Data
    // Reference PasteBoard Type") and keeps it; false when none was found
    // (a reference to a web picture that has not arrived clears the well).
    bool setImageFromPasteboard(const QMimeData* pasteboard);

    // Marks the well for the selection's picture: a given image other than
    // the kept one replaces it (not converted) and is shown; the mark is on
    // for an image and off for null (the last picture stays in view). True
    // when an image was given.
    bool selectCellByImage(const Image& image);

    // The well's action (the pane's custom-mask action).
    void setAction(std::function<void()> action) { mAction = std::move(action); }
    void sendAction();

    // Reads the application's clipboard, shows the picture and sends the
    // action.
    void paste();

    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;

    // The prefix the well names a picture file it reads with.
    virtual QString namePrefix() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Keeps the picture as the well keeps it, updating the "maskImage"
    // property.
    void keep(Image image);

private:
    Image _maskImage;
    std::function<void()> mAction;
};

// The fill-picture well of the Fill and Shadow pane: keeps and shows the
// picture itself, names files it reads "PREFIX_FILE" + path.
class CCDImageView : public CCMaskImageView {
public:
    explicit CCDImageView(QWidget* parent = nullptr);
    void setMaskImage(const Image& image) override;
    QString namePrefix() const override;
};
