#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/BinaryPropertyList.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QSizeF>
#include <QVariant>

#include <optional>

// Reads the platform's keyed-archive form (see KeyedArchiver) for the
// classes the program stores: NSColor, NSFont, NSAttributedString and its
// mutable and text-storage forms, NSDictionary, NSArray, NSString, NSData,
// NSParagraphStyle, NSTextTab, NSShadow, NSImage, CCTextTagAttribute and
// CCTextList. Any other class, a UID or index out of range, a reference
// cycle, nesting deeper than `maximumDepth` or more work than
// `maximumSteps` makes the decode operation answer nothing; the first
// reason is kept for the caller's log line. Nothing throws.
class KeyedUnarchiver {
public:
    static constexpr int maximumDepth = 64;
    static constexpr int maximumSteps = 1'000'000;

    struct Image {
        QByteArray representation; // the bitmap's TIFF data
        QSizeF size;
    };

    // False (with a reason) when the bytes are no keyed archive.
    bool read(const QByteArray& bytes);
    const QString& failure() const { return mFailure; }

    quint64 rootUid() const { return mRoot; }
    bool isNull(quint64 uid) const { return uid == 0; }
    // The class name of the keyed object of the UID; null when it is none.
    QString className(quint64 uid) const;

    std::optional<QColor> decodeColor(quint64 uid);
    std::optional<QFont> decodeFont(quint64 uid);
    std::optional<AttributedString> decodeAttributedString(quint64 uid);
    std::optional<AttributeSet> decodeAttributes(quint64 uid);
    std::optional<ParagraphStyle> decodeParagraphStyle(quint64 uid);
    std::optional<PlatformShadow> decodeShadow(quint64 uid);
    std::optional<Image> decodeImage(quint64 uid);
    // A plain tree: NSDictionary (string keys) as a QVariantMap, NSArray as
    // a QVariantList, NSString as a QString, nested within the limits
    // above; anything else (another class, a number, nil) answers nothing.
    std::optional<QVariant> decodePlainTree(quint64 uid);

private:
    using Object = BinaryPropertyList::Object;
    class Scope;

    bool fail(const QString& reason);
    const Object* archived(quint64 uid) const;
    // The keyed object of the UID when its class is one of the names.
    const Object* keyedObject(quint64 uid, std::initializer_list<const char*> classes);
    // The value of a key of a keyed object: the object a UID refers to, or
    // the inline value itself.
    const Object* field(const Object& keyed, const char* key) const;
    std::optional<quint64> fieldUid(const Object& keyed, const char* key) const;
    std::optional<double> number(const Object* value) const;
    std::optional<QString> string(const Object* value);
    std::optional<QByteArray> data(const Object* value);
    // The UIDs of an NSArray's members.
    std::optional<std::vector<quint64>> arrayMembers(quint64 uid);
    // The key and value UIDs of an NSDictionary.
    bool dictionaryEntries(quint64 uid, std::vector<QString>* keys, std::vector<quint64>* values);
    std::optional<ParagraphStyle::TextTab> decodeTab(quint64 uid);
    std::optional<QVariantMap> decodeOptions(quint64 uid);
    std::optional<int> decodeIntegerObject(quint64 uid, const char* className);
    std::shared_ptr<CCTextList> decodeTextList(quint64 uid);
    std::optional<QColor> colorFromComponents(const Object& keyed, int space);

    BinaryPropertyList mList;
    std::vector<quint64> mObjects; // the list's references of "$objects"
    quint64 mRoot = 0;
    QString mFailure;
    int mDepth = 0;
    int mSteps = 0;
    QSet<quint64> mInProgress;
    QHash<quint64, std::shared_ptr<CCTextList>> mLists;
};
