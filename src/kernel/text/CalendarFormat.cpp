#include "kernel/text/CalendarFormat.h"

#include <langinfo.h>

#include <ctime>
#include <vector>

namespace {

// strftime answers 0 both for an empty result and for a buffer too small:
// the buffer grows up to this size.
constexpr size_t kLargestBuffer = 64 * 1024;

QString langInfo(nl_item item)
{
    const char* text = nl_langinfo(item);
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

QString CalendarFormat::format(const QDateTime& date, const QString& format)
{
    if (format.isEmpty() || !date.isValid())
        return {};
    const std::time_t seconds = std::time_t(date.toSecsSinceEpoch());
    std::tm local {};
    if (!localtime_r(&seconds, &local))
        return {};
    // A leading space tells an empty result from a full buffer.
    const QByteArray pattern = " " + format.toLocal8Bit();
    for (size_t size = 256; size <= kLargestBuffer; size *= 4) {
        std::vector<char> buffer(size);
        const size_t written = std::strftime(buffer.data(), buffer.size(), pattern.constData(), &local);
        if (written > 0)
            return QString::fromLocal8Bit(buffer.data() + 1, qsizetype(written) - 1);
    }
    return {};
}

QString CalendarFormat::dateFormat()
{
    return langInfo(D_FMT);
}

QString CalendarFormat::dateTimeFormat()
{
    return langInfo(D_T_FMT);
}

QString CalendarFormat::timeFormat()
{
    return langInfo(T_FMT);
}

QString CalendarFormat::standardDescription(const QDateTime& date)
{
    return format(date, QStringLiteral("%Y-%m-%d %H:%M:%S %z"));
}
