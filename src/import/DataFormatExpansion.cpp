// The expansion of data formats over import record lists, the grouping of
// records for "#GP", the availability test and the custom field list.
#include "import/DataFormatExpansion.h"

#include "kernel/foundation/CAEnvironment.h"

#include <QMutex>
#include <QMutexLocker>

#include <mutex>
#include <vector>

namespace {

constexpr QChar kSpecifierMark = u'#';
// A specifier is the mark and two characters.
constexpr qsizetype kSpecifierLength = 3;

// The custom field list and the lock around it (the canvas and the import
// runner may expand on other threads than the pane's).
struct CustomFieldList {
    QMutex lock;
    QStringList fields;
};

CustomFieldList& customFieldList()
{
    static CustomFieldList list;
    return list;
}

void installCustomFieldsProvider()
{
    static std::once_flag once;
    std::call_once(
        once, [] { CAEnvironment::setCustomFieldsProvider([] { return DataFormatExpansion::customFields(); }); });
}

bool isTagWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The working text of one record: its characters and, per character, the
// tag it shows (0 for plain text).
struct WorkingText {
    QString text;
    std::vector<int> tags;

    void replace(qsizetype at, qsizetype length, const QString& with, int tag)
    {
        text.replace(at, length, with);
        tags.erase(tags.begin() + at, tags.begin() + at + length);
        tags.insert(tags.begin() + at, size_t(with.size()), tag);
    }

    // The end of the stretch of characters of one tag that starts there.
    qsizetype runEnd(qsizetype start) const
    {
        qsizetype end = start + 1;
        while (end < text.size() && tags[size_t(end)] == tags[size_t(start)])
            ++end;
        return end;
    }

    // Extends each tagged run, left to right, first to the left and then to
    // the right over neighbouring untagged characters that are no white
    // space.
    void stretchTaggedRuns()
    {
        const qsizetype n = text.size();
        qsizetype start = 0;
        while (start < n) {
            const int tag = tags[size_t(start)];
            qsizetype end = runEnd(start);
            if (tag != 0) {
                for (qsizetype left = start - 1;
                     left >= 0 && tags[size_t(left)] == 0 && !isTagWhiteSpace(text.at(left)); --left)
                    tags[size_t(left)] = tag;
                while (end < n && tags[size_t(end)] == 0 && !isTagWhiteSpace(text.at(end)))
                    tags[size_t(end++)] = tag;
            }
            start = end;
        }
    }

    // Appends the other text.
    void append(const WorkingText& other)
    {
        text += other.text;
        tags.insert(tags.end(), other.tags.begin(), other.tags.end());
    }

    // Appends plain characters, which take the tag of the character before
    // them, as characters inserted after existing text take its attributes.
    void appendPlain(const QString& characters)
    {
        const int tag = tags.empty() ? 0 : tags.back();
        text += characters;
        tags.insert(tags.end(), size_t(characters.size()), tag);
    }

    // The attributed text, one run per stretch of equal tags. The runs are
    // joined pairwise, level by level, so that a text of many runs is built
    // in n log n steps instead of one append after another over a growing
    // text.
    AttributedString toAttributedString() const
    {
        std::vector<AttributedString> pieces;
        const qsizetype n = text.size();
        qsizetype start = 0;
        while (start < n) {
            const int tag = tags[size_t(start)];
            const qsizetype end = runEnd(start);
            AttributeSet attributes;
            if (tag != 0)
                attributes.textTag = CCTextTagAttribute(tag);
            pieces.emplace_back(text.mid(start, end - start), attributes);
            start = end;
        }
        if (pieces.empty())
            return AttributedString();
        while (pieces.size() > 1) {
            std::vector<AttributedString> joined;
            joined.reserve((pieces.size() + 1) / 2);
            for (size_t i = 0; i < pieces.size(); i += 2) {
                if (i + 1 < pieces.size())
                    pieces[i].append(pieces[i + 1]);
                joined.push_back(std::move(pieces[i]));
            }
            pieces = std::move(joined);
        }
        return std::move(pieces.front());
    }
};

// The state one expansion carries from record to record.
struct ExpansionState {
    int recordNumber = 1;
    bool groupingMode = false;
    bool grouped = false;
    bool groupingFormatSaved = false;
    QString groupingFormat;
    QList<int> groupingList;
};

QString valueText(const QVariant& value)
{
    return value.toString();
}

// "#AF": the record's values of the custom columns, each tagged with its
// column's tag, with an untagged tab between two values.
void insertAllFields(
    WorkingText& working, qsizetype at, const QVariantMap& record, const QStringList& fields, qsizetype* end)
{
    working.replace(at, kSpecifierLength, QString(), 0);
    qsizetype position = at;
    bool first = true;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const auto found = record.constFind(fields.at(i));
        if (found == record.constEnd() || !found->isValid())
            continue;
        if (!first)
            working.replace(position++, 0, QStringLiteral("\t"), 0);
        const QString value = valueText(*found);
        working.replace(position, 0, value, ttaFirstCustom + int(i));
        position += value.size();
        first = false;
    }
    *end = position;
}

