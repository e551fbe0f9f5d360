/*
 * Reads and writes a keyed archive: a dictionary whose values are texts, encoded data, arrays or
 * further dictionaries. The typed methods rest on SetValue and GetValue; numbers, rectangles and
 * points travel as text and are parsed leniently by the helpers at the top, while fonts, colours
 * and attributed texts travel as keyed archive data. Storing an array needs an order:
 * BeginArrayData, SetData for each nested archive, then EndArrayData with the key. On loading,
 * GetData attaches the array to a second archive, which GetArrayCount and objectAtIndexInArray
 * then read. Copies share one dictionary, so a write through one shows in the others.
 */
#include "kernel/foundation/CDDArchive.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "platform/Localization.h"

#include <QDebug>

#include <cfloat>
#include <charconv>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// The keys of a save or an opening are the same few dozen texts over and
// over: each is decoded once per thread and then shared (one text in every
// dictionary that holds it), instead of once per value.
struct KeyHash {
    using is_transparent = void;
    // Hashing a string_view, together with std::equal_to<>, lets find look up a key without
    // building a std::string first.
    size_t operator()(std::string_view key) const { return std::hash<std::string_view> {}(key); }
};

// The key must not be null, as the string_view measures its length; GetValue and SetValue check
// this before calling.
QString archiveKey(const char* key)
{
    // Keys made on the fly (numbered items) are decoded each time once
    // this many are known.
    constexpr size_t kMaximumKnownKeys = 4096;
    thread_local std::unordered_map<std::string, QString, KeyHash, std::equal_to<>> known;
    const std::string_view text(key);
    if (const auto it = known.find(text); it != known.end())
        return it->second;
    QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (known.size() < kMaximumKnownKeys)
        known.emplace(std::string(text), decoded);
    return decoded;
}

CDDString& globalArchivePath()
{
    static CDDString path;
    return path;
}

// While this is true, GetArchivePath answers with the global path for every archive, whatever path
// the archive itself holds.
bool gOverrideGlobalArchivePath = false;

QString keyText(const char* key)
{
    return key ? QString::fromUtf8(key) : QString();
}

