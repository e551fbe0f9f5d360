/*
 * Turns a keyed archive, held in a binary property list, into fonts, colours, paragraph styles,
 * shadows, attributed strings, images and plain variant trees. `read` comes first: it checks the
 * archive's outer dictionaries and keeps the table that leads from a UID to a property-list
 * object. A decoder then takes a UID, enters a Scope, checks the archived class, fetches fields
 * through the small typed helpers and calls other decoders for nested objects. The first failure
 * is kept in shared state, and from then on no Scope can be entered until the next `read`. Depth,
 * step count and the set of UIDs being decoded are shared by all decoders in the same way.
 */
#include "kernel/foundation/KeyedUnarchiver.h"

#include "kernel/foundation/PlatformFontNames.h"

#include <algorithm>
#include <cmath>

using Type = BinaryPropertyList::Type;

// Entering the decoding of one UID: bounded depth and work, no cycles.
class KeyedUnarchiver::Scope {
public:
    // Leaves mEntered false when decoding must not go on, so every user has to test the scope
    // before touching the object. The limits are checked before any state changes, which means a
    // refused scope has nothing to undo except the step it may have counted.
    Scope(KeyedUnarchiver& owner, quint64 uid)
        : mOwner(owner)
        , mUid(uid)
    {
        // An earlier failure stops new work at once and keeps its own message.
        if (!owner.mFailure.isEmpty())
            return;
        if (owner.mDepth >= maximumDepth) {
            owner.fail(QStringLiteral("nested deeper than %1 levels").arg(maximumDepth));
            return;
        }
        // Steps are never given back when a scope ends, so they bound the total work since `read`.
        // Depth alone would not: if each of 30 nested arrays named the next one twice, the walk
        // would stay shallow and still make about 2^30 visits.
        if (++owner.mSteps > maximumSteps) {
            owner.fail(QStringLiteral("too many objects"));
            return;
        }
        // The set holds just the UIDs on the current path from the outermost decoder. An object
        // shared by two siblings is therefore accepted, while one that contains itself is refused.
        if (owner.mInProgress.contains(uid)) {
            owner.fail(QStringLiteral("reference cycle at UID %1").arg(uid));
            return;
        }
        owner.mInProgress.insert(uid);
        ++owner.mDepth;
        mEntered = true;
    }

    ~Scope()
    {
        // A scope refused because of a cycle carries the same UID as an outer scope that is still
        // open. Removing it here without this test would erase the outer entry and unbalance the
        // depth.
        if (mEntered) {
            mOwner.mInProgress.remove(mUid);
            --mOwner.mDepth;
        }
    }

    explicit operator bool() const { return mEntered; }

private:
    KeyedUnarchiver& mOwner;
    quint64 mUid;
    bool mEntered = false;
};

namespace {

// Parses colour components written as text, such as "1 0.5 0" to {1, 0.5, 0}. Values are limited
// to 0 to 1, while a word that is no finite number, or a ninth number, rejects the whole text.
// Empty text gives an empty list, which the caller refuses by its count.
std::optional<QList<double>> componentNumbers(const QByteArray& text)
{
    QByteArray trimmed = text;
    // `simplified` does not treat a NUL as white space, so a terminating NUL would stay attached
    // to the last number and make its conversion fail.
    while (!trimmed.isEmpty() && (trimmed.endsWith('\0') || trimmed.endsWith(' ')))
        trimmed.chop(1);
    QList<double> numbers;
    for (const QByteArray& part : trimmed.simplified().split(' ')) {
        if (part.isEmpty())
            continue;
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok || !std::isfinite(v) || numbers.size() >= 8)
            return std::nullopt;
        numbers.append(std::clamp(v, 0.0, 1.0));
    }
    return numbers;
}

