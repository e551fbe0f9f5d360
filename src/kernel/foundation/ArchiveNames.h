#pragma once

#include "kernel/foundation/KernelTypes.h"

#include <QString>

#include <array>

// The names under which the archive stores numbers: component class
// numbers (index = class number) and design-element kinds.

// A component's class number (`getClassID`), named after the name it is
// stored under; the index into classStringKeys. Like the kernel's other
// enumerations it is int-based and the numbers are handed around as ints.
enum componentClassID : int {
    ciAbstractComponent = 0, // the base and the default-settings boxes
    ciSquareField = 1, // a plain basic shape
    ciSeparator = 2,
    ciText = 3, // the simple (plain) text
    ciCircleText = 4,
    ciTitledText = 5, // old documents only; loads as a text
    ciPicture = 6,
    ciBackgroundPicture = 7, // old documents only; loads as an extended picture
    ciAddressPanel = 8,
    ciBarcode = 9,
    ciAddressText = 10,
    ciCPosition = 11,
    ciCKnot = 12,
    ciCLeaf = 13,
    ciCounterField = 14,
    ciFileField = 15,
    ciExtendedText = 16, // the linked text
    ciExtendedTextBlock = 17, // a frame of a linked text
    ciLayoutGuideline = 18, // not a component, but archived with a class number
    ciSmartField = 19,
    ciFilledSquareField = 20, // the filled basic shape
    ciTable = 21,
    ciTableCell = 22,
    ciTableDirectGuide = 23,
    ciTableReserved1 = 24,
    ciTableReserved2 = 25,
    ciGroup = 26
};

constexpr int classStringKeyCount = ciGroup + 1;
extern const std::array<const char*, classStringKeyCount> classStringKeys;

// The stored key of a kind; null for a number outside 0 to 44.
QString documentSerializationKeyBydocumentType(documentType type);
// The kind of a stored key; 45 (dtUnknown) for a text that is no kind's key.
documentType documentTypeBydocumentSerializationKey(const QString& key);
