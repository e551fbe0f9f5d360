#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class CCDDesignElementFormat;
class QPainter;

// One cell of the shape palette: the picture of a design-element shape with
// its name under it, cut short when long.
class CCDLabelCell {
public:
    static constexpr int imageWidth = 110;
    static constexpr int imageHeight = 64;
    static constexpr double nameFontSize = 10.0;

    // Takes the shape's picture (110 × 64) and user name; null leaves the
    // cell empty.
    void setDesignElementFormat(const CCDDesignElementFormat* format);
    bool isEmpty() const { return _image.isNull(); }
    QString labelName() const { return _labelName; }
    // The name as drawn.
    QString shownName() const;
    const QImage& image() const { return _image; }
    QString toolTip() const { return _toolTip; }
    void setToolTip(const QString& tip) { _toolTip = tip; }
    // Draws the cell into its frame: the name centred along the bottom
    // edge, the picture unscaled at the top-left corner; nothing for an
    // empty cell.
    void draw(QPainter& painter, const QRect& frame) const;

private:
    QImage _image;
    QString _labelName;
    QString _toolTip;
};