void logUnreadable(const char* key, const char* what)
{
    qWarning().noquote() << QStringLiteral("Archive value \"%1\" is no %2").arg(keyText(key), QLatin1String(what));
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The integer at the start of the text, as the platform's text objects
// read it: leading white space and a sign allowed, 0 when there is no
// digit, limited to the range.
qint64 leadingInteger(const QString& s, qint64 low, qint64 high)
{
    qsizetype i = 0;
    while (i < s.size() && isSpace(s.at(i)))
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    bool overflow = false;
    // isDigit is also true for the digits of other scripts; the test against 0x80 leaves only 0 to
    // 9, on which the subtraction of '0' relies.
    for (; i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 0x80; ++i) {
        const int digit = s.at(i).unicode() - '0';
        // Tested before multiplying, so value never passes LLONG_MAX: 922337203685477580 still
        // takes a 7, but an 8 sets overflow.
        if (value > (LLONG_MAX - digit) / 10)
            overflow = true;
        else
            value = value * 10 + digit;
    }
    if (overflow)
        return negative ? low : high;
    value = negative ? -value : value;
    // For the int range "-12abc" gives -12 and "3000000000" gives INT_MAX.
    return std::clamp(value, low, high);
}

// The real number at the start of `s` from `i` on (digits, a point, an
// exponent; no "nan" or "inf"); 0 when there is none. `end` is set past it.
double leadingReal(const QString& s, qsizetype i, qsizetype* end = nullptr)
{
    while (i < s.size() && isSpace(s.at(i)))
        ++i;
    std::string text;
    // Gives '\0' past the end and for characters outside ASCII, so the loops below stop there
    // without bounds checks of their own.
    auto ascii = [&](qsizetype k) { return k < s.size() && s.at(k).unicode() < 0x80 ? char(s.at(k).unicode()) : '\0'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool negative = false;
    if (ascii(i) == '+' || ascii(i) == '-') {
        negative = ascii(i) == '-';
        ++i;
    }
    bool digits = false;
    while (isDigit(ascii(i))) {
        text += ascii(i++);
        digits = true;
    }
    if (ascii(i) == '.') {
        text += '.';
        ++i;
        while (isDigit(ascii(i))) {
            text += ascii(i++);
            digits = true;
        }
    }
    // An exponent counts only when a digit follows: "2e-3" reads as 0.002, but "2e" reads as 2 and
    // `end` stays at the e.
    if (digits && (ascii(i) == 'e' || ascii(i) == 'E')) {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (ascii(k) == '+' || ascii(k) == '-')
            exponent += ascii(k++);
        if (isDigit(ascii(k))) {
            while (isDigit(ascii(k)))
                exponent += ascii(k++);
            text += exponent;
            i = k;
        }
    }
    if (end)
        *end = i;
    if (!digits)
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range, the sign of the exponent decides: "1e-400" gives 0 and "1e400" gives DBL_MAX.
    if (result.ec == std::errc::result_out_of_range)
        value = text.find('e') != std::string::npos && text[text.find('e') + 1] == '-' ? 0.0 : DBL_MAX;
    return negative ? -value : value;
}

// The single-precision value the platform reads from a text.
float floatValue(const QString& s)
{
    const double v = leadingReal(s, 0);
    return float(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
}

// The numbers of a rectangle or point string, in order; missing ones 0.
QList<float> numbersOf(const QString& s, int count)
{
    QList<float> numbers;
    qsizetype i = 0;
    while (i < s.size() && numbers.size() < count) {
        const QChar c = s.at(i);
        // A sign or point starts a number only before a digit or another point; braces, commas and
        // blanks are stepped over. "{{1, 2}, {3, 4}}" gives 1, 2, 3 and 4.
        const bool startsNumber = c.isDigit()
            || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) && i + 1 < s.size()
                && (s.at(i + 1).isDigit() || s.at(i + 1) == QLatin1Char('.')));
        if (!startsNumber) {
            ++i;
            continue;
        }
        qsizetype end = i;
        const double v = leadingReal(s, i, &end);
        numbers.append(float(std::clamp(v, -double(FLT_MAX), double(FLT_MAX))));
        // isDigit accepts digits of other scripts, which leadingReal does not consume; stepping at
        // least one character keeps the loop from standing still.
        i = std::max(end, i + 1);
    }
    // The padding guarantees `count` entries, so callers index the result without checking its
    // size.
    while (numbers.size() < count)
        numbers.append(0.0f);
    return numbers;
}

// The platform's "%g" of a float.
QString shortNumber(float v)
{
    // Six significant digits are kept: 0.1f is written as "0.1", and 1234567 as "1.23457e+06",
    // which reads back as 1234570.
    return QString::number(double(v), 'g', 6);
}

} // namespace

// ---- Construction and ownership ----

CDDArchive::CDDArchive(bool storing, packageType type)
    : mbStoring(storing)
    , mPackageType(type)
{
    // An archive for loading starts without a dictionary, and GetValue finds nothing until Attach
    // supplies one. A picture list is made only when storing a ptPackage archive.
    if (storing) {
        mDictionary = std::make_shared<ArchiveDictionary>();
        if (type == ptPackage)
            mPictureFiles = std::make_shared<ArchiveArray>();
    }
}

// The copy shares the dictionary and the picture list, but not an array opened by BeginArrayData.
// Its path is what GetArchivePath gives, so a copy made while the global override is on keeps the
// global path after the override ends.
CDDArchive::CDDArchive(const CDDArchive& other)
    : mbStoring(other.mbStoring)
    , mDictionary(other.mDictionary)
    , mPictureFiles(other.mPictureFiles)
    , mPackageType(other.mPackageType)
    , mArchivePath(other.GetArchivePath())
{
}

CDDArchive& CDDArchive::operator=(const CDDArchive& other)
{
    if (this != &other) {
        mbStoring = other.mbStoring;
        mDictionary = other.mDictionary;
        mPictureFiles = other.mPictureFiles;
        mPackageType = other.mPackageType;
        mArchivePath = other.GetArchivePath();
    }
    return *this;
}

CDDArchive::~CDDArchive() = default;

bool CDDArchive::IsStoring() const
{
    return mbStoring;
}

packageType CDDArchive::GetPackageType() const
{
    return mPackageType;
}

void CDDArchive::Attach(ArchiveDictionaryRef dictionary)
{
    mDictionary = std::move(dictionary);
}

// Leaves this archive without a dictionary: later reads find nothing and later writes are dropped.
ArchiveDictionaryRef CDDArchive::Dettach()
{
    return std::exchange(mDictionary, nullptr);
}

ArchiveDictionaryRef CDDArchive::GetDictionary() const
{
    return mDictionary;
}

