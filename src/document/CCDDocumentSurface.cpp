// The surface outline of a design element.
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "kernel/model/CFTCDDocument.h"

// Starts from the format of the element's type and puts the element's own measures over it, so
// that the outline follows the element as it is now. Null for a null element or a type without a
// format.
std::shared_ptr<CCDDesignElementFormat> CCDDocument::designElementFormatOfElement(const CFTCDDocument* element)
{
    if (!element)
        return nullptr;
    std::shared_ptr<CCDDesignElementFormat> format
        = CCDDesignElementFormat::designElementFormat(int(element->getDocumentType()));
    if (!format)
        return nullptr;
    // A measure that shapes the outline has to be copied here as well; one left out would keep the
    // value of the type's format.
    format->setWidth(element->getDocumentSizeX());
    format->setHeight(element->getDocumentSizeY());
    format->setOuterDiameter(element->getOuterDiameter());
    format->setCornerRadius(element->getCornerRadius());
    format->setInnerDiameterLarge(element->getInnerDiameter());
    format->setUnits(int(element->getUnits()));
    format->setFoldLines(element->getFoldLines());
    format->setLeftIndent(element->getLeftIndent());
    format->setLeftHeightIndent(element->getLeftHeightIndent());
    format->setRightIndent(element->getRightIndent());
    format->setRightHeightIndent(element->getRightHeightIndent());
    format->setSkewHeight(element->getSkewHeight());
    format->setSkewLength(element->getSkewLength());
    format->setEllipse(element->isEllipse());
    return format;
}

// Goes from the element to its format, from that to the label format, and lets the format class
// build the path in the given rectangle. Both shared pointers live until the call returns, as only
// raw pointers are passed on.
std::optional<QPainterPath> CCDDocument::documentSurfacePathForRect(
    NSRect rect, const CFTCDDocument* element, double innerBleed)
{
    if (!element)
        return std::nullopt;
    const std::shared_ptr<CCDDesignElementFormat> format = designElementFormatOfElement(element);
    const std::shared_ptr<CCDLabelFormat> label
        = CCDLabelFormat::labelFormatWithDesignElementFormat(format.get(), false);
    return CCDDesignElementFormat::designSurfacePathForRect(toQRectF(rect), format.get(), label.get(), 1.0, innerBleed);
}

// The same for this document's own element; no path when it has none.
std::optional<QPainterPath> CCDDocument::documentSurfacePathForRect(NSRect rect, double innerBleed) const
{
    const CFTCDDocument* element = ftDocument();
    if (!element)
        return std::nullopt;
    return documentSurfacePathForRect(rect, element, innerBleed);
}
