/*
 * Wraps the kinds of value an archive tree can hold in one variant. Values are made by the named
 * factories, which fix the type, and read back by accessors that answer with an empty value when
 * the type is another. Nothing is converted on the way. Dictionaries and arrays are held by shared
 * pointer, so copying a value copies the reference, yet equality looks through the pointers at the
 * contents.
 */
#include "kernel/foundation/ArchiveValue.h"

ArchiveValue ArchiveValue::string(const QString& string)
{
    ArchiveValue v;
    v.mValue = string;
    return v;
}

ArchiveValue ArchiveValue::data(const QByteArray& data)
{
    ArchiveValue v;
    v.mValue = data;
    return v;
}

ArchiveValue ArchiveValue::integer(qint64 value)
{
    ArchiveValue v;
    v.mValue = value;
    return v;
}

ArchiveValue ArchiveValue::real(double value)
{
    ArchiveValue v;
    v.mValue = value;
    return v;
}

ArchiveValue ArchiveValue::boolean(bool value)
{
    ArchiveValue v;
    v.mValue = value;
    return v;
}

ArchiveValue ArchiveValue::dictionary(ArchiveDictionaryRef dictionary)
{
    ArchiveValue v;
    // A null reference leaves the value as None. A value of type Dictionary therefore holds a
    // non-null pointer, which operator== relies on when it dereferences.
    if (dictionary)
        v.mValue = std::move(dictionary);
    return v;
}

ArchiveValue ArchiveValue::array(ArchiveArrayRef array)
{
    ArchiveValue v;
    // Same rule as for dictionaries: no Array value with a null pointer.
    if (array)
        v.mValue = std::move(array);
    return v;
}

ArchiveValue::Type ArchiveValue::type() const
{
    // The case numbers are the positions of the alternatives in mValue's declaration, with
    // std::monostate at 0 falling to None. Reordering or inserting an alternative there means
    // renumbering here.
    switch (mValue.index()) {
    case 1:
        return Type::String;
    case 2:
        return Type::Data;
    case 3:
        return Type::Integer;
    case 4:
        return Type::Real;
    case 5:
        return Type::Boolean;
    case 6:
        return Type::Dictionary;
    case 7:
        return Type::Array;
    default:
        return Type::None;
    }
}

QString ArchiveValue::toString() const
{
    const QString* s = std::get_if<QString>(&mValue);
    return s ? *s : QString();
}

QByteArray ArchiveValue::toData() const
{
    const QByteArray* d = std::get_if<QByteArray>(&mValue);
    return d ? *d : QByteArray();
}

qint64 ArchiveValue::toInteger() const
{
    // Only a stored integer counts: a real 2.0 gives 0 here, so check type() where 0 and "not an
    // integer" must be told apart.
    const qint64* i = std::get_if<qint64>(&mValue);
    return i ? *i : 0;
}

double ArchiveValue::toReal() const
{
    const double* r = std::get_if<double>(&mValue);
    return r ? *r : 0.0;
}

bool ArchiveValue::toBoolean() const
{
    const bool* b = std::get_if<bool>(&mValue);
    return b && *b;
}

ArchiveDictionaryRef ArchiveValue::toDictionary() const
{
    // The caller gets the shared dictionary itself, so a change made through the result shows in
    // every value that refers to it.
    const ArchiveDictionaryRef* d = std::get_if<ArchiveDictionaryRef>(&mValue);
    return d ? *d : ArchiveDictionaryRef();
}

ArchiveArrayRef ArchiveValue::toArray() const
{
    const ArchiveArrayRef* a = std::get_if<ArchiveArrayRef>(&mValue);
    return a ? *a : ArchiveArrayRef();
}

bool ArchiveValue::operator==(const ArchiveValue& other) const
{
    // Values of different types are never equal: integer 1 differs from real 1.0.
    if (type() != other.type())
        return false;
    // Comparing the variants directly would compare shared pointers by address. Collections are
    // dereferenced instead, and their own == comes back to this operator for each element, which
    // makes the comparison deep.
    switch (type()) {
    case Type::Dictionary:
        return *toDictionary() == *other.toDictionary();
    case Type::Array:
        return *toArray() == *other.toArray();
    default:
        return mValue == other.mValue;
    }
}

ArchiveValue makePictureFileRecord(const QByteArray& data, const QString& dataRef)
{
    auto record = std::make_shared<ArchiveDictionary>();
    (*record)[QStringLiteral("data")] = ArchiveValue::data(data);
    (*record)[QStringLiteral("dataRef")] = ArchiveValue::string(dataRef);
    return ArchiveValue::dictionary(record);
}
