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

    // Kind 1: the page number in decimal; kind 3: the date written with
    // "%c" in the user's LC_TIME; otherwise empty.
    CDDString GetStringValue() const;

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

// The text of a value through a format. An empty format gives the value's
// GetStringValue. Otherwise each "#" and the character after it are
// replaced: "u"/"U" the author ("Author" when none), "t"/"T" the title
// ("Title"), "d"/"D" the date's standard description, "p"/"P" the page
// number, "A"/"a" the page number in capital / small letters (A for page
// 1), "c"/"C" the page count; any other character, and a "#" ending the
// format, is removed. With the placeholder flag each code gives its
// placeholder ("<AUTHOR>", "<TITLE>", "<DATETIME>", "<P>", "<CAPITAL>",
// "<SMALL>", "<C>"). Inserted text is not searched again. A format without
// codes is a calendar format of the value's date; a value without a date
// shows it as written.
CDDString FormatValue(const CDDVariant& value, const CDDString& format);
