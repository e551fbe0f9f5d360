/*
 * Joins address or name parts with spaces in an order picked from the preferred localization,
 * which is asked for anew on each call. Absence is tested by isNull, not by emptiness.
 */
#include "kernel/foundation/NameOrder.h"

#include "kernel/foundation/CAEnvironment.h"

#include <QStringList>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString blankTrimmed(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && isBlank(s.at(first)))
        ++first;
    while (last > first && isBlank(s.at(last - 1)))
        --last;
    return s.mid(first, last - first);
}

} // namespace

QString composeAddressConsideringCountry(const QString& p1, const QString& p2, const QString& p3, const QString& p4)
{
    const QString language = CAEnvironment::preferredLocalization();
    QStringList order;
    if (language == QLatin1String("Japanese"))
        order = {p4, p3, p2, p1};
    else if (language == QLatin1String("German"))
        order = {p3, p1, p2, p4};
    else
        order = {p1, p2, p3, p4};
    QStringList present;
    // An empty but non-null part stays in the list, so "A", "", "B" gives two spaces between A and
    // B.
    for (const QString& part : order)
        if (!part.isNull())
            present << part;
    return blankTrimmed(present.join(QLatin1Char(' ')));
}

QString composeNameConsideringCountry(const QString& first, const QString& last)
{
    const bool japanese = CAEnvironment::preferredLocalization() == QLatin1String("Japanese");
    const QString& one = japanese ? last : first;
    const QString& two = japanese ? first : last;
    // A null first part becomes an empty non-null string, so the result is non-null even when both
    // parts are absent.
    QString result = one.isNull() ? QString(QLatin1String("")) : one;
    if (!two.isNull())
        result += QLatin1Char(' ') + two;
    return result;
}
