#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>

// Reads a free-form block of address text (one item per line) into the
// parts of a postal address, and builds the fixed-width address key of a
// street line. It recognises the postal codes of the USA, the United
// Kingdom, Germany and Canada, takes the line order of the country found,
// sorts the lines into kinds and splits each into its fields. Nothing is
// stored.
class AddressRecognizer {
public:
    using Dictionary = QMap<QString, QString>;

    // The result keys, each present in every answer ("" when not found).
    static const QStringList& resultKeys();

    // The parts of the address in the text.
    static Dictionary parseServiceText(const QString& text);

    // Writes the address key of a street line into the buffer as UTF-8,
    // never more than `capacity` bytes with the terminating zero, cut at a
    // character boundary, and answers the buffer; a null buffer or a
    // capacity of 0 is answered untouched. The key is the number in
    // decimal, ",", the text, then for a street of more than one word:
    // "RR n" gives ",    ,R" and n right-aligned in 4; "PO BOX n" the same
    // with "B"; a first word starting with 1 to 9 gives "," its last 3
    // characters right-aligned and "0", ",", and the last word's last 5
    // right-aligned when it starts with 1 to 9, else 5 spaces.
    static char* recognizeAddressInfo(
        char* out, std::size_t capacity, unsigned int number, const char* text, const char* street);

    // The last `width` characters of the text, right-aligned in a field of
    // `width` padded on the left with spaces.
    static QString rightShift(const QString& text, unsigned int width);

private:
    struct ZipFind;
    struct LineIndex;
    static ZipFind countryWithZip(const QString& line, const QString& countryCode);
    static LineIndex getAddressLinesIndex(
        const QString& country, const QList<int>& digitLines, int lineCount, int code, bool flagged);
    static void fillPersonDictionaryWithLines(const QStringList& lines, const LineIndex& index,
        const QString& country, int zipLine, int code, Dictionary& result);
    static void parseNameLine(const QString& line, Dictionary& result);
    static void parseCompanyLine(const QString& line, Dictionary& result);
    static void parseZipLine(const QString& line, int code, const QString& country, Dictionary& result);
    static void parseStreetZipLine(const QString& line, int code, const QString& country, Dictionary& result);
};
