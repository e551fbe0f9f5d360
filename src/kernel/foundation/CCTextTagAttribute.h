#pragma once

#include <QString>
#include <QVariant>

// The value of the text attribute "FTTextTag": the data field a run of text
// shows (a textTagAttribute number: 1 "FN" file name … 25 "TD" total
// duration, 27 and above custom columns).
class CCTextTagAttribute {
public:
    CCTextTagAttribute() = default;
    explicit CCTextTagAttribute(int tag);

    static CCTextTagAttribute textTagAttribute(int tag);
    // The tag of the key's integer value (of a number, or of the leading
    // decimal integer of a string; 0 for anything else).
    static CCTextTagAttribute textTagAttributeWithKey(const QVariant& key);

    int tag() const;
    void setTag(int tag);

    bool isEqualTo(const CCTextTagAttribute& other) const;
    // The tag as "%i".
    QString description() const;

    bool operator==(const CCTextTagAttribute& other) const;
    bool operator!=(const CCTextTagAttribute& other) const;

private:
    int _tag = 0;
};
