#pragma once

#include "formats/PaperSizeType.h"

#include <QString>

// One entry of the page-size table: a paper-size keyword with its size in
// points.
class CCDPageSizeFormat {
public:
    QString getId() const { return _id; }
    void setId(const QString& id) { _id = id; }
    float getWidth() const { return _width; }
    void setWidth(float width) { _width = width; }
    float getHeight() const { return _height; }
    void setHeight(float height) { _height = height; }
    int getPaperSize() const { return _paperSize; }
    void setPaperSize(int type) { _paperSize = type; }

private:
    QString _id;
    float _width = 612.0f;
    float _height = 792.0f;
    int _paperSize = pstLetter;
};
