/*
 * Scans format strings for "#" specifiers and computes postal barcode widths from the characters
 * that can be encoded. One scan matches a given tag against a local table, the other asks
 * CAEnvironment for each tag.
 */
#include "kernel/foundation/DataFormatHelpers.h"

#include "kernel/foundation/CAEnvironment.h"

namespace {

const std::pair<const char*, int> kRecognised[] = {
    {"FN", 1}, {"FX", 2}, {"FS", 3}, {"PN", 6}, {"PF", 7}, {"PS", 8}, {"PR", 9}, {"SN", 12},
    {"SA", 13}, {"SL", 14}, {"SC", 15}, {"SY", 16}, {"SG", 17}, {"SD", 18}, {"TD", 25},
};

bool specifierMatches(const QString& specifier, int tag)
{
    // A tag number that is not in the table gives false for every specifier.
    for (const auto& [name, value] : kRecognised)
        if (value == tag && specifier.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

bool isFormatContainTextTag(const QString& format, int tag)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype hash = format.indexOf(QLatin1Char('#'), from);
        if (hash < 0 || hash + 2 >= format.size())
            return false;
        if (specifierMatches(format.mid(hash + 1, 2), tag))
            return true;
        // The scan goes on at the second character after the "#", which may itself be a "#": in
        // "#A#FN" the specifier "A#" fails, then "FN" is found at index 2.
        from = hash + 2;
    }
}

QList<int> textTagArrayFromFormat(const QString& format)
{
    QList<int> tags;
    QString rest = format;
    for (;;) {
        const qsizetype hash = rest.indexOf(QLatin1Char('#'));
        if (hash < 0 || hash + 2 >= rest.size())
            return tags;
        const int tag = CAEnvironment::textTagAttributeFromFormatSpecifier(rest.mid(hash + 1, 2));
        if (tag != 0)
            tags << tag;
        rest.remove(hash, 2);
    }
}

int calcBarcodeWidth(const QString& zip)
{
    int digits = 0;
    for (const QChar c : zip)
        if (isAsciiDigit(c))
            ++digits;
    // Characters other than digits do not count: "12345-6789" has 9 digits, so 5 * 9 + 7 = 52.
    return digits == 0 ? 0 : 5 * digits + 7;
}

int calc_RM4SCC_BarcodeWidth(const QString& code)
{
    int characters = 0;
    for (const QChar c : code)
        if (isAsciiDigit(c) || (c.unicode() >= 'A' && c.unicode() <= 'Z'))
            ++characters;
    // Lower-case letters are not counted, so the case of the input matters: "AB1 2CD" gives 4 * 6
    // + 6 = 30, "ab1 2cd" only 14.
    return characters == 0 ? 0 : 4 * characters + 6;
}
