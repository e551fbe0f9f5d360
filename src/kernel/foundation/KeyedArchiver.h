#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStringList>

#include <vector>

// Writes the platform's keyed-archive form: a binary property list with
// "$archiver" "NSKeyedArchiver", "$version" 100000, "$top" {"root": UID}
// and "$objects", whose first object is "$null" and whose objects refer to
// each other and to their class descriptions ({"$classname", "$classes"})
// by UID. Each encode operation adds one object graph and answers the UID
// of its root; `finish` makes the archive of one root.
class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    // UID 0: the "$null" object.
    static constexpr quint64 nullUid = 0;

    quint64 encodeString(const QString& string);
    quint64 encodeColor(const QColor& color);
    quint64 encodeFont(const QFont& font);
    quint64 encodeAttributes(const AttributeSet& attributes);
    quint64 encodeAttributedString(const AttributedString& string);
    quint64 encodeParagraphStyle(const ParagraphStyle& style);
    quint64 encodeShadow(const PlatformShadow& shadow);
    quint64 encodeTextTag(const CCTextTagAttribute& tag);
    quint64 encodeTextList(const std::shared_ptr<CCTextList>& list);
    // An immutable array of integer numbers.
    quint64 encodeNumberArray(const QList<qint64>& numbers);
    // An image holding one bitmap representation (TIFF data).
    quint64 encodeImage(const QByteArray& representation, const QSizeF& size);

    // The archive with the object of the UID as its root.
    QByteArray finish(quint64 root);

private:
    // One keyed object under construction: a dictionary node.
    struct Object {
        void* node = nullptr;
        void setUid(const char* key, quint64 uid);
        void setInteger(const char* key, qint64 value);
        void setReal(const char* key, double value);
        void setString(const char* key, const QString& value);
    };

    quint64 add(void* node);
    // A new keyed object; `endObject` gives it its class (the first name)
    // and the superclasses.
    quint64 beginObject(Object& object);
    void endObject(Object& object, const QStringList& classes);
    quint64 classUid(const QStringList& classes);
    quint64 encodeInteger(qint64 value);
    quint64 encodeReal(double value);
    quint64 encodeBoolean(bool value);
    quint64 encodeData(const QByteArray& data);
    quint64 encodeArray(const std::vector<quint64>& members, bool isMutable);
    quint64 encodeTab(const ParagraphStyle::TextTab& tab);
    quint64 encodeOptions(const QVariantMap& options);

    std::vector<void*> mObjects; // plist nodes, owned until finish
    QHash<QString, quint64> mClasses;
    QHash<const CCTextList*, quint64> mLists;
};
