/*
 * Assembles documents, texts, pictures and shapes for the generator's libraries out of the
 * kernel's model classes. The adding functions share one path: create the component, give it its
 * geometry and look, then pass it to the element through add. They return the component so that a
 * caller can go on adjusting it, for instance by turning it, after it has joined the element.
 * Nothing here deletes a component.
 */
#include "DesignBuilder.h"

#include "GeneratedPictures.h"

#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/TabStops.h"

#include <QFont>

#include <cmath>

const QString DesignBuilder::fontFamily = QStringLiteral("DejaVu Sans");

namespace {

// Placeholder pictures are painted at this many pixels per point.
constexpr double kPicturePixelsPerPoint = 2.0;
constexpr double kFrameOutlineWidth = 3.0;

CDDColor kernelColour(const QColor& colour)
{
    // QColor's parts run from 0 to 1, so 0x2A becomes 42 / 255, about 0.165; the alpha is carried
    // over too.
    return CDDColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(colour.alphaF()));
}

// The layer is the only choice passed on; the other arguments are the same for every component.
void add(CFTCDDocument* element, CFTComponent* component, DesignBuilder::Layer layer)
{
    element->AddObject(component, 0, layer == DesignBuilder::Layer::Background, false, 0, nullptr);
}

// The frame comes without its text; addText and addDataHolder set that before adding it to an
// element.
CFTTextExt* textFrame(const QRectF& frame)
{
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(
        frame.x(), frame.y(), frame.width(), frame.height(), 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
    return text;
}

} // namespace

std::unique_ptr<CCDDocument> DesignBuilder::documentOfKinds(const std::vector<documentType>& kinds)
{
    auto document = std::make_unique<CCDDocument>(std::unique_ptr<CFTCDDocumentController>());
    for (const documentType kind : kinds) {
        auto* element = new CFTCDDocument();
        // The type is set before the format is looked up, because the lookup also uses the layout
        // id read from the element.
        element->setDocumentType(kind);
        const auto format = CCDDesignElementFormat::designElementFormat(kind, element->getLayoutID().getData());
        CCDDocument::setDesignElementFormat(format.get(), element, QString());
        document->addDesignElement(element);
    }
    // Done after the loop, so the first element is current whichever was added last.
    document->setDesignElementIndex(0);
    return document;
}

AttributedString DesignBuilder::styledText(const QString& text, const TextStyle& style)
{
    // The attributes cover the whole text; the size is in points, and alignment is the only
    // paragraph setting changed from its default.
    AttributeSet attributes;
    QFont font(fontFamily);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    attributes.font = font;
    attributes.foregroundColor = style.colour;
    ParagraphStyle paragraph;
    paragraph.alignment = style.alignment;
    attributes.paragraphStyle = paragraph;
    return AttributedString(text, attributes);
}

CFTTextExt* DesignBuilder::addText(
    CFTCDDocument* element, const QRectF& frame, const QString& text, const TextStyle& style, Layer layer)
{
    CFTTextExt* component = textFrame(frame);
    AttributedString content = styledText(text, style);
    component->SetObjectData(&content);
    add(element, component, layer);
    return component;
}

CFTTextExt* DesignBuilder::addDataHolder(CFTCDDocument* element, const QRectF& frame, const QString& sample,
    const DataFormat& format, const TextStyle& style)
{
    CFTTextExt* component = textFrame(frame);
    AttributedString content = styledText(sample, style);
    // The tab stops are worked out on the sample before the component receives it, so its columns
    // line up from the start. The flag set further down asks for the same after an import.
    if (format.columns)
        adjustTabstopsForString(&content);
    component->SetObjectData(&content);
    component->SetFormatString(CDDString(format.format));
    component->SetDelimeterString(CDDString(format.delimiter));
    component->setNeedAutoAdjustTabStops(format.columns);
    add(element, component, Layer::Foreground);
    return component;
}

void DesignBuilder::turnFrame(CFTTextExt* text, double angle)
{
    // A text can consist of several blocks, and each gets the same angle.
    for (CFTTextBlock* frame : text->textBlocks())
        frame->SetAngle(angle);
}

CFTPicture* DesignBuilder::addPicture(CFTCDDocument* element, const QRectF& frame, const QImage& picture,
    bool replaceable, Layer layer, const QColor& outline, double outlineWidth)
{
    // The bitmap is given the frame's size in points, so its pixel count affects only the
    // sharpness and not the size on the page.
    auto* component = new CFTPicture(CDDPicture(PictureImage::fromBitmap(picture, frame.size())));
    component->SetOrigin(frame.x(), frame.y());
    component->SetSize(frame.width(), frame.height());
    component->setReplaceable(replaceable);
    // The outline colour is converted only for a positive width, so the invalid default colour is
    // never used.
    if (outlineWidth > 0) {
        const CDDColor colour = kernelColour(outline);
        component->SetStroked(true);
        component->SetStrokeColor(&colour);
        component->SetLineWidth(outlineWidth);
    }
    add(element, component, layer);
    return component;
}

CFTPicture* DesignBuilder::addPlaceholderFrame(CFTCDDocument* element, const QRectF& frame, const QColor& tint)
{
    // Rounded to whole pixels at two per point: a frame of 100.3 by 50 gets a picture of 201 by
    // 100.
    const QSize pixels(int(std::lround(frame.width() * kPicturePixelsPerPoint)),
        int(std::lround(frame.height() * kPicturePixelsPerPoint)));
    return addPicture(element, frame, GeneratedPictures::placeholder(pixels, tint), true, Layer::Foreground,
        Qt::white, kFrameOutlineWidth);
}

CFTFilledBasicShape* DesignBuilder::addShape(
    CFTCDDocument* element, const QRectF& frame, compType kind, const QColor& fill, Layer layer)
{
    auto* shape = new CFTFilledBasicShape(frame.x(), frame.y(), frame.width(), frame.height(), nullptr);
    shape->setType(kind);
    shape->SetOrigin(frame.x(), frame.y());
    shape->SetSize(frame.width(), frame.height());
    const CDDColor colour = kernelColour(fill);
    shape->SetFilled(true);
    // Solid is the starting point for every shape; addGradient changes the filling type
    // afterwards.
    shape->SetFillingType(fiSolid);
    shape->SetFillColor(&colour);
    shape->SetStroked(false);
    add(element, shape, layer);
    return shape;
}

CFTFilledBasicShape* DesignBuilder::addGradient(CFTCDDocument* element, const QRectF& frame, compType kind,
    fillType gradient, const QColor& first, const QColor& second, double turns, Layer layer)
{
    // The shape is already on the element when the gradient is set. It keeps the first colour as
    // its plain fill colour as well.
    CFTFilledBasicShape* shape = addShape(element, frame, kind, first, layer);
    const CDDColor one = kernelColour(first);
    const CDDColor two = kernelColour(second);
    shape->SetFillingType(gradient);
    shape->SetFirstGradientFillColor(&one);
    shape->SetSecondGradientFillColor(&two);
    // Only a linear gradient has a direction, so turns is ignored for a radial one. The value is
    // in whole turns, 0.25 being a quarter, unlike the radians that turnFrame takes.
    if (gradient == fiLinearGradient)
        shape->SetGradientAngle(turns);
    return shape;
}

QRectF DesignBuilder::pageOf(const CFTCDDocument* element)
{
    // The page starts at 0, 0, so callers can place things by multiplying its width and height by
    // a fraction, without adding an offset.
    return QRectF(0, 0, element->getDocumentSizeX(), element->getDocumentSizeY());
}
