// Clock texts of playing times and the size text of byte counts.
#include "import/ImportTimeTexts.h"

#include "kernel/foundation/StringHelpers.h"
#include "platform/Localization.h"

#include <QStringList>

namespace {

// Splits playing times into days, hours, minutes and seconds joined by colons, reads such text
// back into seconds, and writes byte counts in binary units. Both time writers share one formatter
// and differ only in the unit they divide by. The reader tells what the leading part means from
// the number of parts.
constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kMillisecondsPerSecond = 1000;

// The largest unit that is not zero decides the form, and only the seconds are padded: 3725
// seconds arrive as 0, 1, 2 and 5 and give "1:2:05".
QString clockText(qint64 days, qint64 hours, qint64 minutes, qint64 seconds)
{
    if (days)
        return QString::asprintf("%lld:%lld:%lld:%02lld", days, hours, minutes, seconds);
    if (hours)
        return QString::asprintf("%lld:%lld:%02lld", hours, minutes, seconds);
    if (minutes)
        return QString::asprintf("%lld:%02lld", minutes, seconds);
    return QString::asprintf("0:%02lld", seconds);
}

struct SizeUnit {
    qint64 bytes;
    const char* name;
};

// Largest first.
const SizeUnit kUnits[] = { { qint64(1) << 30, "Gb" }, { qint64(1) << 20, "Mb" }, { qint64(1) << 10, "Kb" } };

} // namespace

QString getSecondsString(qint64 seconds)
{
    if (seconds == 0)
        return QLatin1String("");
    const qint64 days = seconds / kSecondsPerDay;
    qint64 rest = seconds % kSecondsPerDay;
    const qint64 hours = rest / kSecondsPerHour;
    rest %= kSecondsPerHour;
    return clockText(days, hours, rest / kSecondsPerMinute, rest % kSecondsPerMinute);
}

QString getSecondsStringMicroseconds(qint64 milliseconds)
{
    if (milliseconds == 0)
        return QLatin1String("");
    // Each remainder is taken by the next larger unit before the division: 3725999 gives 0, 1, 2
    // and 5. A time of 1 to 999 gives "0:00", not the empty text.
    return clockText(milliseconds / (kSecondsPerDay * kMillisecondsPerSecond),
        milliseconds % (kSecondsPerDay * kMillisecondsPerSecond) / (kSecondsPerHour * kMillisecondsPerSecond),
        milliseconds % (kSecondsPerHour * kMillisecondsPerSecond) / (kSecondsPerMinute * kMillisecondsPerSecond),
        milliseconds % (kSecondsPerMinute * kMillisecondsPerSecond) / kMillisecondsPerSecond);
}

int getSecondsFromString(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(QLatin1Char(':'));
    qsizetype next = 0;
    // Summed in 64 bits, since 30000 days already make 2592000000 seconds, more than an int holds;
    // the total is clamped to the int range on return.
    qint64 total = 0;
    if (parts.size() >= 4)
        total += qint64(GetIntFromCFString(parts.at(next++))) * kSecondsPerDay;
    if (parts.size() >= 3)
        total += qint64(GetIntFromCFString(parts.at(next++))) * kSecondsPerHour;
    if (parts.size() >= 2)
        total += qint64(GetIntFromCFString(parts.at(next++))) * kSecondsPerMinute;
    total += GetIntFromCFString(parts.at(next));
    return int(qBound(qint64(std::numeric_limits<int>::min()), total, qint64(std::numeric_limits<int>::max())));
}

QString getSizeString(qint64 bytes, const char* zeroText)
{
    if (bytes == 0)
        return zeroText ? QString::fromLatin1(zeroText) : Localization::text("Zero b");
    for (const SizeUnit& unit : kUnits) {
        if (bytes >= unit.bytes) {
            // Whole units and remainder are scaled apart, so a huge count is not itself multiplied
            // by 10. The decimal is cut, not rounded: 1536 gives 15 and "1,5", 1048575 gives 10239
            // and "1023,9".
            const qint64 tenths = bytes / unit.bytes * 10 + bytes % unit.bytes * 10 / unit.bytes;
            return QString::asprintf("%lld,%lld ", tenths / 10, tenths % 10) + Localization::text(unit.name);
        }
    }
    return QString::asprintf("%lld ", bytes) + Localization::text("b");
}
