/*
 * Turns archive trees into XML property lists, and XML or binary property lists back into archive
 * trees. Writing is a recursive walk that appends to one growing text. XML is read from a token
 * stream with an explicit stack of open collections, while the binary form is expanded recursively
 * from its object table. All three stop at the same maximum depth, and a failure gives up the
 * whole list: the writer answers with empty bytes, the readers with null.
 */
#include "kernel/foundation/PropertyListIO.h"

#include "kernel/foundation/BinaryPropertyList.h"

#include <QBuffer>
#include <QDebug>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// ---- Writing ----

bool isXmlCharacter(char32_t c)
{
    // These are the characters XML 1.0 allows. Most control characters, the surrogates, U+FFFE and
    // U+FFFF are outside it and would make the file unreadable, even when written as character
    // references.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Scans the UTF-16 units first, so that ordinary text is encoded directly. A surrogate also leads
// to the slow path, because only the decoded code point shows whether it belongs to a valid pair.
// There a valid pair survives, while a control character such as U+0001 becomes U+FFFD.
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

// Writes the tree straight into the text of the XML form, in the layout
// the property-list library gives it (a tab per level, data in base64 lines
// of at most 76 columns, the indent counted as eight columns and at most
// eight tabs), so that the file reads the same whichever wrote it.
class XmlTreeWriter {
public:
    // False when the tree is nested deeper than the reader takes.
    bool write(const ArchiveDictionary& root)
    {
        mOut.reserve(64 * 1024);
        put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n");
        // The root skips the depth check in value() and counts as depth 0. On failure the text
        // written so far stays in the buffer and must not be used.
        if (!dictionary(root, 0))
            return false;
        put("</plist>\n");
        return true;
    }

    // Moves the text out, so it is to be called once, after a successful write().
    QByteArray take() { return std::move(mOut); }

private:
    // Appends, the text's room growing by doubling (an append alone may
    // reallocate to the exact new size each time).
    void room(qsizetype more)
    {
        if (mOut.size() + more > mOut.capacity())
            mOut.reserve(std::max(2 * mOut.capacity(), mOut.size() + more));
    }
    void put(const char* text, qsizetype length)
    {
        room(length);
        mOut.append(text, length);
    }
    void put(const char* text) { put(text, qsizetype(std::strlen(text))); }
    void put(char c)
    {
        room(1);
        mOut.append(c);
    }
    void put(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }
    void indent(int depth)
    {
        room(depth);
        mOut.append(qsizetype(depth), '\t');
    }

    // <tag>text</tag>, the text's markup characters escaped.
    void text(const char* open, const char* close, const QString& value)
    {
        put(open);
        const QByteArray utf8 = xmlSafeUtf8(value);
        // Copies the runs between markup characters in one piece: "a<b" is put as "a", "&lt;" and
        // "b". Going byte by byte is sound because no byte of a multi-byte UTF-8 sequence equals
        // an ASCII character.
        qsizetype start = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const char c = utf8[i];
            const char* entity = c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : nullptr;
            if (!entity)
                continue;
            put(utf8.constData() + start, i - start);
            put(entity);
            start = i + 1;
        }
        put(utf8.constData() + start, utf8.size() - start);
        put(close);
    }

    void data(const QByteArray& bytes, int depth)
    {
        put("<data>\n");
        const int tabs = std::min(depth, 8);
        // Whole groups of three bytes per line, as many as the columns hold.
        const qsizetype perLine = ((76 - tabs * 8) / 4) * 4;
        const QByteArray base64 = bytes.toBase64();
        for (qsizetype at = 0; at < base64.size(); at += perLine) {
            indent(tabs);
            put(base64.constData() + at, std::min(perLine, base64.size() - at));
            put('\n');
        }
        // The closing tag follows the true depth, not the capped one, to line up with the opening
        // tag.
        indent(depth);
        put("</data>");
    }

    void real(double value)
    {
        char number[64];
        if (std::isnan(value)) {
            put("<real>nan</real>");
            return;
        }
        if (std::isinf(value)) {
            put(value > 0 ? "<real>+infinity</real>" : "<real>-infinity</real>");
            return;
        }
        // Negative zero compares equal too, so its sign is not kept. The general format below
        // would give a bare "0".
        if (value == 0.0) {
            put("<real>0.0</real>");
            return;
        }
        // Seventeen significant digits are enough to get the same double back: 0.1 becomes
        // 0.10000000000000001. The longest such text is far shorter than the buffer.
        const int length = std::snprintf(number, sizeof number, "%.17g", value);
        // A decimal comma of the process's locale becomes a point.
        for (int i = 0; i < length; ++i) {
            if (number[i] == ',')
                number[i] = '.';
            if (number[i] == '.')
                break;
        }
        put("<real>");
        put(number, length);
        put("</real>");
    }

    // Writes its own indent and line end, so the caller must add neither.
    bool dictionary(const ArchiveDictionary& dictionary, int depth)
    {
        indent(depth);
        if (dictionary.empty()) {
            put("<dict/>\n");
            return true;
        }
        put("<dict>\n");
        for (const auto& [key, value] : dictionary) {
            indent(depth + 1);
            text("<key>", "</key>\n", key);
            // The loop's variable hides the method of the same name, hence the explicit object.
            if (!this->value(value, depth + 1))
                return false;
        }
        indent(depth);
        put("</dict>\n");
        return true;
    }

    bool array(const ArchiveArray& array, int depth)
    {
        indent(depth);
        if (array.empty()) {
            put("<array/>\n");
            return true;
        }
        put("<array>\n");
        for (const ArchiveValue& item : array)
            if (!value(item, depth + 1))
                return false;
        indent(depth);
        put("</array>\n");
        return true;
    }

    // Writes one item on a line or lines of its own. A false result passes up through every level
    // and ends the walk. A scalar may still stand one level below the deepest collection allowed.
    bool value(const ArchiveValue& value, int depth)
    {
        // As many nested collections as the reader takes, the root included.
        if ((value.isDictionary() || value.isArray()) && depth >= maximumArchiveDepth)
            return false;
        // Collections are dealt with before the indent below, which would otherwise be written
        // twice for them.
        switch (value.type()) {
        case ArchiveValue::Type::Dictionary:
            return dictionary(*value.toDictionary(), depth);
        case ArchiveValue::Type::Array:
            return array(*value.toArray(), depth);
        default:
            break;
        }
        indent(depth);
        switch (value.type()) {
        case ArchiveValue::Type::Data:
            data(value.toData(), depth);
            break;
        case ArchiveValue::Type::Integer:
            put("<integer>");
            put(QByteArray::number(value.toInteger()));
            put("</integer>");
            break;
        case ArchiveValue::Type::Real:
            real(value.toReal());
            break;
        case ArchiveValue::Type::Boolean:
            put(value.toBoolean() ? "<true/>" : "<false/>");
            break;
        case ArchiveValue::Type::String:
            text("<string>", "</string>", value.toString());
            break;
        default:
            // Nothing to say: written as an empty text.
            put("<string></string>");
            break;
        }
        put('\n');
        return true;
    }

    QByteArray mOut;
};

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
    // A collection whose end tag has not come yet. The key fields serve dictionaries only: hasKey
    // is true between a key and its value.
    struct Level {
        ArchiveValue container;
        QString pendingKey;
        bool hasKey = false;
    };

    bool add(ArchiveValue value);
    bool scalar(const QStringView name);
    bool error(const char* reason);

    QByteArray mBytes; // shares the caller's bytes
    // Reads from mBytes and is itself read by mXml, so the three must stay declared in this order:
    // members are built from top to bottom and destroyed in reverse.
    QBuffer mInput;
    QXmlStreamReader mXml;
    std::vector<Level> mStack;
    ArchiveValue mRoot;
    // Tells a second root value from the first, whatever the first one was.
    bool mSeenRoot = false;
};

