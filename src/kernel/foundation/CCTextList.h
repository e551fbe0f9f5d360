#pragma once

#include <QString>

// The value of the text attribute "FTTextList": the list a paragraph
// belongs to. Paragraphs belong to the same list when their marker runs
// carry the same object, so texts hold it by shared pointer and compare the
// pointers, not the list types.
class CCTextList {
public:
    CCTextList() = default;
    explicit CCTextList(int listType);

    // The marker kind of every paragraph of the list (a listType: 0 none,
    // 1 numbers, 2 letters, 3 bullet, 4 dash).
    int listType() const;
    void setListType(int listType);

    // The marker string of the item with the zero-based number: "\t%i.\t"
    // for numbers, the letters "A" to "Y" (then two, then three letters) for
    // letters, a bullet or a dash between tabs; "" for any other type.
    QString bulletMarkerForLineNumber(int n) const;

private:
    int _listType = 0;
};
