/*
 * Keeps the marker kind of a list and builds the marker text of an item from its zero-based
 * number.
 */
#include "kernel/foundation/CCTextList.h"

#include <algorithm>

CCTextList::CCTextList(int listType)
    : _listType(listType)
{
}

int CCTextList::listType() const
{
    return _listType;
}

void CCTextList::setListType(int listType)
{
    _listType = listType;
}

QString CCTextList::bulletMarkerForLineNumber(int n) const
{
    const int number = n < 0 ? 0 : n;
    switch (_listType) {
    case 1:
        // Widened before adding 1, so that the largest int does not overflow.
        return QString::asprintf("\t%lld.\t", qint64(number) + 1);
    case 2: {
        // Letters count with the 25 letters A to Y.
        const auto letter = [](int value) { return QChar(char16_t(u'A' + value % 25)); };
        // Item 24 gives "Y", 25 "AA", 624 "XY" and 625 "AAA". The first letter is added to 64, one
        // below "A", because its quotient starts at 1.
        QString letters;
        if (number < 25)
            letters = letter(number);
        else if (number < 625)
            letters = QString(QChar(char16_t(64 + number / 25))) + letter(number);
        else
            letters = QString(QChar(char16_t(64 + std::min(number / 625, 0xFFFF - 64)))) + letter(number / 25)
                + letter(number);
        return QStringLiteral("\t") + letters + QStringLiteral(".\t");
    }
    case 3:
        return QStringLiteral("\t\u2022\t");
    case 4:
        return QStringLiteral("\t-\t");
    default:
        return QString();
    }
}
