// The surface outline of a design element.
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "kernel/model/CFTCDDocument.h"

std::optional<QPainterPath> CCDDocument::documentSurfacePathForRect(
    NSRect rect, const CFTCDDocument* element, double innerBleed)
{
    if (!element)
        return std::nullopt;
    // The built-in format of the kind with the element's own values.
    std::shared_ptr<CCDDesignElementFormat> format
        = CCDDesignElementFormat::designElementFormat(int(element->getDocumentType()));
    if (format) {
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
    }
    const std::shared_ptr<CCDLabelFormat> label
        = CCDLabelFormat::labelFormatWithDesignElementFormat(format.get(), false);
    return CCDDesignElementFormat::designSurfacePathForRect(toQRectF(rect), format.get(), label.get(), 1.0, innerBleed);
}

std::optional<QPainterPath> CCDDocument::documentSurfacePathForRect(NSRect rect, double innerBleed) const
{
    const CFTCDDocument* element = ftDocument();
    if (!element)
        return std::nullopt;
    return documentSurfacePathForRect(rect, element, innerBleed);
}
