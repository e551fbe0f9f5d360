#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A reader of binary property lists ("bplist00"). The whole list is
// checked and decoded up front into a table of objects that refer to each
// other by index, so nothing is expanded: a reference cycle or a much
// shared object costs nothing here, and whoever walks the references
// limits depth and work itself. Every offset, size and reference is checked
// against the data; anything out of bounds rejects the whole list.
class BinaryPropertyList {
public:
    enum class Type { Null, Boolean, Integer, Real, Date, Data, String, Uid, Array, Set, Dictionary };

    struct Object {
        Type type = Type::Null;
        bool boolean = false;
        qint64 integer = 0;
        double real = 0.0; // also the date, in seconds since 2001-01-01
        quint64 uid = 0;
        QByteArray data;
        QString string;
        std::vector<quint64> references; // array and set members, dictionary keys
        std::vector<quint64> values; // dictionary values
    };

    // Lists larger than this are refused.
    static constexpr qsizetype maximumSize = 256 * 1024 * 1024;
    static constexpr quint64 maximumObjects = 1 << 20;

    static bool looksLikeBinaryPropertyList(const QByteArray& bytes);

    // Reads the list; false with a reason for anything malformed, after
    // which the reader holds no objects.
    bool read(const QByteArray& bytes, QString* error = nullptr);

    quint64 topObject() const { return mTop; }
    size_t objectCount() const { return mObjects.size(); }
    // The object of a reference; null for a reference out of range.
    const Object* object(quint64 reference) const;

    // The value of the dictionary object's entry whose key is the string;
    // null when the object is no dictionary or has no such key.
    const Object* dictionaryValue(const Object& dictionary, const QString& key) const;

private:
    std::vector<Object> mObjects;
    quint64 mTop = 0;
};
