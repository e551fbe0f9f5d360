#pragma once

// One entry of a printed sheet's print map: a label of the layout (an own
// copy) and the index of the design element placed on it.

#include <QImage>

#include <memory>

class CCDLabelFormat;

class CCDPrintingDesignElementContainer {
public:
    // Copies the label (none for null); -1 marks an empty label.
    CCDPrintingDesignElementContainer(int designElementIndex, const CCDLabelFormat* label, const QImage& image = {});
    // A copy holds copies of the label and of the other two values.
    CCDPrintingDesignElementContainer(const CCDPrintingDesignElementContainer& other);
    CCDPrintingDesignElementContainer& operator=(const CCDPrintingDesignElementContainer& other);
    ~CCDPrintingDesignElementContainer();

    int designElementIndex() const { return _designElementIndex; }
    void setDesignElementIndex(int index) { _designElementIndex = index; }
    // Never null once made with a label.
    CCDLabelFormat* paperLabel() const { return _paperLabel.get(); }
    // Stores a copy.
    void setPaperLabel(const CCDLabelFormat* label);
    // An image carried along with the container; the sheet leaves it empty.
    const QImage& image() const { return _image; }
    void setImage(const QImage& image) { _image = image; }

private:
    std::shared_ptr<CCDLabelFormat> _paperLabel;
    int _designElementIndex = -1;
    QImage _image;
};
