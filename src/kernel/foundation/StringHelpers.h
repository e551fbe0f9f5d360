#pragma once

#include "kernel/foundation/KernelTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Shared helpers on strings and numbers.

// The decimal integer at the start of the text (leading whitespace and a
// sign allowed); 0 when there is none. Only the first 255 characters are
// read, as from a short resource string; out-of-range values are limited to
// the int range.
int GetIntFromCFString(const QString& s);
// The same for a decimal real number (digits, a point, an exponent).
float GetFloatFromCFString(const QString& s);
// A copy of the string (empty, never null, for an empty one).
QString CreateNSStringFromCFString(const QString& s);

// Every byte of the text's UTF-8 form as "%" and two lower-case hex digits.
QString urlEncode(const QString& s);

// A name not yet in the list: the base itself when no entry begins with it,
// else the base, a space and one more than the largest number following the
// base in the entries (an entry equal to the base counts 0). Null without a
// list.
QString uniqueName(const QString& base, const QStringList* names);

// The first of the seven that is not null; g when all others are.
template <class T>
T* logOr(T* a, T* b, T* c, T* d, T* e, T* f, T* g)
{
    for (T* p : {a, b, c, d, e, f})
        if (p)
            return p;
    return g;
}

// A number object for a value.
QVariant num(unsigned long value);
QVariant num(unsigned int value);
QVariant num(int value);
QVariant num(long long value);
QVariant num(double value);
QVariant num(bool value);

// A 32-bit integer hash (shifts to the right keep the sign).
int inthash(int k);

// Kernel text alignment to Qt's and back. Qt's plain AlignLeft follows the
// writing direction (natural); the absolute forms stand for left and right.
Qt::Alignment getNSTextAlignment(int alignment);
textAlignment getTextAlignment(Qt::Alignment alignment);
