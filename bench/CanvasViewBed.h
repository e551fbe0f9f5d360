// The canvas benchmarks' bed: a document of one 340-point disc holding 500
// filled boxes, shown in an 800 x 800 scroll view.
#pragma once

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

class CanvasViewBed {
public:
    CanvasViewBed()
        : document(std::make_unique<CCDDocument>())
        , scroll(std::make_unique<CCDDocScrollView>())
    {
        CFTCDDocument* element = document->ftDocument();
        for (int i = 0; i < 500; ++i) {
            auto* shape = new CFTFilledBasicShape(
                10 + i % 25 * 12.8, 10 + i / 25 * 16.0, 10, 12, element->getDefComponentBox());
            shape->SetFilled(true);
            element->AddObject(shape, 0, false, false, 0, nullptr);
        }
        scroll->resize(800, 800);
        scroll->show();
        QApplication::processEvents();
        canvas()->setDocument(document.get());
        QApplication::processEvents();
    }
    CCDDocView* canvas() const { return scroll->docView(); }
    // Draws what the viewport shows, as a repaint does.
    void redraw(QImage& target)
    {
        const QRect visible(scroll->visibleOrigin().toPoint(), scroll->viewport()->size());
        QPainter painter(&target);
        canvas()->render(&painter, QPoint(), QRegion(visible));
    }
    std::unique_ptr<CCDDocument> document;
    std::unique_ptr<CCDDocScrollView> scroll;
};