void CDDArchive::AttachArray(ArchiveArrayRef array)
{
    mOpenArray = std::move(array);
}

ArchiveArrayRef CDDArchive::DettachArray()
{
    return std::exchange(mOpenArray, nullptr);
}

ArchiveArrayRef CDDArchive::GetPictureFileList() const
{
    return mPictureFiles;
}

bool CDDArchive::AddPictureFileRecord(const QByteArray& data, const QString& dataRef) const
{
    // Without a picture list, as in a newly made archive for loading, nothing is recorded and the
    // caller learns it from the result.
    if (!mPictureFiles)
        return false;
    mPictureFiles->push_back(makePictureFileRecord(data, dataRef));
    return true;
}

void CDDArchive::SetArchivePath(const CDDString& path)
{
    mArchivePath = path;
}

CDDString CDDArchive::GetArchivePath() const
{
    return gOverrideGlobalArchivePath ? globalArchivePath() : mArchivePath;
}

void CDDArchive::SetGlobalArchivePath(const CDDString& path)
{
    globalArchivePath() = path;
}

void CDDArchive::SetOverrideGlobalArchivePath(bool override)
{
    gOverrideGlobalArchivePath = override;
}

ArchiveValue CDDArchive::GetValue(const char* key) const
{
    // A null key, a missing dictionary and an absent entry all give the same none value, so
    // callers have one case to test.
    if (!key || !mDictionary)
        return {};
    const auto it = mDictionary->find(archiveKey(key));
    return it == mDictionary->end() ? ArchiveValue() : it->second;
}

void CDDArchive::SetValue(const char* key, const ArchiveValue& value) const
{
    // Replaces an earlier value under the same key. Without a key or a dictionary it does nothing,
    // and the SetData methods that end here still return true.
    if (key && mDictionary)
        (*mDictionary)[archiveKey(key)] = value;
}

// ---- Storing ----

bool CDDArchive::SetData(const char* key, int value) const
{
    SetValue(key, ArchiveValue::string(QString::number(value)));
    return true;
}

bool CDDArchive::SetData(const char* key, long value) const
{
    SetValue(key, ArchiveValue::string(QString::number(value)));
    return true;
}

bool CDDArchive::SetData(const char* key, double value) const
{
    // Three decimals are kept: 1.23456 is stored as "1.235" and 0.0004 as "0.000".
    SetValue(key, ArchiveValue::string(QString::number(value, 'f', 3)));
    return true;
}

bool CDDArchive::SetData(const char* key, float value) const
{
    return SetData(key, double(value));
}

bool CDDArchive::SetData(const char* key, bool value) const
{
    SetValue(key, ArchiveValue::string(value ? QStringLiteral("YES") : QStringLiteral("NO")));
    return true;
}

bool CDDArchive::SetData(const char* key, const QFont* font) const
{
    // A null font stores nothing and leaves an earlier value under the key in place.
    if (font)
        SetValue(key, ArchiveValue::data(keyedArchiveDataFromFont(*font)));
    return true;
}

bool CDDArchive::SetData(const char* key, const CDDColor& color) const
{
    SetValue(key, ArchiveValue::data(keyedArchiveDataFromColor(color.getData())));
    return true;
}

bool CDDArchive::SetData(const char* key, const CDDPen& pen) const
{
    // Width 1.5 with style 2 becomes "1.50,2", which the GetData for pens splits at the comma.
    SetValue(key, ArchiveValue::string(QString::number(pen.mWidth, 'f', 2) + QLatin1Char(',') + QString::number(pen.mStyle)));
    return true;
}

bool CDDArchive::SetData(const char* key, const AttributedString& textStorage) const
{
    // An empty text writes nothing; if the key is absent, the matching GetData returns false and
    // its caller's text stays as it was.
    if (textStorage.isEmpty())
        return true;
    const QByteArray data = keyedArchiveDataFromAttributedString(textStorage);
    if (!data.isEmpty())
        SetValue(key, ArchiveValue::data(data));
    return true;
}

bool CDDArchive::SetData(const char* key, const CDDString& string) const
{
    const QString& s = string.getData();
    SetValue(key, ArchiveValue::string(s.isNull() ? QStringLiteral("") : s));
    return true;
}

