#include "kernel/text/CDDVariant.h"

CDDVariant::CDDVariant()
    : mDate(QDateTime::currentDateTime())
{
}

CDDVariant::CDDVariant(int n)
    : mnKind(Integers)
    , mnValue1(n)
{
}

CDDVariant::CDDVariant(const QDateTime& date)
    : mnKind(Date)
    , mDate(date)
{
}

int CDDVariant::getKind() const
{
    return mnKind;
}

int CDDVariant::getIntValue1() const
{
    return mnValue1;
}

int CDDVariant::getIntValue2() const
{
    return mnValue2;
}

int CDDVariant::getIntValue3() const
{
    return mnValue3;
}

const QDateTime& CDDVariant::getDate() const
{
    return mDate;
}

bool CDDVariant::isPlaceholder() const
{
    return mbPlaceholder;
}

const CDDString& CDDVariant::getStringValue1() const
{
    return mAuthor;
}

const CDDString& CDDVariant::getStringValue2() const
{
    return mTitle;
}

void CDDVariant::SetIntValues(int a, int b)
{
    mnKind = Integers;
    mnValue1 = a;
    mnValue2 = b;
}

void CDDVariant::SetIntValues(int a, int b, int c)
{
    SetIntValues(a, b);
    mnValue3 = c;
}

void CDDVariant::SetStringValue1(const CDDString& author)
{
    mAuthor = author;
}

void CDDVariant::SetStringValue2(const CDDString& title)
{
    mTitle = title;
}

void CDDVariant::setPlaceholder(bool flag)
{
    mbPlaceholder = flag;
}
