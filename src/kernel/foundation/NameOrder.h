#pragma once

#include <QString>

// Address and name parts joined in the order of the user's language. A null
// string is an absent part.

// Japanese: p4 p3 p2 p1; German: p3 p1 p2 p4; otherwise p1 p2 p3 p4; absent
// parts skipped, one space between parts, spaces and tabs trimmed.
QString composeAddressConsideringCountry(const QString& p1, const QString& p2, const QString& p3, const QString& p4);

// Japanese: last, a space and first; otherwise first, a space and last. An
// absent part is skipped, but the space before the second part stays when
// the first is absent; not trimmed.
QString composeNameConsideringCountry(const QString& first, const QString& last);
