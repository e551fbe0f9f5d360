#pragma once

#include "kernel/foundation/CDDString.h"

#include <QDateTime>

// The value the design element hands to a smart field: a page number and
// page count, or a date, with the document's author and title.
class CDDVariant {
public:
    enum Kind : int { None = 0, Integers = 1, Date = 3 };

    // Kind 0, integers 0, the current date, placeholder flag off, no strings.
    CDDVariant();
    // Kind 1 with the first integer n and no date.
    explicit CDDVariant(int n);
    // Kind 3 with the given date.
    explicit CDDVariant(const QDateTime& date);

    int getKind() const;
    int getIntValue1() const;
    int getIntValue2() const;
    int getIntValue3() const;
    const QDateTime& getDate() const;
    bool isPlaceholder() const;
    const CDDString& getStringValue1() const;
    const CDDString& getStringValue2() const;

    // Kind 1 with page number and page count (and the third integer).
    void SetIntValues(int a, int b);
    void SetIntValues(int a, int b, int c);
    void SetStringValue1(const CDDString& author);
    void SetStringValue2(const CDDString& title);
    void setPlaceholder(bool flag);

private:
    int mnKind = None;
    int mnValue1 = 0;
    int mnValue2 = 0;
    int mnValue3 = 0;
    QDateTime mDate;
    bool mbPlaceholder = false;
    CDDString mAuthor;
    CDDString mTitle;
};
