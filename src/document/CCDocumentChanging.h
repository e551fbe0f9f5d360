// What a page strip reads of the design elements it shows: the document's
// own elements or those of a template being chosen. The strip observes
// "Page Count Changed" and "Active Page Changed" posted with the adopter as
// object (a QVariant holding the adopter's own pointer type) and asks it
// through this interface.
#pragma once

#include <QList>
#include <QString>

class CCDocumentChanging {
public:
    virtual ~CCDocumentChanging() = default;

    // The kind (documentType) of the element at the index.
    virtual int documentTypeByDocIndex(int index) const = 0;
    // The tool tip of the element at the index; empty for none.
    virtual QString descriptionByDocIndex(int index) const = 0;
    // The index of the current element.
    virtual int activeDocument() const = 0;
    // The kind of every element, in order.
    virtual QList<int> availableDocumentTypes() const = 0;
};
