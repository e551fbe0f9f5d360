// The value a set of values stands for.
#include "canvas/ComposedValue.h"

#include <cmath>

// Drops repeated values and returns the one left, or an invalid QVariant: {2, 2} gives 2, while
// {2, 3} and an empty list give none.
QVariant composedValue(const QVariantList& values)
{
    QVariantList members;
    for (const QVariant& value : values)
        if (!members.contains(value))
            members << value;
    if (members.size() != 1)
        return {};
    const QVariant& member = members.front();
    if (member.typeId() == QMetaType::Double || member.typeId() == QMetaType::Float) {
        if (std::isnan(member.toDouble()))
            return {};
    }
    return member;
}