// A stored number as an int, limited to the range.
int toInt(double v)
{
    // Converting a double outside the int range is undefined behaviour, hence the clamp before the
    // cast. The argument must not be NaN, which a clamp lets through; `number` already filters
    // that out. Fractions are cut toward zero, so 2.9 becomes 2.
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

// Keeps the first reason, because callers up the chain often report a vaguer one for the same
// problem. The constant false lets bool functions write `return fail(...)`; functions that answer
// an optional use `fail(...), std::nullopt`, where the comma discards the false.
bool KeyedUnarchiver::fail(const QString& reason)
{
    if (mFailure.isEmpty())
        mFailure = reason;
    return false;
}

// Drops everything learned from a previous archive, since UIDs have a meaning only within one
// archive. The UID table is filled as the last step, so after a failed read it is empty and
// `archived` answers nullptr for any UID.
bool KeyedUnarchiver::read(const QByteArray& bytes)
{
    mObjects.clear();
    mFailure.clear();
    mLists.clear();
    mInProgress.clear();
    mDepth = 0;
    mSteps = 0;
    mRoot = 0;
    QString reason;
    if (!mList.read(bytes, &reason))
        return fail(QStringLiteral("no binary property list (%1)").arg(reason));
    const Object* top = mList.object(mList.topObject());
    if (!top || top->type != Type::Dictionary)
        return fail(QStringLiteral("no archive dictionary"));
    const Object* archiver = mList.dictionaryValue(*top, QStringLiteral("$archiver"));
    if (!archiver || archiver->type != Type::String || archiver->string != QLatin1String("NSKeyedArchiver"))
        return fail(QStringLiteral("no NSKeyedArchiver archive"));
    const Object* objects = mList.dictionaryValue(*top, QStringLiteral("$objects"));
    const Object* topKeys = mList.dictionaryValue(*top, QStringLiteral("$top"));
    if (!objects || objects->type != Type::Array || !topKeys || topKeys->type != Type::Dictionary)
        return fail(QStringLiteral("no $objects or $top"));
    // The root's UID is checked against the table here, so a stored mRoot is always a valid index
    // after success.
    const Object* root = mList.dictionaryValue(*topKeys, QStringLiteral("root"));
    if (!root || root->type != Type::Uid || root->uid >= objects->references.size())
        return fail(QStringLiteral("no root object"));
    // There are two numberings: a UID is a position in "$objects", and the entry at that position
    // is the property list's own object number. UID 3 may lead to property-list object 17, for
    // instance, so the two must not be mixed.
    mObjects = objects->references;
    mRoot = root->uid;
    return true;
}

// An out-of-range UID gives nullptr without recording a failure; callers decide whether that
// matters.
const BinaryPropertyList::Object* KeyedUnarchiver::archived(quint64 uid) const
{
    return uid < mObjects.size() ? mList.object(mObjects[uid]) : nullptr;
}

// Follows two steps: the object's "$class" UID leads to a description dictionary, and its
// "$classname" is the answer. Any break on the way gives an empty name rather than a failure, so
// raw strings and numbers in the table also have an empty class name.
QString KeyedUnarchiver::className(quint64 uid) const
{
    const Object* o = archived(uid);
    if (!o || o->type != Type::Dictionary)
        return {};
    const Object* classRef = mList.dictionaryValue(*o, QStringLiteral("$class"));
    if (!classRef || classRef->type != Type::Uid)
        return {};
    const Object* description = archived(classRef->uid);
    if (!description || description->type != Type::Dictionary)
        return {};
    const Object* name = mList.dictionaryValue(*description, QStringLiteral("$classname"));
    return name && name->type == Type::String ? name->string : QString();
}

// The gate through which decoders obtain a dictionary of a known class. Only the exact
// "$classname" counts; the superclasses listed in the archive are not consulted, so a subclass has
// to be named in the list to be accepted.
const BinaryPropertyList::Object* KeyedUnarchiver::keyedObject(quint64 uid, std::initializer_list<const char*> classes)
{
    const QString name = className(uid);
    for (const char* accepted : classes)
        if (name == QLatin1String(accepted))
            return archived(uid);
    fail(name.isEmpty() ? QStringLiteral("UID %1 is no archived object").arg(uid)
                        : QStringLiteral("unexpected class %1").arg(name));
    return nullptr;
}

// Hides whether a value is stored inline or by UID, following one reference at most. The result is
// nullptr for a missing key or an out-of-range UID. A reference to UID 0 answers the object in
// slot 0 and not nullptr, so code that must recognise nil uses `fieldUid`.
const BinaryPropertyList::Object* KeyedUnarchiver::field(const Object& keyed, const char* key) const
{
    const Object* value = mList.dictionaryValue(keyed, QLatin1String(key));
    if (value && value->type == Type::Uid)
        return archived(value->uid);
    return value;
}

// Answers the reference itself, for passing on to another decoder. Inline values and out-of-range
// UIDs give nullopt; UID 0 is passed through, and callers compare with 0 to detect nil.
std::optional<quint64> KeyedUnarchiver::fieldUid(const Object& keyed, const char* key) const
{
    const Object* value = mList.dictionaryValue(keyed, QLatin1String(key));
    if (value && value->type == Type::Uid && value->uid < mObjects.size())
        return value->uid;
    return std::nullopt;
}

// Never records a failure, so callers can supply a default with `value_or`. Booleans count as 1 or
// 0, and infinities and NaN count as missing. Integers beyond 2^53 may lose their low digits in
// the double.
std::optional<double> KeyedUnarchiver::number(const Object* value) const
{
    if (!value)
        return std::nullopt;
    switch (value->type) {
    case Type::Integer:
        return double(value->integer);
    case Type::Real:
        if (std::isfinite(value->real))
            return value->real;
        return std::nullopt;
    case Type::Boolean:
        return value->boolean ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// Accepts a bare string or a keyed string object holding its text under "NS.string". Unlike
// `number`, it records a failure for everything else, including nullptr, so it suits required
// values only.
std::optional<QString> KeyedUnarchiver::string(const Object* value)
{
    if (value && value->type == Type::String)
        return value->string;
    if (value && value->type == Type::Dictionary) {
        const Object* classRef = mList.dictionaryValue(*value, QStringLiteral("$class"));
        const Object* description = classRef && classRef->type == Type::Uid ? archived(classRef->uid) : nullptr;
        const Object* name = description ? mList.dictionaryValue(*description, QStringLiteral("$classname")) : nullptr;
        if (name && name->type == Type::String
            && (name->string == QLatin1String("NSString") || name->string == QLatin1String("NSMutableString"))) {
            const Object* text = field(*value, "NS.string");
            if (text && text->type == Type::String)
                return text->string;
        }
    }
    fail(QStringLiteral("a string was expected"));
    return std::nullopt;
}

// Accepts bare data or any dictionary with data under "NS.data"; the class is not looked at here.
// Anything else, nullptr included, is recorded as a failure.
std::optional<QByteArray> KeyedUnarchiver::data(const Object* value)
{
    if (value && value->type == Type::Data)
        return value->data;
    if (value && value->type == Type::Dictionary) {
        const Object* bytes = field(*value, "NS.data");
        if (bytes && bytes->type == Type::Data)
            return bytes->data;
    }
    fail(QStringLiteral("data was expected"));
    return std::nullopt;
}

// Answers the members' UIDs without decoding them. Each is checked against the table, but UID 0 is
// a valid entry, so a nil member reaches the caller. It does not recurse and therefore needs no
// Scope.
std::optional<std::vector<quint64>> KeyedUnarchiver::arrayMembers(quint64 uid)
{
    const Object* o = keyedObject(uid, {"NSArray", "NSMutableArray"});
    if (!o)
        return std::nullopt;
    const Object* members = mList.dictionaryValue(*o, QStringLiteral("NS.objects"));
    if (!members || members->type != Type::Array)
        return fail(QStringLiteral("array without members")), std::nullopt;
    std::vector<quint64> uids;
    uids.reserve(members->references.size());
    for (quint64 ref : members->references) {
        // An array entry is a property-list object number, and the object found there is in turn a
        // UID into "$objects". Both steps are needed to reach the member.
        const Object* m = mList.object(ref);
        if (!m || m->type != Type::Uid || m->uid >= mObjects.size())
            return fail(QStringLiteral("array member out of range")), std::nullopt;
        uids.push_back(m->uid);
    }
    return uids;
}

// Appends keys and value UIDs to two parallel lists, in stored order and with duplicate keys kept.
// After false the lists may hold the entries read before the failure, so callers must discard
// them.
bool KeyedUnarchiver::dictionaryEntries(quint64 uid, std::vector<QString>* keys, std::vector<quint64>* values)
{
    const Object* o = keyedObject(uid, {"NSDictionary", "NSMutableDictionary"});
    if (!o)
        return false;
    const Object* keyList = mList.dictionaryValue(*o, QStringLiteral("NS.keys"));
    const Object* valueList = mList.dictionaryValue(*o, QStringLiteral("NS.objects"));
    if (!keyList && !valueList)
        return true; // an empty dictionary
    // One list without the other, or two of different lengths, would leave keys and values
    // impossible to pair.
    if (!keyList || !valueList || keyList->type != Type::Array || valueList->type != Type::Array
        || keyList->references.size() != valueList->references.size())
        return fail(QStringLiteral("malformed dictionary"));
    for (size_t i = 0; i < keyList->references.size(); ++i) {
        const Object* k = mList.object(keyList->references[i]);
        const Object* v = mList.object(valueList->references[i]);
        if (!k || !v || k->type != Type::Uid || v->type != Type::Uid || v->uid >= mObjects.size())
            return fail(QStringLiteral("dictionary entry out of range"));
        // The key's UID needs no range check of its own: `archived` answers nullptr when it is too
        // large, and `string` turns that into a failure.
        const std::optional<QString> key = string(archived(k->uid));
        if (!key)
            return false;
        keys->push_back(*key);
        values->push_back(v->uid);
    }
    return true;
}

// Expects a space from 1 to 5, as `decodeColor` ensures: 1 and 2 read three RGB numbers, 3 and 4
// one grey level, 5 four CMYK numbers.
std::optional<QColor> KeyedUnarchiver::colorFromComponents(const Object& keyed, int space)
{
    const char* key = space <= 2 ? "NSRGB" : space <= 4 ? "NSWhite" : "NSCMYK";
    const std::optional<QByteArray> text = data(field(keyed, key));
    if (!text)
        return std::nullopt;
    const std::optional<QList<double>> c = componentNumbers(*text);
    const qsizetype needed = space <= 2 ? 3 : space <= 4 ? 1 : 4;
    if (!c || c->size() < needed)
        return fail(QStringLiteral("bad colour components")), std::nullopt;
    // A number after the needed ones is the alpha. In space 3 the text "0.5 0.25" needs one number
    // and has two, giving mid grey with alpha 0.25; "0.5" alone is opaque.
    const double alpha = c->size() > needed ? c->at(needed) : 1.0;
    if (space <= 2)
        return QColor::fromRgbF(float(c->at(0)), float(c->at(1)), float(c->at(2)), float(alpha));
    if (space <= 4)
        return QColor::fromRgbF(float(c->at(0)), float(c->at(0)), float(c->at(0)), float(alpha));
    // Each ink removes its part of the light and black scales what is left. Components 0 1 1 0.5
    // give red (1 - 0) * (1 - 0.5) = 0.5, with green and blue 0.
    const double k = c->at(3);
    return QColor::fromRgbF(float((1 - c->at(0)) * (1 - k)), float((1 - c->at(1)) * (1 - k)),
        float((1 - c->at(2)) * (1 - k)), float(alpha));
}

// Numeric spaces are read directly, while space 6 recurses into the colour it carries. The Scope
// stays open during that call, so a named colour that refers back to itself ends as a cycle
// failure.
std::optional<QColor> KeyedUnarchiver::decodeColor(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSColor"});
    if (!o)
        return std::nullopt;
    const std::optional<double> space = number(field(*o, "NSColorSpace"));
    if (!space)
        return fail(QStringLiteral("colour without a colour space")), std::nullopt;
    const int s = toInt(*space);
    if (s >= 1 && s <= 5)
        return colorFromComponents(*o, s);
    if (s == 6) {
        // A named (catalog) colour carries its value as a colour.
        const std::optional<quint64> fallback = fieldUid(*o, "NSColor");
        if (fallback)
            return decodeColor(*fallback);
    }
    fail(QStringLiteral("unsupported colour space %1").arg(s));
    return std::nullopt;
}

// Builds nested QVariant strings, lists and maps. Numbers, booleans and data are refused, also
// inside containers, and one refused member fails the whole tree. A container's Scope is held
// while its members are decoded, which is how a loop through several containers is noticed.
std::optional<QVariant> KeyedUnarchiver::decodePlainTree(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = archived(uid);
    // UID 0 has to be refused before the string test below, because "$null" is itself stored as a
    // string and would otherwise come out as ordinary text.
    if (!o || uid == 0)
        return fail(QStringLiteral("nil in a plain tree")), std::nullopt;
    // Bare strings have no "$class", so they must be handled before the tests on the class name.
    if (o->type == Type::String)
        return QVariant(o->string);
    const QString name = className(uid);
    if (name == QLatin1String("NSString") || name == QLatin1String("NSMutableString")) {
        const std::optional<QString> text = string(o);
        return text ? std::optional<QVariant>(QVariant(*text)) : std::nullopt;
    }
    if (name == QLatin1String("NSArray") || name == QLatin1String("NSMutableArray")) {
        const std::optional<std::vector<quint64>> members = arrayMembers(uid);
        if (!members)
            return std::nullopt;
        QVariantList list;
        list.reserve(qsizetype(members->size()));
        for (quint64 member : *members) {
            std::optional<QVariant> value = decodePlainTree(member);
            if (!value)
                return std::nullopt;
            list.append(std::move(*value));
        }
        return QVariant(list);
    }
    if (name == QLatin1String("NSDictionary") || name == QLatin1String("NSMutableDictionary")) {
        std::vector<QString> keys;
        std::vector<quint64> values;
        if (!dictionaryEntries(uid, &keys, &values))
            return std::nullopt;
        QVariantMap map;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::optional<QVariant> value = decodePlainTree(values[i]);
            if (!value)
                return std::nullopt;
            // With duplicate keys the later entry replaces the earlier one.
            map.insert(keys[i], std::move(*value));
        }
        return QVariant(map);
    }
    fail(name.isEmpty() ? QStringLiteral("UID %1 is no plain tree").arg(uid) : QStringLiteral("unexpected class %1").arg(name));
    return std::nullopt;
}

// A name is required, but a missing or unusable size falls back to 12. If `string` has already
// failed, its reason stays and the one given here is not used; "font without a name" is seen for
// an empty name.
std::optional<QFont> KeyedUnarchiver::decodeFont(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSFont"});
    if (!o)
        return std::nullopt;
    const std::optional<QString> name = string(field(*o, "NSName"));
    const std::optional<double> size = number(field(*o, "NSSize"));
    if (!name || name->isEmpty())
        return fail(QStringLiteral("font without a name")), std::nullopt;
    return fontFromPlatformName(*name, size.value_or(12.0));
}

// Keeps just numbers, booleans and strings, each with its stored type. Unlike in
// `decodePlainTree`, a value of another kind is skipped without failing. Values are not followed
// further, so no Scope is opened.
std::optional<QVariantMap> KeyedUnarchiver::decodeOptions(quint64 uid)
{
    std::vector<QString> keys;
    std::vector<quint64> values;
    if (!dictionaryEntries(uid, &keys, &values))
        return std::nullopt;
    QVariantMap options;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Object* v = archived(values[i]);
        if (!v)
            continue;
        if (v->type == Type::Boolean)
            options.insert(keys[i], v->boolean);
        else if (v->type == Type::Integer)
            options.insert(keys[i], v->integer);
        else if (v->type == Type::Real)
            options.insert(keys[i], v->real);
        else if (v->type == Type::String && values[i] != 0)
            options.insert(keys[i], v->string);
        // Other values (character sets of decimal tabs) are not kept.
    }
    return options;
}

// A missing location becomes 0. "NSTextAlignment" decides the tab type when it is a number;
// "NSType" is consulted only without it.
std::optional<ParagraphStyle::TextTab> KeyedUnarchiver::decodeTab(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSTextTab"});
    if (!o)
        return std::nullopt;
    ParagraphStyle::TextTab tab;
    tab.location = number(field(*o, "NSLocation")).value_or(0.0);
    if (const std::optional<double> alignment = number(field(*o, "NSTextAlignment"))) {
        // Here 1 is right and 2 is centre; every other value becomes a left tab.
        const int a = toInt(*alignment);
        tab.type = a == 1 ? ParagraphStyle::TextTab::RightTab
            : a == 2      ? ParagraphStyle::TextTab::CenterTab
                          : ParagraphStyle::TextTab::LeftTab;
    } else {
        // Only the low four bits carry the type, so 0x12 is read as 2. Codes 0 to 3 are cast
        // directly, which requires the enumerators of TextTab::Type to keep the stored numbering;
        // 4 to 15 become a left tab.
        const int t = toInt(number(field(*o, "NSType")).value_or(0.0)) & 0xF;
        tab.type = t >= 0 && t <= 3 ? ParagraphStyle::TextTab::Type(t) : ParagraphStyle::TextTab::LeftTab;
    }
    if (const std::optional<quint64> options = fieldUid(*o, "NSTabOptions"); options && *options != 0) {
        const std::optional<QVariantMap> decoded = decodeOptions(*options);
        if (!decoded)
            return std::nullopt;
        tab.options = *decoded;
        if (tab.options.remove(QStringLiteral("NSTabColumnTerminatorsAttributeName")) > 0)
            tab.type = ParagraphStyle::TextTab::DecimalTab;
    }
    return tab;
}

// Missing or out-of-range simple fields fall back to a default, whereas a malformed tab list fails
// the whole style.
std::optional<ParagraphStyle> KeyedUnarchiver::decodeParagraphStyle(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSParagraphStyle", "NSMutableParagraphStyle"});
    if (!o)
        return std::nullopt;
    ParagraphStyle style;
    // The cast relies on Alignment numbering its values 0 to 4 as stored. Anything else, such as
    // 7, becomes natural alignment.
    const int alignment = toInt(number(field(*o, "NSAlignment")).value_or(ParagraphStyle::NaturalAlignment));
    style.alignment = alignment >= 0 && alignment <= 4 ? ParagraphStyle::Alignment(alignment)
                                                       : ParagraphStyle::NaturalAlignment;
    // Pairs each key with the member it fills, so another plain measure needs just one more row.
    const std::pair<const char*, double*> reals[] = {
        {"NSLineSpacing", &style.lineSpacing},
        {"NSParagraphSpacing", &style.paragraphSpacing},
        {"NSParagraphSpacingBefore", &style.paragraphSpacingBefore},
        {"NSHeadIndent", &style.headIndent},
        {"NSTailIndent", &style.tailIndent},
        {"NSFirstLineHeadIndent", &style.firstLineHeadIndent},
        {"NSMinLineHeight", &style.minimumLineHeight},
        {"NSMaxLineHeight", &style.maximumLineHeight},
        {"NSLineHeightMultiple", &style.lineHeightMultiple},
        {"NSDefaultTabInterval", &style.defaultTabInterval},
    };
    // A missing measure is set to 0, overwriting whatever default ParagraphStyle gave it.
    for (const auto& [key, target] : reals)
        *target = number(field(*o, key)).value_or(0.0);
    const int lineBreak = toInt(number(field(*o, "NSLineBreakMode")).value_or(0.0));
    style.lineBreakMode = lineBreak >= 0 && lineBreak <= 5 ? ParagraphStyle::LineBreakMode(lineBreak)
                                                           : ParagraphStyle::WordWrapping;
    // Three cases differ: without the key the style keeps its default tab stops, nil leaves it
    // with none, and an array replaces them. The clear must precede the appends, or the defaults
    // would be mixed with the stored stops.
    if (const std::optional<quint64> tabs = fieldUid(*o, "NSTabStops")) {
        style.tabStops.clear();
        if (*tabs != 0) {
            const std::optional<std::vector<quint64>> members = arrayMembers(*tabs);
            if (!members)
                return std::nullopt;
            for (quint64 member : *members) {
                const std::optional<ParagraphStyle::TextTab> tab = decodeTab(member);
                if (!tab)
                    return std::nullopt;
                style.tabStops.append(*tab);
            }
        }
    }
    return style;
}

std::optional<PlatformShadow> KeyedUnarchiver::decodeShadow(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSShadow"});
    if (!o)
        return std::nullopt;
    PlatformShadow shadow;
    shadow.offsetX = float(number(field(*o, "NSShadowHoriz")).value_or(0.0));
    // The vertical offset changes sign on the way in: a stored 2 becomes -2. The minus applies to
    // the result of `value_or`, not to the optional.
    shadow.offsetY = float(-number(field(*o, "NSShadowVert")).value_or(0.0));
    shadow.blurRadius = float(number(field(*o, "NSShadowBlurRadius")).value_or(0.0));
    // A missing or nil colour leaves the default of PlatformShadow, but a colour that is present
    // and cannot be decoded fails the shadow.
    if (const std::optional<quint64> color = fieldUid(*o, "NSShadowColor"); color && *color != 0) {
        const std::optional<QColor> decoded = decodeColor(*color);
        if (!decoded)
            return std::nullopt;
        shadow.color = *decoded;
    }
    return shadow;
}

// Reads objects whose whole content is one integer under "$0". The caller names the single
// accepted class; a missing number counts as 0.
std::optional<int> KeyedUnarchiver::decodeIntegerObject(quint64 uid, const char* name)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {name});
    if (!o)
        return std::nullopt;
    const double v = number(field(*o, "$0")).value_or(0.0);
    return toInt(v);
}

