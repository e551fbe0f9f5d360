#pragma once

// Shared pieces of the paper panel and calibration tests: a delegate that records the chosen layout, design
// elements filled with a colour, and a run of a modal dialog driven by
// steps once its loop runs.

#include "formats/CCDPaperFormat.h"
#include "formats/CCDPrintViewDelegate.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

// Records what the panel hands to its print-view delegate.
struct RecordingDelegate : CCDPrintViewDelegate {
    void setPaperFormat(const CCDPaperFormat* format, int paperSize, bool changePageSize) override
    {
        ++calls;
        id = format ? format->idString() : QString();
        this->paperSize = paperSize;
        this->changePageSize = changePageSize;
    }
    int calls = 0;
    QString id;
    int paperSize = -1;
    bool changePageSize = false;
};

// A design element of the type and size holding one filled box.
inline std::unique_ptr<CFTCDDocument> filledElement(
    int type, double width, double height, const QColor& colour, QRectF box = {})
{
    auto element = std::make_unique<CFTCDDocument>();
    element->setDocumentType(documentType(type));
    element->setDocumentSize(width, height);
    if (box.isNull())
        box = QRectF(-10, -10, width + 20, height + 20);
    auto* field = new CFTBoxField(box.x(), box.y(), box.width(), box.height(), nullptr);
    const CDDColor fill(colour);
    field->SetFillColor(&fill);
    field->SetFilled(true);
    field->SetStroked(false);
    element->AddObject(field, 0, false, false, 0, nullptr);
    return element;
}

// Runs the dialog's modal loop (through `run`) and the steps once it
// runs; a dialog the steps left open is rejected so the test never hangs.
inline int runWithSteps(QDialog* dialog, const std::function<int()>& run, const std::function<void()>& steps)
{
    QTimer::singleShot(0, [dialog, steps] {
        steps();
        if (dialog->isVisible())
            dialog->reject();
    });
    return run();
}
