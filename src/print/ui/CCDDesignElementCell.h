#pragma once

// One cell of the design-element palette: the preview of a design element
// (100 × 75 points, scaled proportionally and centred), drawn in its frame
// moved by 3, 3.

#include <QImage>
#include <QRect>

class CFTCDDocument;
class QPainter;

class CCDDesignElementCell {
public:
    static constexpr int cellWidth = 100;
    static constexpr int cellHeight = 75;
    // The image becomes the document's preview of the element.
    void setDesignElement(CFTCDDocument* element);
    const QImage& image() const { return mImage; }
    void drawWithFrame(QPainter* painter, QRect frame) const;

private:
    QImage mImage;
};
