#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The expansion of data formats over an import record list. A data format
// is a format string in which "#" and a two-character code stand for one
// field of a record ("#SN" the title, "#00" custom column 0, "#GP" the
// grouping prefix, "#AF" all custom columns), with a delimiter written
// between records. A record list is a list of records (maps from record
// keys to values); a list led by a names array (a string list, the column
// names of a delimited-text import) names the custom columns.
//
// Everything here is a class operation without state of its own but the
// process-wide custom field list, which also supplies the labels and keys
// of the custom column tags (27 + i) to the environment.
class DataFormatExpansion {
public:
    // The whole list expanded into one text whose inserted values, with the
    // punctuation that touches them, carry "FTTextTag" with their field's
    // tag and no other attribute. A nil (invalid) or empty list gives an
    // empty text. A list led by a names array first replaces the custom
    // field list; its records then start at index 1.
    static AttributedString formatList(const QVariantList& list, const QString& format, const QString& delimiter);

    // Whether the format shows any field for the list: the sample record
    // (the second element, or the only one) must hold a value for at least
    // one specifier. NO for an empty list, a nil format or a list whose
    // only element is a names array; "#GP" and unknown codes never count.
    static bool isFormatAvailable(const QVariantList& list, const QString& format);

    // For "#GP": the first record of every distinct value of each tag's key
    // in turn (values compared as exact strings, a missing one as the empty
    // text); a leading names array is skipped and not copied.
    static QVariantList groupValuesWithTextTagList(const QList<int>& tags, const QVariantList& list);

    // The record's entry for the key; an invalid value when the record is
    // no map or has no such entry.
    static QVariant valueFromData(const QVariant& record, const QString& key);

    // The custom field list (column names); `setCustomFields` replaces it
    // and makes it the environment's list for labels of tags 27 and up.
    static QStringList customFields();
    static void setCustomFields(const QStringList& fields);

    // The "attributeValue" of the first entry of `entries` (maps holding
    // "attributeKey" and "attributeValue") whose "attributeKey" reads as
    // the tag; invalid when none does.
    static QVariant valueFromData(const QVariantList& entries, int tag);
    // The index of the first entry (a map keyed by tag numbers) whose value
    // for the tag equals the string; -1 when none does.
    static int findValue(const QString& value, int tag, const QVariantList& entries);

    // True for a names array: the element that leads a delimited-text list.
    static bool isNamesArray(const QVariant& element);
    // The names of a names array.
    static QStringList namesOf(const QVariant& element);
};
