#pragma once

// One button of the tool palette: its icon's name, its tag (the canvas tool
// it stands for; -1 for the line tool 3), the tool command it sends, its
// tooltip key, its on state and pressed (highlighted) look, and the bound
// look of a tool that stays after use.

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

class CModeCell {
public:
    // Looks an application image up by name; a null image when there is
    // none.
    using ImageLookup = std::function<QImage(const QString& name)>;

    CModeCell() = default;
    // A cell showing the named image.
    explicit CModeCell(const QString& imageName);

    void setHighlightBlue(bool flag) { _highlightBlue = flag; }
    bool highlightBlue() const { return _highlightBlue; }
    void setBindToolMode(bool flag) { _bindToolMode = flag; }
    bool bindToolMode() const { return _bindToolMode; }
    // Clears the bound look.
    void clearCell() { _bindToolMode = false; }

    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    QString action() const { return mAction; }
    void setAction(const QString& action) { mAction = action; }
    QString toolTipKey() const { return mToolTipKey; }
    void setToolTipKey(const QString& key) { mToolTipKey = key; }
    QString imageName() const { return mImageName; }
    // 1 on, 0 off.
    int state() const { return mState; }
    void setState(int state) { mState = state; }
    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool flag) { mHighlighted = flag; }
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool flag) { mEnabled = flag; }

    // The background artwork: "left" (tag 0), "right" (tag -1) or "mid",
    // with "_normal", "_mouse" (pressed), "_s2b" (on) or "_s2b_mouse".
    QString getFileName() const;
    // The icon: the image's name, with "_s2b" while bound.
    QString getImageName() const;
    // Draws the background stretched over the frame and the icon centred
    // at its own size; nothing without the background.
    void drawInteriorWithFrame(QPainter& painter, QRect frame, const ImageLookup& images) const;

private:
    bool _highlightBlue = false;
    bool _bindToolMode = false;
    QString mImageName;
    int mTag = 0;
    QString mAction;
    QString mToolTipKey;
    int mState = 0;
    bool mHighlighted = false;
    bool mEnabled = true;
};