// Keeps one list object per UID, so attribute sets that refer to the same archived list share one
// pointer and stay recognisable as the same list. Two archived lists with equal types remain
// separate. A nullptr result means that a failure was recorded.
std::shared_ptr<CCTextList> KeyedUnarchiver::decodeTextList(quint64 uid)
{
    const auto known = mLists.constFind(uid);
    if (known != mLists.constEnd())
        return *known;
    const std::optional<int> type = decodeIntegerObject(uid, "CCTextList");
    if (!type)
        return nullptr;
    auto list = std::make_shared<CCTextList>(*type);
    // Stored only after success; later references return above without using a step.
    mLists.insert(uid, list);
    return list;
}

// The decoders' results are assigned unchecked, since a failed one leaves mFailure set. That ends
// the loop, and the test after it discards the half-filled set. An empty dictionary gives an empty
// set.
std::optional<AttributeSet> KeyedUnarchiver::decodeAttributes(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    std::vector<QString> keys;
    std::vector<quint64> values;
    if (!dictionaryEntries(uid, &keys, &values))
        return std::nullopt;
    AttributeSet a;
    for (size_t i = 0; i < keys.size() && mFailure.isEmpty(); ++i) {
        const QString& name = keys[i];
        const quint64 v = values[i];
        if (name == AttributeSet::fontAttributeName) {
            a.font = decodeFont(v);
        } else if (name == AttributeSet::foregroundColorAttributeName) {
            a.foregroundColor = decodeColor(v);
        } else if (name == AttributeSet::backgroundColorAttributeName) {
            a.backgroundColor = decodeColor(v);
        } else if (name == AttributeSet::paragraphStyleAttributeName) {
            a.paragraphStyle = decodeParagraphStyle(v);
        } else if (name == AttributeSet::shadowAttributeName) {
            a.shadow = decodeShadow(v);
        } else if (name == AttributeSet::textTagAttributeName) {
            if (const std::optional<int> tag = decodeIntegerObject(v, "CCTextTagAttribute"))
                a.textTag = CCTextTagAttribute(*tag);
        } else if (name == AttributeSet::textListAttributeName) {
            a.textList = decodeTextList(v);
        } else if (name == AttributeSet::kernAttributeName || name == AttributeSet::baselineOffsetAttributeName
            || name == AttributeSet::underlineAttributeName || name == AttributeSet::anchorTextAttributeName
            || name == AttributeSet::ligatureAttributeName) {
            // These values are numbers placed directly in the object table, so they are read
            // without a class check or a Scope.
            const std::optional<double> n = number(archived(v));
            if (!n) {
                fail(QStringLiteral("attribute %1 is no number").arg(name));
            } else if (name == AttributeSet::kernAttributeName) {
                a.kern = *n;
            } else if (name == AttributeSet::baselineOffsetAttributeName) {
                a.baselineOffset = *n;
            } else if (name == AttributeSet::underlineAttributeName) {
                // Negative styles become 0.
                a.underlineStyle = std::max(0, toInt(*n));
            } else if (name == AttributeSet::ligatureAttributeName) {
                // Limited to 0 to 2, so a stored 5 is taken as 2.
                a.ligature = std::clamp(toInt(*n), 0, 2);
            } else {
                a.anchorText = *n != 0.0;
            }
        }
        // Attributes the program does not use are left out.
    }
    if (!mFailure.isEmpty())
        return std::nullopt;
    return a;
}

