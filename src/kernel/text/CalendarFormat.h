#pragma once

#include <QDateTime>
#include <QString>

// Dates written with the C library's calendar formats ("%x", "%c", ...) in
// the user's LC_TIME, and the formats that locale names.
class CalendarFormat {
public:
    // The date, in local time, written with the format through strftime;
    // empty for an empty format or an invalid date. A result longer than
    // the largest buffer tried is given as empty.
    static QString format(const QDateTime& date, const QString& format);

    // The locale's formats (nl_langinfo): the date (D_FMT), the date and
    // time (D_T_FMT) and the time (T_FMT). LC_TIME=C: "%m/%d/%y",
    // "%a %b %e %H:%M:%S %Y", "%H:%M:%S".
    static QString dateFormat();
    static QString dateTimeFormat();
    static QString timeFormat();

    // The date's standard description: "%Y-%m-%d %H:%M:%S %z".
    static QString standardDescription(const QDateTime& date);
};
