/*
 * Stateless helpers that parse numbers, encode text, make names, box values, hash integers and map
 * alignments. The two number readers scan by hand over at most 255 characters and stop at the
 * first character that does not fit, so trailing text is ignored. uniqueName() relies on this to
 * read the number that follows a base name.
 */
#include "kernel/foundation/StringHelpers.h"

#include <QByteArray>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Strings are read the way a short Pascal string holds them.
constexpr qsizetype kPascalLength = 255;

// The range runs from tab to carriage return, so line feed, vertical tab and form feed count as
// well. A no-break space does not.
bool isAsciiSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= '\t' && c.unicode() <= '\r');
}

// Digits of other scripts are refused, since the callers work out the value by subtracting '0'.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

int GetIntFromCFString(const QString& s)
{
    const QString text = s.left(kPascalLength);
    qsizetype i = 0;
    while (i < text.size() && isAsciiSpace(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    // The limit is checked after each digit, so the wider type never overflows. "-2147483648" goes
    // over INT_MAX at its last digit and returns INT_MIN, which is exactly its value. "-12abc"
    // gives -12, and "- 5" gives 0 because no digit follows the sign.
    long long value = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

float GetFloatFromCFString(const QString& s)
{
    const QString text = s.left(kPascalLength);
    qsizetype i = 0;
    while (i < text.size() && isAsciiSpace(text.at(i)))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "." and "-" give 0.
    qsizetype digits = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i)
        ++digits;
    if (i < text.size() && text.at(i) == QLatin1Char('.'))
        for (++i; i < text.size() && isAsciiDigit(text.at(i)); ++i)
            ++digits;
    if (digits == 0)
        return 0.0f;
    // The exponent is taken in only when it has a digit: "1.5e3x" is read as 1500, while "2e" and
    // "2e+" are read as 2.
    qsizetype end = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < text.size() && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            ++j;
        if (j < text.size() && isAsciiDigit(text.at(j))) {
            while (j < text.size() && isAsciiDigit(text.at(j)))
                ++j;
            end = j;
        }
    }
    bool ok = false;
    // Only the scanned part is converted, and QByteArray does so in the C locale, so the point is
    // the decimal sign whatever the user's locale is.
    const double value = text.mid(start, end - start).toLatin1().toDouble(&ok);
    if (!ok)
        return 0.0f;
    // Beyond the float range the number is infinite, not undefined.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return float(value);
}

QString CreateNSStringFromCFString(const QString& s)
{
    return s.isEmpty() ? QString(QLatin1String("")) : QString(s);
}

// Letters and digits are encoded too: "A" becomes %41 and "é" becomes %c3%a9.
QString urlEncode(const QString& s)
{
    static const char digits[] = "0123456789abcdef";
    QString result;
    const QByteArray bytes = s.toUtf8();
    result.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        // char may be signed; without the cast a byte above 0x7F would give a negative index into
        // the digits.
        const auto b = static_cast<unsigned char>(byte);
        result += QLatin1Char('%');
        result += QLatin1Char(digits[b >> 4]);
        result += QLatin1Char(digits[b & 0xF]);
    }
    return result;
}

QString uniqueName(const QString& base, const QStringList* names)
{
    if (!names)
        return {};
    // -1 means that no entry counted, which differs from 0 for an entry equal to the base. The
    // wide type leaves room for the + 1 below when a number was limited to INT_MAX.
    long long maximum = -1;
    for (const QString& name : *names) {
        if (!name.startsWith(base))
            continue;
        // With base "Table", the entry "Table 3" leads to "Table 4". An entry such as "Tablet"
        // also begins with the base; its rest has no number and counts 0, so alone it leads to
        // "Table 1".
        const long long count = name == base ? 0 : GetIntFromCFString(name.mid(base.size()));
        maximum = std::max(maximum, count);
    }
    if (maximum < 0)
        return base;
    return base + QStringLiteral(" %1").arg(maximum + 1);
}

// The overloads name the stored type explicitly. The width of unsigned long depends on the
// platform, so it is widened to 64 bits.
QVariant num(unsigned long value)
{
    return QVariant::fromValue<qulonglong>(value);
}

QVariant num(unsigned int value)
{
    return QVariant::fromValue<uint>(value);
}

QVariant num(int value)
{
    return QVariant::fromValue<int>(value);
}

QVariant num(long long value)
{
    return QVariant::fromValue<qlonglong>(value);
}

QVariant num(double value)
{
    return QVariant::fromValue<double>(value);
}

QVariant num(bool value)
{
    return QVariant::fromValue<bool>(value);
}

int inthash(int k)
{
    // Unsigned arithmetic wraps as the 32-bit hash expects; the right
    // shifts are done on the signed value so that they keep the sign.
    auto sar = [](quint32 v, int n) { return quint32(qint32(v) >> n); };
    // The steps depend on their order, and changing a shift changes the hash of existing keys. For
    // 0 each addition gives all ones and the next signed shift and XOR bring it back to 0, so the
    // hash of 0 is 0.
    quint32 h = quint32(k);
    h += ~(h << 15);
    h ^= sar(h, 10);
    h *= 9u;
    h ^= sar(h, 6);
    h += ~(h << 11);
    h ^= sar(h, 16);
    return qint32(h);
}

Qt::Alignment getNSTextAlignment(int alignment)
{
    // AlignAbsolute stops Qt from swapping left and right in right-to-left layouts. Values outside
    // the enumeration are treated as natural.
    switch (alignment) {
    case taLeft:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case taCenter:
        return Qt::AlignHCenter;
    case taRight:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case taJustified:
        return Qt::AlignJustify;
    case taNatural:
    default:
        return Qt::AlignLeading;
    }
}

textAlignment getTextAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped first. If several horizontal flags are set, centre wins over
    // justified, and justified over right.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return taCenter;
    if (horizontal & Qt::AlignJustify)
        return taJustified;
    if (horizontal & Qt::AlignRight)
        return taRight;
    return taLeft;
}