// Expands the specifiers of one record into its working text; answers the
// tags met in grouping mode.
QList<int> expandRecord(
    WorkingText& working, const QVariantMap& record, ExpansionState& state, const QStringList& fields)
{
    QList<int> recordTags;
    qsizetype position = 0;
    for (;;) {
        const qsizetype hash = working.text.indexOf(kSpecifierMark, position);
        if (hash < 0 || position >= working.text.size())
            break;
        // Fewer than two characters after the mark: plain text, the end.
        if (hash + kSpecifierLength > working.text.size())
            break;
        const int tag = CAEnvironment::textTagAttributeFromFormatSpecifier(working.text.mid(hash + 1, 2));
        if (state.groupingMode) {
            if (tag != ttaNone)
                recordTags.append(tag);
            working.replace(hash, kSpecifierLength, QString(), 0);
            state.grouped = true;
            position = hash;
        } else if (tag == ttaGroupPlaceholder) {
            working.replace(hash, kSpecifierLength, QString(), 0);
            position = hash;
            state.groupingMode = true;
            if (!state.groupingFormatSaved) {
                state.groupingFormat = working.text;
                state.groupingFormatSaved = true;
            }
        } else if (tag == ttaAllFields) {
            insertAllFields(working, hash, record, fields, &position);
        } else if (tag != ttaNone) {
            QVariant value = record.value(CAEnvironment::keyForTextTagAttribute(tag));
            if (!value.isValid() && tag == ttaNumber)
                value = QString::number(state.recordNumber);
            if (value.isValid()) {
                const QString text = valueText(value);
                working.replace(hash, kSpecifierLength, text, tag);
                position = hash + text.size();
            } else {
                working.replace(hash, kSpecifierLength, QString(), 0);
                position = hash;
            }
        } else {
            // No field: the mark stays as written and the search goes on
            // after it.
            position = hash + 1;
        }
    }
    return recordTags;
}

// `regroup` false: the pass over the grouped records, which never groups
// again (a value holding "#GP" must not start a further pass).
AttributedString expand(const QVariantList& list, const QString& format, const QString& delimiter, bool regroup)
{
    WorkingText result;
    if (list.isEmpty())
        return AttributedString();
    qsizetype first = 0;
    if (DataFormatExpansion::isNamesArray(list.first())) {
        DataFormatExpansion::setCustomFields(DataFormatExpansion::namesOf(list.first()));
        first = 1;
    }
    const QStringList fields = DataFormatExpansion::customFields();
    ExpansionState state;
    for (qsizetype index = first; index < list.size(); ++index) {
        WorkingText working { format, std::vector<int>(size_t(format.size()), 0) };
        const QList<int> tags = expandRecord(working, list.at(index).toMap(), state, fields);
        if (index == first)
            state.groupingList = tags;
        ++state.recordNumber;
        working.stretchTaggedRuns();
        result.append(working);
        if (index + 1 < list.size() && !working.text.isEmpty())
            result.appendPlain(delimiter);
    }
    if (regroup && state.grouped && state.groupingFormatSaved && !state.groupingList.isEmpty())
        return expand(DataFormatExpansion::groupValuesWithTextTagList(state.groupingList, list), state.groupingFormat,
            delimiter, false);
    return result.toAttributedString();
}

