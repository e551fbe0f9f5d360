/*
 * Wraps the tag number of a text run as a value that can be compared, printed and made from a
 * loosely typed key. Both comparison operators go through isEqualTo, so equality is decided in one
 * place.
 */
#include "kernel/foundation/CCTextTagAttribute.h"

#include <algorithm>
#include <climits>
#include <cmath>

CCTextTagAttribute::CCTextTagAttribute(int tag)
    : _tag(tag)
{
}

CCTextTagAttribute CCTextTagAttribute::textTagAttribute(int tag)
{
    return CCTextTagAttribute(tag);
}

CCTextTagAttribute CCTextTagAttribute::textTagAttributeWithKey(const QVariant& key)
{
    if (key.typeId() == QMetaType::QString) {
        // The leading decimal integer, as a string's intValue reads it.
        const QString text = key.toString().trimmed();
        // Finds the end of a sign and ASCII digits: "12abc" gives 12, while "abc" leaves an empty
        // text, which fails to convert and gives tag 0.
        qsizetype end = 0;
        if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
            ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
        bool ok = false;
        const qlonglong value = text.left(end).toLongLong(&ok);
        if (!ok)
            return CCTextTagAttribute(0);
        return CCTextTagAttribute(int(std::clamp<qlonglong>(value, INT_MIN, INT_MAX)));
    }
    bool ok = false;
    const double value = key.toDouble(&ok);
    // NaN and infinity have to be ruled out before the cast to int, which is undefined for them. A
    // fraction is cut off, so 3.9 gives 3.
    if (!ok || !std::isfinite(value))
        return CCTextTagAttribute(0);
    return CCTextTagAttribute(int(std::clamp<double>(value, INT_MIN, INT_MAX)));
}

int CCTextTagAttribute::tag() const
{
    return _tag;
}

void CCTextTagAttribute::setTag(int tag)
{
    _tag = tag;
}

bool CCTextTagAttribute::isEqualTo(const CCTextTagAttribute& other) const
{
    return _tag == other._tag;
}

QString CCTextTagAttribute::description() const
{
    return QString::asprintf("%i", _tag);
}

bool CCTextTagAttribute::operator==(const CCTextTagAttribute& other) const
{
    return isEqualTo(other);
}

bool CCTextTagAttribute::operator!=(const CCTextTagAttribute& other) const
{
    return !isEqualTo(other);
}
