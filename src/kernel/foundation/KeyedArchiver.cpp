/*
 * Builds a keyed archive as a binary property list. Encode methods append nodes to the flat list
 * mObjects and return the index as the uid, and compound objects refer to their parts by these
 * uids instead of nesting them. beginObject claims an object's place, the setters fill its
 * dictionary, and endObject links it to a class entry shared by objects of that class. finish
 * wraps the list with its header and root, returns the bytes and resets the archiver, so uids
 * obtained before it must not be used afterwards.
 */
#include "kernel/foundation/KeyedArchiver.h"

#include "kernel/foundation/PlatformFontNames.h"

#include <plist/plist.h>

#include <cmath>

namespace {

// Property-list strings end at a NUL: a NUL in a text is stored as U+FFFD,
// which keeps the text's length (and so its run table) intact.
QByteArray storedString(const QString& s)
{
    if (!s.contains(QChar(0)))
        return s.toUtf8();
    QString safe = s;
    safe.replace(QChar(0), QChar(0xFFFD));
    return safe.toUtf8();
}

// Keeps NaN and infinities out of the archive; setReal makes no such check itself.
double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// The platform's component text: "%g" numbers separated by spaces,
// followed by a NUL.
QByteArray componentText(std::initializer_list<float> components)
{
    // Opaque red becomes "1 0 0 1" and the NUL, 8 bytes in all. QByteArray::number ignores the
    // locale, so the decimal separator is always a point.
    QByteArray text;
    for (float c : components) {
        if (!text.isEmpty())
            text += ' ';
        text += QByteArray::number(double(c), 'g', 6);
    }
    text += '\0';
    return text;
}

} // namespace

// The dictionary takes ownership of the value node. The Object itself owns nothing: its `node`
// belongs to the archiver's list, so it must not be used after finish.
void KeyedArchiver::Object::setUid(const char* key, quint64 uid)
{
    plist_dict_set_item(node, key, plist_new_uid(uid));
}

void KeyedArchiver::Object::setInteger(const char* key, qint64 value)
{
    plist_dict_set_item(node, key, plist_new_uint(uint64_t(value)));
}

void KeyedArchiver::Object::setReal(const char* key, double value)
{
    plist_dict_set_item(node, key, plist_new_real(value));
}

void KeyedArchiver::Object::setString(const char* key, const QString& value)
{
    plist_dict_set_item(node, key, plist_new_string(storedString(value).constData()));
}

KeyedArchiver::KeyedArchiver()
{
    // Takes index 0, so the first real object gets uid 1.
    add(plist_new_string("$null"));
}

// Frees the nodes still in the list, which matters for an archiver destroyed without finish. After
// finish only the new "$null" entry is left here, since the others went to the archive tree.
KeyedArchiver::~KeyedArchiver()
{
    for (void* node : mObjects)
        plist_free(node);
}

// Takes ownership of the node. The uid is the position in the list, so entries must never be
// removed or reordered before finish.
quint64 KeyedArchiver::add(void* node)
{
    mObjects.push_back(node);
    return mObjects.size() - 1;
}

// The dictionary joins the list while still empty, so its uid is known before its parts are
// encoded. Filling it later works because the list holds the pointer, not a copy.
quint64 KeyedArchiver::beginObject(Object& object)
{
    object.node = plist_new_dict();
    return add(object.node);
}

// `classes` runs from the object's own class up to its root class. Without this call the object
// has no "$class" entry, and a reader cannot tell what it is.
void KeyedArchiver::endObject(Object& object, const QStringList& classes)
{
    object.setUid("$class", classUid(classes));
}