bool recordHasValue(const QVariant& record, const QString& key)
{
    return DataFormatExpansion::valueFromData(record, key).isValid();
}

} // namespace

AttributedString DataFormatExpansion::formatList(
    const QVariantList& list, const QString& format, const QString& delimiter)
{
    return expand(list, format, delimiter, true);
}

bool DataFormatExpansion::isFormatAvailable(const QVariantList& list, const QString& format)
{
    if (list.isEmpty() || format.isNull())
        return false;
    const QVariant& sample = list.size() > 1 ? list.at(1) : list.first();
    if (isNamesArray(sample))
        return false;
    const QStringList names = isNamesArray(list.first()) ? namesOf(list.first()) : QStringList();
    qsizetype position = 0;
    for (;;) {
        const qsizetype hash = format.indexOf(kSpecifierMark, position);
        if (hash < 0 || hash + kSpecifierLength > format.size())
            return false;
        const int tag = CAEnvironment::textTagAttributeFromFormatSpecifier(format.mid(hash + 1, 2));
        if (tag == ttaAllFields) {
            for (const QString& name : names)
                if (recordHasValue(sample, name))
                    return true;
        } else if (tag != ttaNone && tag != ttaGroupPlaceholder) {
            if (recordHasValue(sample, CAEnvironment::keyForTextTagAttribute(tag)))
                return true;
        }
        position = tag == ttaNone ? hash + 1 : hash + kSpecifierLength;
    }
}

QVariantList DataFormatExpansion::groupValuesWithTextTagList(const QList<int>& tags, const QVariantList& list)
{
    QVariantList output;
    const qsizetype first = !list.isEmpty() && isNamesArray(list.first()) ? 1 : 0;
    for (int tag : tags) {
        const QString key = CAEnvironment::keyForTextTagAttribute(tag);
        QSet<QString> seen;
        for (const QVariant& record : std::as_const(output))
            seen.insert(valueFromData(record, key).toString());
        for (qsizetype i = first; i < list.size(); ++i) {
            const QString value = valueFromData(list.at(i), key).toString();
            if (seen.contains(value))
                continue;
            seen.insert(value);
            output.append(list.at(i));
        }
    }
    return output;
}

QVariant DataFormatExpansion::valueFromData(const QVariant& record, const QString& key)
{
    if (record.typeId() != QMetaType::QVariantMap)
        return QVariant();
    return record.toMap().value(key);
}

QStringList DataFormatExpansion::customFields()
{
    CustomFieldList& list = customFieldList();
    QMutexLocker locker(&list.lock);
    return list.fields;
}

void DataFormatExpansion::setCustomFields(const QStringList& fields)
{
    installCustomFieldsProvider();
    CustomFieldList& list = customFieldList();
    QMutexLocker locker(&list.lock);
    list.fields = fields;
}

QVariant DataFormatExpansion::valueFromData(const QVariantList& entries, int tag)
{
    for (const QVariant& entry : entries) {
        const QVariantMap map = entry.toMap();
        if (CCTextTagAttribute::textTagAttributeWithKey(map.value(QStringLiteral("attributeKey"))).tag() == tag)
            return map.value(QStringLiteral("attributeValue"));
    }
    return QVariant();
}

int DataFormatExpansion::findValue(const QString& value, int tag, const QVariantList& entries)
{
    const QString key = QString::number(tag);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).toMap().value(key).toString() == value)
            return int(i);
    return -1;
}

bool DataFormatExpansion::isNamesArray(const QVariant& element)
{
    return element.typeId() == QMetaType::QStringList || element.typeId() == QMetaType::QVariantList;
}

QStringList DataFormatExpansion::namesOf(const QVariant& element)
{
    return element.toStringList();
}