// Handles two layouts. Without "NSAttributeInfo", "NSAttributes" is one dictionary for the whole
// text; with it, "NSAttributes" is an array of dictionaries and the info is a table of runs, each
// a length and an index into that array. Text with no attributes, or empty text, returns before
// either is read.
std::optional<AttributedString> KeyedUnarchiver::decodeAttributedString(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSAttributedString", "NSMutableAttributedString", "NSTextStorage"});
    if (!o)
        return std::nullopt;
    const std::optional<QString> text = string(field(*o, "NSString"));
    if (!text)
        return std::nullopt;
    AttributedString result(*text);
    const std::optional<quint64> attributes = fieldUid(*o, "NSAttributes");
    if (!attributes || *attributes == 0 || text->isEmpty())
        return result;

    const Object* info = field(*o, "NSAttributeInfo");
    if (!info) {
        const std::optional<AttributeSet> all = decodeAttributes(*attributes);
        if (!all)
            return std::nullopt;
        result.setAttributes(*all, {0, result.length()});
        return result;
    }
    const std::optional<QByteArray> table = data(info);
    const std::optional<std::vector<quint64>> sets = table ? arrayMembers(*attributes) : std::nullopt;
    if (!sets)
        return std::nullopt;
    // Each set is decoded when a run first uses it and then reused, so many runs can share a set
    // at the cost of one decoding. Sets that no run names are never decoded.
    std::vector<std::optional<AttributeSet>> decoded(sets->size());
    qsizetype position = 0, at = 0;
    // Reads one number stored seven bits per byte, lowest bits first, with the high bit set on all
    // but the last byte. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300. It fails if the table ends
    // first or if ten bytes pass without a last one.
    auto next = [&](quint64* value) {
        quint64 v = 0;
        for (int shift = 0; shift < 64 && at < table->size(); shift += 7) {
            const unsigned char b = static_cast<unsigned char>(table->at(at++));
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                *value = v;
                return true;
            }
        }
        return false;
    };
    while (at < table->size()) {
        quint64 length = 0, index = 0;
        if (!next(&length) || !next(&index))
            return fail(QStringLiteral("truncated run table")), std::nullopt;
        // The length is compared unsigned with the characters left, which are never negative
        // because earlier runs passed this same test. A huge length is thus refused before the
        // cast to qsizetype could change it. Zero is refused so that every run moves forward.
        if (length == 0 || index >= sets->size() || length > quint64(result.length() - position))
            return fail(QStringLiteral("run table does not match the text")), std::nullopt;
        // Runs that reuse a decoded set open no Scope, so they are counted here against the same
        // limit.
        if (++mSteps > maximumSteps)
            return fail(QStringLiteral("too many objects")), std::nullopt;
        if (!decoded[index]) {
            decoded[index] = decodeAttributes((*sets)[index]);
            if (!decoded[index])
                return std::nullopt;
        }
        // For eight characters, the table 5 0 3 1 gives characters 0 to 4 set 0 and 5 to 7 set 1,
        // leaving the position at 8.
        result.setAttributes(*decoded[index], {position, qsizetype(length)});
        position += qsizetype(length);
    }
    // Runs have to cover the text exactly; an empty table for non-empty text ends up here too.
    if (position != result.length())
        return fail(QStringLiteral("run table does not cover the text")), std::nullopt;
    return result;
}

