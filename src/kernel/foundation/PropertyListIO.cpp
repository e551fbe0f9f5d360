#include "kernel/foundation/PropertyListIO.h"

#include "kernel/foundation/BinaryPropertyList.h"

#include <QBuffer>
#include <QDebug>
#include <QXmlStreamReader>

#include <plist/plist.h>

#include <cmath>

namespace {

// ---- Writing ----

bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

QByteArray xmlSafeUtf8(const QString& s)
{
    bool clean = true;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || c.isSurrogate() || u >= 0xFFFE) {
            clean = false;
            break;
        }
    }
    if (clean)
        return s.toUtf8();
    QString safe;
    safe.reserve(s.size());
    const char32_t replacement = 0xFFFD;
    for (char32_t c : s.toUcs4())
        safe.append(isXmlCharacter(c) ? QString::fromUcs4(&c, 1) : QString::fromUcs4(&replacement, 1));
    return safe.toUtf8();
}

plist_t plistFromValue(const ArchiveValue& value, int depth, bool* ok);

plist_t plistFromDictionary(const ArchiveDictionary& dictionary, int depth, bool* ok)
{
    plist_t node = plist_new_dict();
    for (const auto& [key, value] : dictionary) {
        plist_t child = plistFromValue(value, depth + 1, ok);
        if (!*ok) {
            plist_free(child);
            break;
        }
        plist_dict_set_item(node, xmlSafeUtf8(key).constData(), child);
    }
    return node;
}

plist_t plistFromValue(const ArchiveValue& value, int depth, bool* ok)
{
    // As many nested collections as the reader takes, the root included.
    if ((value.isDictionary() || value.isArray()) && depth >= maximumArchiveDepth) {
        *ok = false;
        return plist_new_string("");
    }
    switch (value.type()) {
    case ArchiveValue::Type::String:
        return plist_new_string(xmlSafeUtf8(value.toString()).constData());
    case ArchiveValue::Type::Data: {
        const QByteArray data = value.toData();
        return plist_new_data(data.constData(), uint64_t(data.size()));
    }
    case ArchiveValue::Type::Integer:
        return plist_new_uint(uint64_t(value.toInteger()));
    case ArchiveValue::Type::Real:
        return plist_new_real(value.toReal());
    case ArchiveValue::Type::Boolean:
        return plist_new_bool(value.toBoolean() ? 1 : 0);
    case ArchiveValue::Type::Dictionary:
        return plistFromDictionary(*value.toDictionary(), depth, ok);
    case ArchiveValue::Type::Array: {
        plist_t node = plist_new_array();
        for (const ArchiveValue& item : *value.toArray()) {
            plist_t child = plistFromValue(item, depth + 1, ok);
            if (!*ok) {
                plist_free(child);
                break;
            }
            plist_array_append_item(node, child);
        }
        return node;
    }
    case ArchiveValue::Type::None:
        break;
    }
    return plist_new_string("");
}

// ---- Reading the XML form ----

class XmlTreeReader {
public:
    // The text is read through a buffer device, so the reader decodes it a
    // block at a time: given the bytes themselves it decodes them all at
    // once into a string twice their size.
    explicit XmlTreeReader(const QByteArray& bytes)
        : mBytes(bytes)
        , mInput(&mBytes)
    {
        mInput.open(QIODevice::ReadOnly);
        mXml.setDevice(&mInput);
    }

    ArchiveDictionaryRef read();

private:
    struct Level {
        ArchiveValue container;
        QString pendingKey;
        bool hasKey = false;
    };

    bool add(ArchiveValue value);
    bool scalar(const QStringView name);
    bool error(const char* reason);

    QByteArray mBytes; // shares the caller's bytes
    QBuffer mInput;
    QXmlStreamReader mXml;
    std::vector<Level> mStack;
    ArchiveValue mRoot;
    bool mSeenRoot = false;
};

bool XmlTreeReader::error(const char* reason)
{
    qWarning().noquote() << QStringLiteral("Property list not readable: %1 (line %2)")
                                .arg(QString::fromLatin1(reason))
                                .arg(mXml.lineNumber());
    return false;
}

bool XmlTreeReader::add(ArchiveValue value)
{
    if (mStack.empty()) {
        if (mSeenRoot)
            return error("more than one root value");
        mRoot = std::move(value);
        mSeenRoot = true;
        return true;
    }
    Level& level = mStack.back();
    if (level.container.isArray()) {
        level.container.toArray()->push_back(std::move(value));
        return true;
    }
    if (!level.hasKey)
        return error("dictionary value without a key");
    (*level.container.toDictionary())[level.pendingKey] = std::move(value);
    level.hasKey = false;
    return true;
}

bool XmlTreeReader::scalar(const QStringView name)
{
    const QString text = mXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (mXml.hasError())
        return error("bad element text");
    if (name == u"key") {
        if (mStack.empty() || !mStack.back().container.isDictionary() || mStack.back().hasKey)
            return error("misplaced key");
        mStack.back().pendingKey = text;
        mStack.back().hasKey = true;
        return true;
    }
    if (name == u"string")
        return add(ArchiveValue::string(text));
    if (name == u"data") {
        QByteArray base64 = text.toLatin1();
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return error("bad base64 data");
        return add(ArchiveValue::data(*decoded));
    }
    if (name == u"integer") {
        bool ok = false;
        qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok) {
            const quint64 u = text.trimmed().toULongLong(&ok);
            v = qint64(u);
        }
        if (!ok)
            return error("bad integer");
        return add(ArchiveValue::integer(v));
    }
    if (name == u"real") {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok)
            return error("bad real");
        return add(ArchiveValue::real(v));
    }
    if (name == u"date")
        return add(ArchiveValue::string(text)); // kept as its text
    return error("unknown element");
}