bool CDDArchive::SetData(const char* key, const CDDArchive& nested) const
{
    // An archive that shares this one's dictionary is refused, as it would be stored inside
    // itself.
    if (!nested.mDictionary || nested.mDictionary == mDictionary) {
        qWarning().noquote() << QStringLiteral("Nested archive \"%1\" not stored: %2")
                                    .arg(keyText(key),
                                        nested.mDictionary ? QStringLiteral("it is this archive")
                                                           : QStringLiteral("it has no dictionary"));
        return false;
    }
    // With an array open, the nested archive becomes its next element and the key goes unused.
    // Values of other kinds still go to the dictionary.
    if (mOpenArray)
        mOpenArray->push_back(ArchiveValue::dictionary(nested.mDictionary));
    else
        SetValue(key, ArchiveValue::dictionary(nested.mDictionary));
    // The nested archive's picture records are added to this one's list. When both hold the same
    // list, as copies do, this is skipped, since it would double the records.
    if (mPictureFiles && nested.mPictureFiles && mPictureFiles != nested.mPictureFiles)
        mPictureFiles->insert(mPictureFiles->end(), nested.mPictureFiles->begin(), nested.mPictureFiles->end());
    return true;
}

bool CDDArchive::SetData(const char* key) const
{
    // Takes the leading integer of the bundle version, so "12.3" is stored as 12.
    const int version = int(leadingInteger(CAEnvironment::bundleVersion(), INT_MIN, INT_MAX));
    return SetData(key, version);
}

bool CDDArchive::SetRectData(const char* key, double x, double y, double width, double height) const
{
    const NSRect r = NSMakeRect(x, y, width, height);
    // An x of 1.5, y of 2, width of 100 and height of 50 give "{{1.5, 2}, {100, 50}}", the form
    // numbersOf takes apart again.
    SetValue(key,
        ArchiveValue::string(QStringLiteral("{{%1, %2}, {%3, %4}}")
                                 .arg(shortNumber(r.origin.x), shortNumber(r.origin.y), shortNumber(r.size.width),
                                     shortNumber(r.size.height))));
    return true;
}

bool CDDArchive::SetPointData(const char* key, const NSPoint& point) const
{
    SetValue(key, ArchiveValue::string(QStringLiteral("{%1, %2}").arg(shortNumber(point.x), shortNumber(point.y))));
    return true;
}

// ---- Loading ----

bool CDDArchive::numberTextForKey(const char* key, QString* text) const
{
    // An absent key fails quietly, a value of another kind with a log line; both leave the
    // caller's number alone. A text without digits still counts as found and reads as 0.
    const ArchiveValue v = GetValue(key);
    if (v.isNone())
        return false;
    if (!v.isString()) {
        logUnreadable(key, "number");
        return false;
    }
    *text = v.toString();
    return true;
}

bool CDDArchive::GetData(const char* key, int* value) const
{
    QString text;
    if (!numberTextForKey(key, &text))
        return false;
    if (value)
        *value = int(leadingInteger(text, INT_MIN, INT_MAX));
    return true;
}

bool CDDArchive::GetData(const char* key, long* value) const
{
    QString text;
    if (!numberTextForKey(key, &text))
        return false;
    if (value)
        *value = long(leadingInteger(text, LONG_MIN, LONG_MAX));
    return true;
}

bool CDDArchive::GetData(const char* key, double* value) const
{
    QString text;
    if (!numberTextForKey(key, &text))
        return false;
    // The value passes through single precision: a stored "0.100" comes back as about
    // 0.1000000015.
    if (value)
        *value = double(floatValue(text));
    return true;
}

bool CDDArchive::GetData(const char* key, float* value) const
{
    QString text;
    if (!numberTextForKey(key, &text))
        return false;
    if (value)
        *value = floatValue(text);
    return true;
}

bool CDDArchive::GetData(const char* key, bool* value) const
{
    const ArchiveValue v = GetValue(key);
    const QString s = v.toString();
    // Only the exact words YES and NO count. Anything else, an absent key included, returns false
    // without a log line and leaves the caller's value alone, so a default set beforehand
    // survives.
    if (!v.isString() || (s != QLatin1String("YES") && s != QLatin1String("NO")))
        return false;
    if (value)
        *value = s == QLatin1String("YES");
    return true;
}

bool CDDArchive::GetData(const char* key, QFont* font) const
{
    const ArchiveValue v = GetValue(key);
    // This method returns true in every case, so the result does not tell whether a font was read;
    // an absent or undecodable value leaves the font as it was.
    if (v.isNone())
        return true;
    if (!v.isData()) {
        logUnreadable(key, "font");
        return true;
    }
    if (const std::optional<QFont> decoded = fontFromKeyedArchiveData(v.toData()); decoded && font)
        *font = *decoded;
    return true;
}