// The result is false in every case, so that a caller can log and fail in one statement.
bool XmlTreeReader::error(const char* reason)
{
    qWarning().noquote() << QStringLiteral("Property list not readable: %1 (line %2)")
                                .arg(QString::fromLatin1(reason))
                                .arg(mXml.lineNumber());
    return false;
}

// Puts a finished value where it belongs: as the root when nothing is open, at the end of the
// innermost array, or under the waiting key of the innermost dictionary.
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
    // The key is used up, so a second value right after it is refused. When a key occurs twice,
    // the later value replaces the earlier one.
    level.hasKey = false;
    return true;
}

bool XmlTreeReader::scalar(const QStringView name)
{
    // This reads through the element's end tag, so read() does not meet the end of a scalar. A
    // child element inside the text is an error.
    const QString text = mXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (mXml.hasError())
        return error("bad element text");
    if (name == u"key") {
        // A key may stand only directly in a dictionary, and only when the key before it has got
        // its value.
        if (mStack.empty() || !mStack.back().container.isDictionary() || mStack.back().hasKey)
            return error("misplaced key");
        mStack.back().pendingKey = text;
        mStack.back().hasKey = true;
        return true;
    }
    if (name == u"string")
        return add(ArchiveValue::string(text));
    if (name == u"data") {
        // Characters outside Latin-1 turn into question marks, which the strict decoding below
        // refuses. The same strictness is why the line breaks and indents have to be removed
        // first.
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
            // Numbers above the signed range are taken as unsigned and keep their 64 bits:
            // 18446744073709551615 is stored as -1. Anything beyond 64 bits fails both ways.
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

// Pulls tokens until the end or an error. A start tag opens a collection or yields a scalar; an
// end tag closes the innermost collection and hands it to its parent. Comments, the document type
// and white space between elements fall through without effect.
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
                // Checked before the push, so the stack never holds more than the maximum number
                // of open collections.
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
                // Moves past the end tag; whatever the element contains is ignored.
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
                // Catches a dictionary that ends right after a key, as in a lone "a" key with no
                // value.
                if (mStack.back().hasKey) {
                    error("key without a value");
                    return nullptr;
                }
                // The collection must leave the stack before it is added, since add() takes the
                // top of the stack as the parent and would otherwise put it into itself.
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
    // Malformed or truncated XML also ends the loop above, so the error has to be asked for here
    // before the root is used.
    if (mXml.hasError()) {
        qWarning().noquote() << QStringLiteral("Property list not readable: %1 (line %2)")
                                    .arg(mXml.errorString())
                                    .arg(mXml.lineNumber());
        return nullptr;
    }
    // A well-formed list whose root is an array or a scalar is refused here.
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
    // Held by reference: the list must outlive the reader.
    const BinaryPropertyList& mList;
    // Shared objects are expanded into copies: bounded in total.
    quint64 mBudget = 2 * 1024 * 1024;
};

// Expands the referenced object and everything below it, and sets the output only on success. The
// depth limit also ends reference cycles. The budget counts each visit, not each distinct object:
// arrays that each name the next one twice need 2^22 - 1 = 4194303 visits at 22 levels, above the
// 2097152 granted.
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
    // A set has no counterpart in the archive tree and is read as an array in its stored order.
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
        // The references are the keys, and the values run parallel to them, index by index.
        for (size_t i = 0; i < o->references.size(); ++i) {
            const BinaryPropertyList::Object* key = mList.object(o->references[i]);
            ArchiveValue item;
            // Keys must be strings. They are looked up directly and so take nothing from the
            // budget.
            if (!key || key->type != Type::String || !value(o->values[i], depth + 1, &item))
                return false;
            (*dictionary)[key->string] = std::move(item);
        }
        *out = ArchiveValue::dictionary(dictionary);
        return true;
    }
    default:
        // An object of another type fails the whole list, not just this item.
        return false;
    }
}

} // namespace

QByteArray xmlPropertyListFromArchive(const ArchiveDictionary& dictionary)
{
    XmlTreeWriter writer;
    if (!writer.write(dictionary)) {
        qWarning() << "Archive not written: nested deeper than" << maximumArchiveDepth << "levels";
        // The unfinished text is dropped with the writer; callers can take empty bytes as failure,
        // since a successful write has at least the header.
        return {};
    }
    return writer.take();
}

ArchiveDictionaryRef archiveFromPropertyList(const QByteArray& bytes)
{
    // The bytes themselves decide the format, not a file name; whatever does not look binary is
    // parsed as XML.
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
    // The reader is a temporary, but the returned reference shares ownership of the tree and keeps
    // it alive.
    return XmlTreeReader(bytes).read();
}
