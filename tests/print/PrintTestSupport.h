#pragma once

// Shared pieces of the printed-sheet tests: a stand-in for the print
// sheet's answers, elements and layouts of given sizes, and the sheet
// printed into a PDF file.

#include "document/AppTestSupport.h"
#include "document/CCDDocument.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "print/PrintSheetQuestions.h"
#include "print/PrintedSheet.h"
#include "print/SheetPDF.h"


#include <memory>
#include <vector>

// Answers the sheet's questions as the print sheet would, from its fields.
struct FakePrintSheet : PrintSheetQuestions {
    bool customBleeds = false;
    float customBleed = 0.0f;
    float plainPaperBleed = 0.0f;
    float layoutBleed = 0.0f;
    bool lightScribe = false;
    bool labelFlash = false;
    NSRect lightScribeRect {};
    NSRect labelFlashRect {};

    bool isCustomBleeds() const override { return customBleeds; }
    float bleedsSize() const override { return customBleed; }
    float calculateBleedSizeWithPlainPaper() const override { return plainPaperBleed; }
    float calculateBleedSizeWithPaperFormat(const CCDPaperFormat*) const override { return layoutBleed; }
    bool isLightScribeMediaSelected() const override { return lightScribe; }
    bool isLabelFlashMediaSelected() const override { return labelFlash; }
    NSRect lightScribeImageRect() const override { return lightScribeRect; }
    NSRect labelFlashImageRect() const override { return labelFlashRect; }
};

// The hole of the discs of these tests, in points.
constexpr double kDiscHole = 41.0;

struct LabelPlace {
    int type;
    float x, y, width, height;
};

inline std::shared_ptr<CCDPaperFormat> makeLayout(
    const QString& id, NSSize paper, const std::vector<LabelPlace>& labels, bool directToDisc = false)
{
    auto layout = std::make_shared<CCDPaperFormat>();
    layout->setId(id);
    layout->setCustomPaperSize(paper);
    layout->setDirectToDisc(directToDisc);
    for (const LabelPlace& place : labels) {
        auto label = std::make_shared<CCDLabelFormat>();
        label->setLabelType(place.type);
        label->setX(place.x);
        label->setY(place.y);
        label->setWidth(place.width);
        label->setHeight(place.height);
        // A disc label is shaped as a disc by its hole.
        if (CCDLabelFormat::isDiscKind(place.type))
            label->setHoleDiameter(kDiscHole);
        layout->addLabel(label);
    }
    return layout;
}

inline CFTBoxField* filledBox(double x, double y, double w, double h, const QColor& colour)
{
    auto* box = new CFTBoxField(x, y, w, h, nullptr);
    const CDDColor fill(colour);
    box->SetFillColor(&fill);
    box->SetFilled(true);
    box->SetStroked(false);
    return box;
}

// Sets element i of the document (added when missing) to the type and size.
inline CFTCDDocument* shapeElement(CCDDocument& document, int index, int type, double width, double height)
{
    while (document.designElementsCount() <= index)
        document.addDesignElement(new CFTCDDocument());
    CFTCDDocument* element = document.designByIndex(index);
    element->setDocumentType(documentType(type));
    element->setDocumentSize(width, height);
    // A disc has its outer and inner diameters; any other kind none, so
    // that it is outlined by its rectangle.
    const bool disc = CCDLabelFormat::isDiscKind(type);
    element->setOuterDiameter(disc ? std::max(width, height) : 0.0);
    element->setInnerDiameter(disc ? kDiscHole : 0.0);
    return element;
}

inline CCDPrintInfo printInfoOfSize(double width, double height)
{
    CCDPrintInfo info;
    info.setPaperSize(NSMakeSize(width, height));
    return info;
}

// The element index of every container in map order.
inline std::vector<int> placement(const PrintedSheet& sheet)
{
    std::vector<int> indexes;
    for (const auto& container : sheet.designElementsMap())
        indexes.push_back(container.designElementIndex());
    return indexes;
}
