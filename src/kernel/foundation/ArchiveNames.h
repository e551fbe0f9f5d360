#pragma once

#include "kernel/foundation/KernelTypes.h"

#include <QString>

#include <array>

// The names under which the archive stores numbers: component class
// numbers (index = class number) and design-element kinds.

constexpr int classStringKeyCount = 27;
extern const std::array<const char*, classStringKeyCount> classStringKeys;

// The stored key of a kind; null for a number outside 0 to 44.
QString documentSerializationKeyBydocumentType(documentType type);
// The kind of a stored key; 45 (dtUnknown) for a text that is no kind's key.
documentType documentTypeBydocumentSerializationKey(const QString& key);