// Looks through the groups in "NSReps", each an array of members, and answers the first bitmap
// data that is not empty. The size is optional, the data is not.
std::optional<KeyedUnarchiver::Image> KeyedUnarchiver::decodeImage(quint64 uid)
{
    Scope scope(*this, uid);
    if (!scope)
        return std::nullopt;
    const Object* o = keyedObject(uid, {"NSImage"});
    if (!o)
        return std::nullopt;
    Image image;
    const Object* size = field(*o, "NSSize");
    // Parses the form "{32, 16}" into 32 by 16. Text without exactly two parts leaves the size at
    // its default, and a part that is no number becomes 0.
    if (size && size->type == Type::String) {
        QString s = size->string;
        s.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        const QStringList parts = s.split(QLatin1Char(','));
        if (parts.size() == 2)
            image.size = QSizeF(parts[0].trimmed().toDouble(), parts[1].trimmed().toDouble());
    }
    const std::optional<quint64> reps = fieldUid(*o, "NSReps");
    const std::optional<std::vector<quint64>> groups = reps ? arrayMembers(*reps) : std::nullopt;
    if (!groups)
        return fail(QStringLiteral("image without representations")), std::nullopt;
    for (quint64 group : *groups) {
        const std::optional<std::vector<quint64>> members = arrayMembers(group);
        if (!members)
            return std::nullopt;
        // Members that are neither data nor a dictionary, such as a number or nil, are passed
        // over. A dictionary of a class outside the list below fails the image instead.
        for (quint64 member : *members) {
            const Object* m = archived(member);
            if (m && m->type == Type::Data) {
                image.representation = m->data;
            } else if (m && m->type == Type::Dictionary) {
                const Object* rep = keyedObject(member, {"NSBitmapImageRep", "NSData", "NSMutableData"});
                if (!rep)
                    return std::nullopt;
                const Object* tiff = field(*rep, "NSTIFFRepresentation");
                // Without a TIFF field the member itself is given to `data`, which then finds the
                // bytes of an archived data object under "NS.data".
                const std::optional<QByteArray> bytes = data(tiff ? tiff : m);
                if (!bytes)
                    return std::nullopt;
                image.representation = *bytes;
            }
            // Empty data does not end the search; the next member or group may still supply the
            // bitmap.
            if (!image.representation.isEmpty())
                return image;
        }
    }
    fail(QStringLiteral("image without bitmap data"));
    return std::nullopt;
}
