#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <variant>
#include <vector>

class ArchiveValue;

// The document archive's tree: dictionaries from text keys to values (kept
// in key order, which is also the order they are written in) and arrays of
// values. Dictionaries and arrays are shared by reference, like the
// platform's mutable collections: an archive and the archive it was stored
// in see the same dictionary.
using ArchiveDictionary = std::map<QString, ArchiveValue>;
using ArchiveArray = std::vector<ArchiveValue>;
using ArchiveDictionaryRef = std::shared_ptr<ArchiveDictionary>;
using ArchiveArrayRef = std::shared_ptr<ArchiveArray>;

// One value of the tree. The archive itself writes texts, data,
// dictionaries and arrays; numbers and booleans come only from property
// lists written elsewhere and are kept so that they survive a round trip.
class ArchiveValue {
public:
    enum class Type { None, String, Data, Integer, Real, Boolean, Dictionary, Array };

    ArchiveValue() = default;
    static ArchiveValue string(const QString& string);
    static ArchiveValue data(const QByteArray& data);
    static ArchiveValue integer(qint64 value);
    static ArchiveValue real(double value);
    static ArchiveValue boolean(bool value);
    static ArchiveValue dictionary(ArchiveDictionaryRef dictionary);
    static ArchiveValue array(ArchiveArrayRef array);

    Type type() const;
    bool isNone() const { return type() == Type::None; }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }

    // The value, or an empty one of the asked type when it holds another.
    QString toString() const;
    QByteArray toData() const;
    qint64 toInteger() const;
    double toReal() const;
    bool toBoolean() const;
    ArchiveDictionaryRef toDictionary() const;
    ArchiveArrayRef toArray() const;

    // Deep equality: the same types and, for collections, equal contents.
    bool operator==(const ArchiveValue& other) const;
    bool operator!=(const ArchiveValue& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, QString, QByteArray, qint64, double, bool, ArchiveDictionaryRef, ArchiveArrayRef>
        mValue;
};

// A picture file record {"data": bytes, "dataRef": file name}.
ArchiveValue makePictureFileRecord(const QByteArray& data, const QString& dataRef);
