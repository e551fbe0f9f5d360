#pragma once

#include "kernel/foundation/FoldLine.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <vector>

// Reading the bundle's XML format resources ("DesignElements",
// "TL_PaperFormats", "TL_PageSizes"): element names compare without regard
// to case, keyword values exactly; lengths are millimetres unless the text
// holds the inch letter.

enum class FormatsXmlStatus {
    NoResource,     // the bundle has no such resource
    Unreadable,     // its bytes could not be read
    ParseFailed,    // the bytes are no XML document
    NoRoot,         // the document has no root after its declaration
    Loaded
};

struct FormatsXmlResource {
    FormatsXmlStatus status = FormatsXmlStatus::NoResource;
    QDomDocument document;
    QDomElement root;   // the document's second top-level node
};

// Finds, reads and parses the resource `name` of type "xml".
FormatsXmlResource loadFormatsXml(const QString& name);

// The child elements of an element, in document order.
QList<QDomElement> formatsXmlChildElements(const QDomElement& parent);

// Whether the element is named `name`, ignoring case.
bool formatsXmlNameIs(const QDomElement& element, const char* name);

// The element's text value; false when it holds no text.
bool formatsXmlText(const QDomElement& element, QString* text);

// The integer at the start of a text (leading blanks skipped, optional sign);
// 0 without digits.
int formatsXmlIntValue(const QString& text);

// A length in points; `units` (when given) receives 0 for millimetres, 1 for
// inches.
float formatsXmlLength(const QString& text, int* units = nullptr);

// The fold lines of a "FoldLines" element. One scratch record starts at zero
// and each counted child updates it and appends a copy, so a field a fold
// line leaves out keeps the previous line's value. With `everyChild` false
// only children that have children of their own count.
std::vector<_foldLine> formatsXmlFoldLines(const QDomElement& foldLines, bool everyChild);
