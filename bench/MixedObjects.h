// The mix of objects the export and redraw benchmarks draw: every fourth
// object a picture, every fourth from the second on a text frame with a few
// lines, the others shapes with linear or radial gradients, every other one
// with a shadow, laid in rows of ten across a square element.
#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextExt.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <memory>
#include <vector>

namespace MixedObjects {

// The bitmaps the pictures show; they must outlive the elements.
inline std::vector<std::shared_ptr<PictureImage>>& pictureImages()
{
    static std::vector<std::shared_ptr<PictureImage>> images;
    return images;
}

inline std::shared_ptr<PictureImage> photo(int seed)
{
    QImage image(256, 192, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 256, 192);
    g.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv(seed * 71 % 360, 160, 120));
    p.fillRect(image.rect(), g);
    p.end();
    return PictureImage::fromBitmap(image);
}

// Adds `count` objects to page 0 of the element, `rows` rows of ten filling
// its width W (each cell W / 10 wide, W / rows high).
inline void add(CFTCDDocument* element, int count, int rows = 10)
{
    const double W = element->getDocumentSizeX();
    const double cellX = W / 10.0;
    const double cellY = element->getDocumentSizeY() / rows;
    for (int i = 0; i < count; ++i) {
        const double x = (i % 10) * cellX;
        const double y = (i / 10 % rows) * cellY;
        if (i % 4 == 0) {
            auto* picture = new CFTPicture();
            pictureImages().push_back(photo(i));
            picture->SetDataPlacing(pmTiled);
            picture->SetObjectData(pictureImages().back().get());
            picture->SetDataPlacing(pmFitted);
            picture->SetOrigin(x, y);
            picture->SetSize(cellX * 1.25, cellY);
            picture->SetHasShadow(i % 8 == 0);
            element->AddObject(picture, 0, false, false, 0, nullptr);
            continue;
        }
        if (i % 4 == 1) {
            auto* text = new CFTTextExt();
            text->InitWithOneTextBlockHavingOrigin(
                x, y, cellX * 10.0 / 9.0, cellY * 10.0 / 11.0, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
            AttributeSet font;
            font.font = QFont(QStringLiteral("DejaVu Sans"), 7);
            AttributedString content(
                QStringLiteral("Track %1 \u2013 a title that runs on to the next line").arg(i), font);
            text->SetObjectData(&content);
            text->SetHasShadow(i % 8 == 1);
            element->AddObject(text, 0, false, false, 0, nullptr);
            continue;
        }
        auto* shape = new CFTBoxField(x, y, cellX * 10.0 / 9.0, cellY * 10.0 / 11.0, nullptr);
        const CDDColor first(float(i % 10) / 10.0f, 0.3f, 0.8f, 1.0f);
        const CDDColor second(0.9f, float(i % 7) / 7.0f, 0.2f, 1.0f);
        shape->SetFillColor(&first);
        shape->SetFilled(true);
        shape->SetFillingType(i % 2 ? fiLinearGradient : fiRadialGradient);
        shape->SetFirstGradientFillColor(&first);
        shape->SetSecondGradientFillColor(&second);
        shape->SetGradientAngle(i * 9.0);
        shape->SetHasShadow(i % 2 == 0);
        element->AddObject(shape, 0, i % 3 == 0, false, 0, nullptr);
    }
}

} // namespace MixedObjects