ArchiveDictionaryRef XmlTreeReader::read()
{
    bool inPlist = false;
    while (!mXml.atEnd()) {
        const QXmlStreamReader::TokenType token = mXml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = mXml.name();
            if (!inPlist) {
                if (name != u"plist") {
                    error("no plist element");
                    return nullptr;
                }
                inPlist = true;
                continue;
            }
            if (name == u"dict" || name == u"array") {
                if (int(mStack.size()) >= maximumArchiveDepth) {
                    error("nested too deep");
                    return nullptr;
                }
                ArchiveValue container = name == u"dict"
                    ? ArchiveValue::dictionary(std::make_shared<ArchiveDictionary>())
                    : ArchiveValue::array(std::make_shared<ArchiveArray>());
                mStack.push_back({container, QString(), false});
            } else if (name == u"true" || name == u"false") {
                if (!add(ArchiveValue::boolean(name == u"true")))
                    return nullptr;
                mXml.skipCurrentElement();
            } else if (!scalar(name)) {
                return nullptr;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = mXml.name();
            if (name == u"dict" || name == u"array") {
                if (mStack.empty()) {
                    error("unbalanced element");
                    return nullptr;
                }
                if (mStack.back().hasKey) {
                    error("key without a value");
                    return nullptr;
                }
                ArchiveValue done = std::move(mStack.back().container);
                mStack.pop_back();
                if (!add(std::move(done)))
                    return nullptr;
            }
        } else if (token == QXmlStreamReader::Characters && !mXml.isWhitespace()) {
            error("stray text");
            return nullptr;
        }
    }
    if (mXml.hasError()) {
        qWarning().noquote() << QStringLiteral("Property list not readable: %1 (line %2)")
                                    .arg(mXml.errorString())
                                    .arg(mXml.lineNumber());
        return nullptr;
    }
    if (!mRoot.isDictionary()) {
        error("the root is no dictionary");
        return nullptr;
    }
    return mRoot.toDictionary();
}

// ---- Reading the binary form ----

class BinaryTreeReader {
public:
    explicit BinaryTreeReader(const BinaryPropertyList& list)
        : mList(list)
    {
    }

    bool value(quint64 reference, int depth, ArchiveValue* out);

private:
    const BinaryPropertyList& mList;
    // Shared objects are expanded into copies: bounded in total.
    quint64 mBudget = 2 * 1024 * 1024;
};

bool BinaryTreeReader::value(quint64 reference, int depth, ArchiveValue* out)
{
    using Type = BinaryPropertyList::Type;
    const BinaryPropertyList::Object* o = mList.object(reference);
    if (!o || depth > maximumArchiveDepth || mBudget == 0)
        return false;
    --mBudget;
    switch (o->type) {
    case Type::String:
        *out = ArchiveValue::string(o->string);
        return true;
    case Type::Data:
        *out = ArchiveValue::data(o->data);
        return true;
    case Type::Integer:
        *out = ArchiveValue::integer(o->integer);
        return true;
    case Type::Real:
        *out = ArchiveValue::real(o->real);
        return true;
    case Type::Boolean:
        *out = ArchiveValue::boolean(o->boolean);
        return true;
    case Type::Array:
    case Type::Set: {
        auto array = std::make_shared<ArchiveArray>();
        array->reserve(o->references.size());
        for (quint64 ref : o->references) {
            ArchiveValue item;
            if (!value(ref, depth + 1, &item))
                return false;
            array->push_back(std::move(item));
        }
        *out = ArchiveValue::array(array);
        return true;
    }
    case Type::Dictionary: {
        auto dictionary = std::make_shared<ArchiveDictionary>();
        for (size_t i = 0; i < o->references.size(); ++i) {
            const BinaryPropertyList::Object* key = mList.object(o->references[i]);
            ArchiveValue item;
            if (!key || key->type != Type::String || !value(o->values[i], depth + 1, &item))
                return false;
            (*dictionary)[key->string] = std::move(item);
        }
        *out = ArchiveValue::dictionary(dictionary);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

QByteArray xmlPropertyListFromArchive(const ArchiveDictionary& dictionary)
{
    bool ok = true;
    plist_t root = plistFromDictionary(dictionary, 0, &ok);
    QByteArray result;
    if (ok) {
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        if (xml)
            result = QByteArray(xml, qsizetype(length));
        plist_to_xml_free(xml);
    } else {
        qWarning() << "Archive not written: nested deeper than" << maximumArchiveDepth << "levels";
    }
    plist_free(root);
    return result;
}

ArchiveDictionaryRef archiveFromPropertyList(const QByteArray& bytes)
{
    if (BinaryPropertyList::looksLikeBinaryPropertyList(bytes)) {
        BinaryPropertyList list;
        QString reason;
        if (!list.read(bytes, &reason)) {
            qWarning().noquote() << QStringLiteral("Property list not readable: %1").arg(reason);
            return nullptr;
        }
        BinaryTreeReader reader(list);
        ArchiveValue root;
        if (!reader.value(list.topObject(), 0, &root) || !root.isDictionary()) {
            qWarning() << "Property list not readable: malformed, too deep or too large";
            return nullptr;
        }
        return root.toDictionary();
    }
    return XmlTreeReader(bytes).read();
}
