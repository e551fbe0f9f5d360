#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class CDDText;

// The kernel's string: an immutable QString with value semantics (every
// change replaces the whole string). A new string is never null; only
// setData() can store a null string.
//
// The static helpers build the labels of mail-merge fields, change case,
// add or strip separators, look up country codes and letter master pages.
// Those named create... hand back a new string owned by the caller; those
// named init... or get... answer a value.
class CDDString {
public:
    CDDString();
    // A null string is stored as "".
    explicit CDDString(const QString& string);
    CDDString(const CDDString& other);
    // Takes a copy of the text's plain string. Declared here, defined with
    // the text engine (src/kernel/text), which owns CDDText.
    explicit CDDString(const CDDText& text);
    ~CDDString();

    CDDString& operator=(const CDDString& other);
    // Stores a copy of the text's plain string; defined with the text engine.
    CDDString& operator=(const CDDText& text);

    bool isEmpty() const;
    bool operator==(const CDDString& other) const;
    bool operator!=(const CDDString& other) const;
    bool isEqualToData(const QString& string) const;

    const QString& getData() const;
    // Stores the string as given; a null string stays null here.
    void setData(const QString& string);

    // The UTF-8 bytes of the string, owned by this object: valid until the
    // string changes or the object goes away. Never null.
    const char* UTF8String() const;

    void appendString(const CDDString& other);

    // Mail-merge field labels.
    static CDDString initStringWithCounterFieldParameters(int start, int step);
    static CDDString initStringWithFileFieldParameters(const CDDString& path, int column);
    // Stores the placeholder of an empty postal barcode. For now the plain
    // localized text; the styled form (user font at 7 points, grey 0.48)
    // comes with the text engine's attributed string.
    static bool initStringWithBarcodeLabel(CDDString& out);
    static std::unique_ptr<CDDString> createDefTextLabel();

    // Case.
    static std::unique_ptr<CDDString> createStringWithUppercase(const CDDString& string);
    static std::unique_ptr<CDDString> createStringWithCapitalize(const CDDString& string, bool upperSingle);

    // Separators between merged fields.
    static std::unique_ptr<CDDString> createStringByAppendingString(const CDDString& suffix, const CDDString& reference,
        const CDDString& base, bool check, bool strict);
    static std::unique_ptr<CDDString> createStringByRemovingString(const CDDString& suffix, const CDDString& reference,
        const CDDString& base, bool check, bool strict);

    // Letters for a number: base 26 with A as the zero digit (0 → A,
    // 26 → BA). A negative number counts as 0.
    static CDDString getAlphasFromInt(int n, bool upper);
    static CDDString getNameForMasterPage(int index);

    // The code of the country one of whose names equals the string or one
    // of its words; "" when none.
    static CDDString getCountryCodeFromString(const CDDString& string);

private:
    QString mString;
    mutable QByteArray mUTF8;
    mutable bool mUTF8Valid = false;
};
