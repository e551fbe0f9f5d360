// The print map's entry: label copy, element index and carried image.

#include "print/CCDPrintingDesignElementContainer.h"

#include "formats/CCDLabelFormat.h"

// Ties a design element's index to a label and an image. Both constructors and the assignment pass
// the label through setPaperLabel(), so each container holds its own copy.
CCDPrintingDesignElementContainer::CCDPrintingDesignElementContainer(
    int designElementIndex, const CCDLabelFormat* label, const QImage& image)
    : _designElementIndex(designElementIndex)
    , _image(image)
{
    setPaperLabel(label);
}

// Written out because the default copy would share one label through the shared_ptr.
CCDPrintingDesignElementContainer::CCDPrintingDesignElementContainer(const CCDPrintingDesignElementContainer& other)
    : _designElementIndex(other._designElementIndex)
    , _image(other._image)
{
    setPaperLabel(other._paperLabel.get());
}

CCDPrintingDesignElementContainer& CCDPrintingDesignElementContainer::operator=(
    const CCDPrintingDesignElementContainer& other)
{
    // Assigning to itself would replace the label and leave pointers from paperLabel() dangling.
    if (this != &other) {
        setPaperLabel(other._paperLabel.get());
        _designElementIndex = other._designElementIndex;
        _image = other._image;
    }
    return *this;
}

CCDPrintingDesignElementContainer::~CCDPrintingDesignElementContainer() = default;

void CCDPrintingDesignElementContainer::setPaperLabel(const CCDLabelFormat* label)
{
    // Null drops the label held so far.
    _paperLabel = label ? label->copy() : nullptr;
}
