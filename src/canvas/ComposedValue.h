#pragma once

// The one value a set of values stands for in a control: the member of a
// set of exactly one (nil, an invalid QVariant, for a number that is NaN);
// nil for an empty set or one of several members. Equal values count once.

#include <QVariant>
#include <QVariantList>

QVariant composedValue(const QVariantList& values);