bool CDDArchive::GetData(const char* key, CDDColor& color) const
{
    const ArchiveValue v = GetValue(key);
    if (v.isData()) {
        std::optional<QColor> decoded;
        if (!colorFromKeyedArchiveData(v.toData(), &decoded))
            return false;
        // Decoding can succeed without yielding a colour; `decoded` is then empty and setData
        // receives a null pointer.
        color.setData(decoded ? &*decoded : nullptr);
        return true;
    }
    if (v.isString()) {
        // The older form: four numbers separated by commas.
        const QStringList parts = v.toString().split(QLatin1Char(','));
        if (parts.size() < 4) {
            logUnreadable(key, "colour");
            return false;
        }
        color = CDDColor(floatValue(parts[0].trimmed()), floatValue(parts[1].trimmed()),
            floatValue(parts[2].trimmed()), floatValue(parts[3].trimmed()));
        return true;
    }
    if (!v.isNone())
        logUnreadable(key, "colour");
    return false;
}

bool CDDArchive::GetData(const char* key, CDDPen& pen) const
{
    const ArchiveValue v = GetValue(key);
    if (v.isNone())
        return false;
    if (!v.isString()) {
        logUnreadable(key, "pen");
        return false;
    }
    const QStringList parts = v.toString().split(QLatin1Char(','));
    // A text without a comma is a width alone: "2.5" gives width 2.5 and style 0.
    if (parts.size() < 2) {
        pen.mWidth = leadingReal(v.toString(), 0);
        pen.mStyle = 0;
    } else {
        pen.mWidth = leadingReal(parts[0], 0);
        pen.mStyle = int(leadingInteger(parts[1], INT_MIN, INT_MAX));
    }
    return true;
}

bool CDDArchive::GetData(const char* key, AttributedString& textStorage) const
{
    const ArchiveValue v = GetValue(key);
    if (v.isNone())
        return false;
    if (!v.isData()) {
        logUnreadable(key, "text");
        return false;
    }
    std::optional<AttributedString> decoded = attributedStringFromKeyedArchiveData(v.toData());
    // The caller's text is replaced only once decoding has succeeded.
    if (!decoded)
        return false;
    textStorage = std::move(*decoded);
    return true;
}

bool CDDArchive::GetData(const char* key, CDDString& string) const
{
    const ArchiveValue v = GetValue(key);
    if (v.isNone())
        return false;
    if (!v.isString()) {
        logUnreadable(key, "text");
        return false;
    }
    string.setData(v.toString());
    return true;
}

bool CDDArchive::GetData(const char* key, CDDArchive& nested) const
{
    const ArchiveValue v = GetValue(key);
    // The kind of the stored value decides how it is attached: an array becomes the open array of
    // `nested`, leaving its dictionary in place, while a dictionary replaces the one it had.
    if (v.isArray()) {
        nested.AttachArray(v.toArray());
        return true;
    }
    if (v.isDictionary()) {
        nested.Attach(v.toDictionary());
        return true;
    }
    if (!v.isNone())
        logUnreadable(key, "nested archive");
    return false;
}

bool CDDArchive::GetRectData(const char* key, double* x, double* y, double* width, double* height) const
{
    const ArchiveValue v = GetValue(key);
    if (v.isNone())
        return false;
    if (!v.isString()) {
        logUnreadable(key, "rectangle");
        return false;
    }
    // Missing numbers read as 0, so "{{1, 2}}" gives the origin 1, 2 and no size.
    const QList<float> n = numbersOf(v.toString(), 4);
    if (x)
        *x = n[0];
    if (y)
        *y = n[1];
    if (width)
        *width = n[2];
    if (height)
        *height = n[3];
    return true;
}

bool CDDArchive::GetPointData(const char* key, NSPoint* point) const
{
    // A null point fails before the key is looked up, whereas GetRectData skips null pointers one
    // by one.
    if (!point)
        return false;
    const ArchiveValue v = GetValue(key);
    if (v.isNone())
        return false;
    if (!v.isString()) {
        logUnreadable(key, "point");
        return false;
    }
    const QList<float> n = numbersOf(v.toString(), 2);
    *point = {n[0], n[1]};
    return true;
}

// ---- Names ----

