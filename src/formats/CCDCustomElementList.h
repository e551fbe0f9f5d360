#pragma once

#include "formats/CCDCustomElement.h"

#include <QList>
#include <QString>

#include <memory>

// The user's custom design elements, in order, kept in the preference
// "CustomDesignElementList". Once the user's size presets exist (the
// user-settings file holds "UserSizePresets") the list no longer reads its
// store: its elements have become presets.
class CCDCustomElementList {
public:
    using Element = std::shared_ptr<CCDCustomElement>;

    // The shared list, created and loaded on first use.
    static CCDCustomElementList* getShared();

    const QList<Element>& array() const { return _elementArray; }
    int count() const { return int(_elementArray.size()); }

    // Null for an index outside the list.
    Element elementAtIndex(int index) const;
    // The first element with exactly this name, or null.
    Element elementWithName(const QString& name) const;

    // An index equal to the count appends; a bad index is logged and
    // changes nothing.
    void insertElement(const Element& element, int index);
    void removeElementAtIndex(int index);
    void replaceElement(const Element& element, int index);

    // Reads the elements from the preferences (see above).
    void load();
    // Writes the elements to the preference "CustomDesignElementList".
    void store();
    // Deletes the preference and empties the list.
    void remove();

private:
    QList<Element> _elementArray;
};