// Returns one shared entry per class. The lookup uses the first name only, so every caller must
// give the same chain for the same class: the chain of the first call is the one stored.
quint64 KeyedArchiver::classUid(const QStringList& classes)
{
    const QString name = classes.first();
    const auto known = mClasses.constFind(name);
    if (known != mClasses.constEnd())
        return *known;
    plist_t node = plist_new_dict();
    plist_t list = plist_new_array();
    for (const QString& c : classes)
        plist_array_append_item(list, plist_new_string(c.toUtf8().constData()));
    plist_dict_set_item(node, "$classes", list);
    plist_dict_set_item(node, "$classname", plist_new_string(name.toUtf8().constData()));
    const quint64 uid = add(node);
    mClasses.insert(name, uid);
    return uid;
}

// Strings are not shared: encoding the same text twice adds two entries.
quint64 KeyedArchiver::encodeString(const QString& string)
{
    return add(plist_new_string(storedString(string).constData()));
}

quint64 KeyedArchiver::encodeInteger(qint64 value)
{
    return add(plist_new_uint(uint64_t(value)));
}

quint64 KeyedArchiver::encodeReal(double value)
{
    return add(plist_new_real(finiteOrZero(value)));
}

quint64 KeyedArchiver::encodeBoolean(bool value)
{
    return add(plist_new_bool(value ? 1 : 0));
}

quint64 KeyedArchiver::encodeData(const QByteArray& data)
{
    return add(plist_new_data(data.constData(), uint64_t(data.size())));
}

// The members must be uids from this archiver. `isMutable` changes only the class chain, and an
// empty list still produces an array object.
quint64 KeyedArchiver::encodeArray(const std::vector<quint64>& members, bool isMutable)
{
    Object o;
    const quint64 uid = beginObject(o);
    plist_t list = plist_new_array();
    for (quint64 m : members)
        plist_array_append_item(list, plist_new_uid(m));
    plist_dict_set_item(o.node, "NS.objects", list);
    endObject(o, isMutable ? QStringList {"NSMutableArray", "NSArray", "NSObject"} : QStringList {"NSArray", "NSObject"});
    return uid;
}

quint64 KeyedArchiver::encodeColor(const QColor& color)
{
    // Colours in other models, such as HSV or CMYK, are converted first, because the components
    // below are read as RGB. Red with an 8-bit alpha of 128 is stored as "1 0 0 0.501961".
    const QColor rgb = color.toRgb();
    Object o;
    const quint64 uid = beginObject(o);
    o.setInteger("NSColorSpace", 1); // calibrated RGB
    const QByteArray text = componentText({rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()});
    plist_dict_set_item(o.node, "NSRGB", plist_new_data(text.constData(), uint64_t(text.size())));
    endObject(o, {"NSColor", "NSObject"});
    return uid;
}

quint64 KeyedArchiver::encodeFont(const QFont& font)
{
    Object o;
    const quint64 uid = beginObject(o);
    // pointSizeF is -1 for a font sized in pixels; such a font is stored with 12 points.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    o.setUid("NSName", encodeString(platformFontName(font)));
    o.setReal("NSSize", size);
    o.setInteger("NSfFlags", 16);
    endObject(o, {"NSFont", "NSObject"});
    return uid;
}