bool CDDArchive::SetClassID(int classID) const
{
    // The ID is an index into classStringKeys, but the name is what gets stored. IDs can therefore
    // be renumbered without changing the meaning of stored archives, as long as each name stays
    // with its class.
    if (classID < 0 || classID >= classStringKeyCount) {
        qWarning() << "Class ID" << classID << "has no stored name";
        return false;
    }
    SetValue("Class ID", ArchiveValue::string(QString::fromLatin1(classStringKeys[size_t(classID)])));
    return true;
}

bool CDDArchive::GetClassID(int* classID) const
{
    const ArchiveValue v = GetValue("Class ID");
    if (!v.isString() || !classID)
        return false;
    const QString name = v.toString();
    // Reverses SetClassID by searching the names; an unknown name returns false and leaves the
    // caller's ID alone.
    for (int i = 0; i < classStringKeyCount; ++i) {
        if (name == QLatin1String(classStringKeys[size_t(i)])) {
            *classID = i;
            return true;
        }
    }
    return false;
}

bool CDDArchive::SetDocumentType(documentType type) const
{
    const QString name = documentSerializationKeyBydocumentType(type);
    if (name.isNull()) {
        qWarning() << "Document type" << int(type) << "has no stored name";
        return false;
    }
    SetValue("Document Type", ArchiveValue::string(name));
    return true;
}

bool CDDArchive::GetDocumentType(documentType* type) const
{
    const ArchiveValue v = GetValue("Document Type");
    if (!v.isString() || !type)
        return false;
    const documentType found = documentTypeBydocumentSerializationKey(v.toString());
    // dtUnknown marks a name without a match, so the caller's type is only ever set to a known
    // one.
    if (found == dtUnknown)
        return false;
    *type = found;
    return true;
}

// ---- Arrays ----

void CDDArchive::BeginArrayData() const
{
    // One array can be open at a time: a second call before EndArrayData starts an empty one in
    // place of the first.
    mOpenArray = std::make_shared<ArchiveArray>();
}

void CDDArchive::EndArrayData(const char* key) const
{
    if (!mOpenArray) {
        qWarning().noquote() << QStringLiteral("No array open to store under \"%1\"").arg(keyText(key));
        return;
    }
    // Closes the array as it is stored, so that nested archives go to the dictionary under their
    // own keys again.
    ArchiveArrayRef array = std::exchange(mOpenArray, nullptr);
    SetValue(key, ArchiveValue::array(array));
}

int CDDArchive::GetArrayCount() const
{
    return mOpenArray ? int(std::min<size_t>(mOpenArray->size(), INT_MAX)) : 0;
}

CDDArchive CDDArchive::objectAtIndexInArray(int i) const
{
    // The element is made for loading. With no open array, an index out of range or an item that
    // is no dictionary, it is returned without a dictionary, and reads from it find nothing.
    CDDArchive element(false, mPackageType);
    if (!mOpenArray)
        return element;
    if (i < 0 || size_t(i) >= mOpenArray->size()) {
        qWarning() << "Archive array has no element" << i << "of" << mOpenArray->size();
        return element;
    }
    const ArchiveValue& v = (*mOpenArray)[size_t(i)];
    if (v.isDictionary())
        element.Attach(v.toDictionary());
    else
        qWarning() << "Archive array element" << i << "is no archive";
    return element;
}

QString CDDArchive::defStringForCategory(textCategory category)
{
    // Used for a category without a case below. The words are lookup keys for Localization::text
    // rather than the final text: tcPhone asks for "Phone".
    const char* key = "none";
    switch (category) {
    case tcName:
        key = "First Name, Last Name";
        break;
    case tcCompany:
        key = "Company";
        break;
    case tcActivity:
        key = "Activity";
        break;
    case tcTitle:
        key = "Title";
        break;
    case tcAddress:
        key = "Address";
        break;
    case tcCityStateZip:
        key = "City, State, ZIP";
        break;
    case tcPhone:
        key = "Phone";
        break;
    case tcFax:
        key = "Fax";
        break;
    case tcMobile:
        key = "Mobile";
        break;
    case tcEmail:
        key = "E-mail";
        break;
    case tcURL:
        key = "URL";
        break;
    case tcCustom:
        key = "Custom";
        break;
    case tcPrefix:
        key = "Prefix";
        break;
    case tcDepartment:
        key = "Department";
        break;
    case tcSuffix:
        key = "Suffix";
        break;
    case tcCounter:
        key = "Counter";
        break;
    case tcFileData:
        key = "File Data";
        break;
    default:
        break;
    }
    return Localization::text(key);
}
