/*
 * Splits a line in one pass, with a flag that tells whether the current character lies inside
 * double quotes.
 */
#include "kernel/foundation/DelimitedText.h"

QStringList DivideString(const QString& line, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return {line};
    // The added delimiter closes the last field, so the loop needs no special case: a,"b,c" yields
    // a and b,c.
    const QString text = line + delimiter;
    const QChar separator = delimiter.at(0);
    const QChar quote = QLatin1Char('"');
    QStringList fields;
    bool inQuotes = false;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == quote) {
            inQuotes = !inQuotes;
            if (inQuotes)
                continue;
        } else if (inQuotes) {
            continue;
        }
        if (c != separator)
            continue;
        // last is the previous separator's index, -1 at first, so two adjacent separators give an
        // empty field.
        QString field = text.mid(last + 1, i - last - 1);
        if (field.size() > 2 && field.startsWith(quote) && field.endsWith(quote))
            field = field.mid(1, field.size() - 2);
        fields << field;
        last = i;
    }
    // A quote left open swallowed the closing separator: the rest of the
    // line is still the last field.
    if (inQuotes)
        fields << line.mid(last + 1);
    return fields;
}