// Writes the map as a dictionary of two parallel arrays. The parts are encoded before the
// dictionary itself, so they have lower uids than it does.
quint64 KeyedArchiver::encodeOptions(const QVariantMap& options)
{
    std::vector<quint64> keys, values;
    for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
        const QVariant& v = it.value();
        quint64 value = nullUid;
        switch (v.typeId()) {
        case QMetaType::Bool:
            value = encodeBoolean(v.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            value = encodeInteger(v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            value = encodeReal(v.toDouble());
            break;
        case QMetaType::QString:
            value = encodeString(v.toString());
            break;
        default:
            // Continues the loop, not the switch, so that neither key nor value is added.
            continue; // no stored form
        }
        // The key is added only once its value has a stored form; entry i of `keys` must always
        // belong to entry i of `values`.
        keys.push_back(encodeString(it.key()));
        values.push_back(value);
    }
    Object o;
    const quint64 uid = beginObject(o);
    plist_t keyList = plist_new_array();
    plist_t valueList = plist_new_array();
    for (size_t i = 0; i < keys.size(); ++i) {
        plist_array_append_item(keyList, plist_new_uid(keys[i]));
        plist_array_append_item(valueList, plist_new_uid(values[i]));
    }
    plist_dict_set_item(o.node, "NS.keys", keyList);
    plist_dict_set_item(o.node, "NS.objects", valueList);
    endObject(o, {"NSDictionary", "NSObject"});
    return uid;
}

quint64 KeyedArchiver::encodeTab(const ParagraphStyle::TextTab& tab)
{
    Object o;
    const quint64 uid = beginObject(o);
    o.setReal("NSLocation", finiteOrZero(tab.location));
    // A left tab and empty options are expressed by leaving the key out.
    if (tab.type != ParagraphStyle::TextTab::LeftTab)
        o.setInteger("NSType", tab.type);
    if (!tab.options.isEmpty())
        o.setUid("NSTabOptions", encodeOptions(tab.options));
    endObject(o, {"NSTextTab", "NSObject"});
    return uid;
}

quint64 KeyedArchiver::encodeParagraphStyle(const ParagraphStyle& style)
{
    Object o;
    const quint64 uid = beginObject(o);
    o.setInteger("NSAlignment", style.alignment);
    const std::pair<const char*, double> reals[] = {
        {"NSLineSpacing", style.lineSpacing},
        {"NSParagraphSpacing", style.paragraphSpacing},
        {"NSParagraphSpacingBefore", style.paragraphSpacingBefore},
        {"NSHeadIndent", style.headIndent},
        {"NSTailIndent", style.tailIndent},
        {"NSFirstLineHeadIndent", style.firstLineHeadIndent},
        {"NSMinLineHeight", style.minimumLineHeight},
        {"NSMaxLineHeight", style.maximumLineHeight},
        {"NSLineHeightMultiple", style.lineHeightMultiple},
        {"NSDefaultTabInterval", style.defaultTabInterval},
    };
    // A value of zero, like a non-finite one, writes no key, so the two cannot be told apart in
    // the archive.
    for (const auto& [key, value] : reals)
        if (value != 0.0 && std::isfinite(value))
            o.setReal(key, value);
    if (style.lineBreakMode != ParagraphStyle::WordWrapping)
        o.setInteger("NSLineBreakMode", style.lineBreakMode);
    std::vector<quint64> tabs;
    for (const ParagraphStyle::TextTab& tab : style.tabStops)
        tabs.push_back(encodeTab(tab));
    // Written even without tabs: the style then refers to an empty array instead of lacking the
    // key.
    o.setUid("NSTabStops", encodeArray(tabs, false));
    endObject(o, {"NSParagraphStyle", "NSObject"});
    return uid;
}

quint64 KeyedArchiver::encodeShadow(const PlatformShadow& shadow)
{
    Object o;
    const quint64 uid = beginObject(o);
    o.setReal("NSShadowHoriz", finiteOrZero(shadow.offsetX));
    // The platform stores the vertical offset negated.
    o.setReal("NSShadowVert", finiteOrZero(-double(shadow.offsetY)));
    o.setReal("NSShadowBlurRadius", finiteOrZero(shadow.blurRadius));
    // A shadow with an invalid colour is stored without a colour key.
    if (shadow.color.isValid())
        o.setUid("NSShadowColor", encodeColor(shadow.color));
    endObject(o, {"NSShadow", "NSObject"});
    return uid;
}

quint64 KeyedArchiver::encodeNumberArray(const QList<qint64>& numbers)
{
    std::vector<quint64> members;
    members.reserve(size_t(numbers.size()));
    for (qint64 n : numbers)
        members.push_back(encodeInteger(n));
    return encodeArray(members, false);
}

quint64 KeyedArchiver::encodeTextTag(const CCTextTagAttribute& tag)
{
    Object o;
    const quint64 uid = beginObject(o);
    // The number becomes an object of its own, and the tag holds only its uid.
    o.setUid("$0", encodeInteger(tag.tag()));
    endObject(o, {"CCTextTagAttribute", "NSObject"});
    return uid;
}

// Null gives the null object's uid.
quint64 KeyedArchiver::encodeTextList(const std::shared_ptr<CCTextList>& list)
{
    if (!list)
        return nullUid;
    // One object per list, however many runs carry it.
    const auto known = mLists.constFind(list.get());
    if (known != mLists.constEnd())
        return *known;
    Object o;
    const quint64 uid = beginObject(o);
    // The key is the list's address, not its content: two separate lists of the same type stay two
    // objects. The lists must therefore stay alive until finish, or a new list at a reused address
    // would be taken for the old one.
    mLists.insert(list.get(), uid);
    o.setUid("$0", encodeInteger(list->listType()));
    endObject(o, {"CCTextList", "NSObject"});
    return uid;
}

// Encodes only the attributes that are set. The values come first, then the names, then a
// dictionary that pairs them by position; a set without attributes gives an empty dictionary.
quint64 KeyedArchiver::encodeAttributes(const AttributeSet& a)
{
    std::vector<std::pair<QString, quint64>> entries;
    if (a.font)
        entries.emplace_back(AttributeSet::fontAttributeName, encodeFont(*a.font));
    if (a.foregroundColor)
        entries.emplace_back(AttributeSet::foregroundColorAttributeName, encodeColor(*a.foregroundColor));
    if (a.backgroundColor)
        entries.emplace_back(AttributeSet::backgroundColorAttributeName, encodeColor(*a.backgroundColor));
    if (a.paragraphStyle)
        entries.emplace_back(AttributeSet::paragraphStyleAttributeName, encodeParagraphStyle(*a.paragraphStyle));
    if (a.kern)
        entries.emplace_back(AttributeSet::kernAttributeName, encodeReal(*a.kern));
    if (a.ligature)
        entries.emplace_back(AttributeSet::ligatureAttributeName, encodeInteger(*a.ligature));
    if (a.baselineOffset)
        entries.emplace_back(AttributeSet::baselineOffsetAttributeName, encodeReal(*a.baselineOffset));
    if (a.underlineStyle)
        entries.emplace_back(AttributeSet::underlineAttributeName, encodeInteger(*a.underlineStyle));
    if (a.shadow)
        entries.emplace_back(AttributeSet::shadowAttributeName, encodeShadow(*a.shadow));
    if (a.textTag)
        entries.emplace_back(AttributeSet::textTagAttributeName, encodeTextTag(*a.textTag));
    if (a.textList)
        entries.emplace_back(AttributeSet::textListAttributeName, encodeTextList(a.textList));
    if (a.anchorText)
        entries.emplace_back(AttributeSet::anchorTextAttributeName, encodeBoolean(*a.anchorText));

    std::vector<quint64> keys;
    for (const auto& entry : entries)
        keys.push_back(encodeString(entry.first));
    Object o;
    const quint64 uid = beginObject(o);
    plist_t keyList = plist_new_array();
    plist_t valueList = plist_new_array();
    for (size_t i = 0; i < entries.size(); ++i) {
        plist_array_append_item(keyList, plist_new_uid(keys[i]));
        plist_array_append_item(valueList, plist_new_uid(entries[i].second));
    }
    plist_dict_set_item(o.node, "NS.keys", keyList);
    plist_dict_set_item(o.node, "NS.objects", valueList);
    endObject(o, {"NSMutableDictionary", "NSDictionary", "NSObject"});
    return uid;
}

// The stored form depends on the number of runs: none writes no attributes, one refers directly to
// its dictionary, and several refer to an array of distinct sets plus the run table.
quint64 KeyedArchiver::encodeAttributedString(const AttributedString& string)
{
    Object o;
    const quint64 uid = beginObject(o);

    Object text;
    const quint64 textUid = beginObject(text);
    text.setString("NS.string", string.string());
    endObject(text, {"NSMutableString", "NSString", "NSObject"});
    o.setUid("NSString", textUid);

    const auto& runs = string.runs();
    if (runs.size() == 1) {
        o.setUid("NSAttributes", encodeAttributes(runs.front().attributes));
    } else if (runs.size() > 1) {
        // The distinct attribute sets, and the run table: for each run its
        // length and the index of its set, as base-128 numbers.
        std::vector<const AttributeSet*> distinct;
        std::vector<quint64> setUids;
        QByteArray table;
        auto put = [&table](quint64 v) {
            // The lowest seven bits go first, and the high bit marks that more bytes follow. The
            // loop runs at least once, so 0 still takes one byte.
            do {
                unsigned char b = v & 0x7F;
                v >>= 7;
                if (v)
                    b |= 0x80;
                table.append(char(b));
            } while (v);
        };
        // Runs of length 200, 5 and 3, where the third has the same attributes as the first, give
        // two sets and the table bytes C8 01 00 05 01 03 00 in hexadecimal.
        for (const AttributedString::Run& run : runs) {
            size_t index = 0;
            // Sets are compared by value, one after the other, so the work grows with the number
            // of runs times the number of distinct sets.
            while (index < distinct.size() && !(*distinct[index] == run.attributes))
                ++index;
            if (index == distinct.size()) {
                // Points into the string's runs instead of copying the set. `distinct` and
                // `setUids` grow together, so one index serves both.
                distinct.push_back(&run.attributes);
                setUids.push_back(encodeAttributes(run.attributes));
            }
            put(quint64(run.range.length));
            put(index);
        }
        o.setUid("NSAttributes", encodeArray(setUids, false));
        o.setUid("NSAttributeInfo", encodeData(table));
    }
    endObject(o, {"NSMutableAttributedString", "NSAttributedString", "NSObject"});
    return uid;
}

// The bytes are stored as given, with no check that they are a readable bitmap.
quint64 KeyedArchiver::encodeImage(const QByteArray& representation, const QSizeF& size)
{
    Object o;
    const quint64 uid = beginObject(o);
    // The representation is a pair of an integer and the data, and the pair is the only member of
    // the outer array. The braces fix the order of evaluation, so the integer gets its uid before
    // the data.
    const quint64 reps = encodeArray({encodeInteger(0), encodeData(representation)}, true);
    o.setUid("NSReps", encodeArray({reps}, true));
    o.setInteger("NSImageFlags", 0x2000000 | 0x20); // size set, cache by default
    // A size of 144 by 72 points is stored as the text "{144, 72}", inside the image object
    // itself.
    o.setString("NSSize",
        QStringLiteral("{%1, %2}").arg(QString::number(size.width(), 'g', 6), QString::number(size.height(), 'g', 6)));
    endObject(o, {"NSImage", "NSObject"});
    return uid;
}

// `root` must be a uid returned since the last finish; nullUid is also allowed and gives the
// archive of the null object.
QByteArray KeyedArchiver::finish(quint64 root)
{
    plist_t archive = plist_new_dict();
    plist_dict_set_item(archive, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t objects = plist_new_array();
    for (void* node : mObjects)
        plist_array_append_item(objects, node);
    // Appending handed the nodes to the array, so they are dropped from the list without being
    // freed. If they stayed, the destructor would free them a second time.
    mObjects.clear();
    plist_dict_set_item(archive, "$objects", objects);
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(root));
    plist_dict_set_item(archive, "$top", top);
    plist_dict_set_item(archive, "$version", plist_new_uint(100000));

    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(archive, &bytes, &length);
    QByteArray result;
    // Copies the bytes before the library's buffer is released. If no binary form was produced,
    // `bytes` is still null and the result is empty.
    if (bytes)
        result = QByteArray(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    // Frees the whole tree, including the object nodes taken over from the list.
    plist_free(archive);
    // Restores the state the constructor set up, so the archiver can be used again. The class and
    // list tables must be emptied too, because their uids refer to the list that has just gone.
    add(plist_new_string("$null"));
    mClasses.clear();
    mLists.clear();
    return result;
}
