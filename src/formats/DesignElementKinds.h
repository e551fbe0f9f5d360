#pragma once

#include <QString>

// The design-element kinds (documentType numbers) by their XML keywords and
// display names.

// The kind of an XML keyword (exact, case-sensitive); 3 (a disc label) for
// an empty string or a string that is no keyword.
int documentTypeById(const QString& keyword);

// The XML keyword of a kind; empty for a kind without one (1, 2, 41 and
// above 40).
QString designElementKeyword(int type);

// The kind of a keyword, or -1 when the string is no keyword.
int designElementTypeForKeyword(const QString& keyword);

// The English user and menu names of a kind; empty for a kind without one.
const char* designElementEnglishUserName(int type);
const char* designElementEnglishMenuName(int type);
