// The full-text index driver over the swish-e search library.
#include "catalog/CCSwishIndexer.h"

#include "kernel/foundation/FileHelpers.h"
#include "platform/DynamicLibrary.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cstdio>

// swish-e.h uses FILE without including its header.
#include <swish-e.h>

// Answers keyword searches on a full-text picture index by handing query strings to the swish-e
// library, whose functions are looked up at run time. initWithIndex opens an index handle, and
// queryString combines that handle, a checked query and the library's result list into name and
// hint maps. pathsForKeywords runs queryString twice, once for the plain text and once for the
// wildcard query from tokenizeQuery, and merges the two sorted lists. The function table is shared
// by all indexers, while each indexer owns its handle and closes it on destruction.
const QString CCSwishIndexer::docPathProperty = QStringLiteral("swishdocpath");

namespace {

// The characters 0x80 to 0xFF of Mac Roman.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// The set is built on the first call and serves membership tests only; the position of a character
// in the table is not used.
const QSet<char16_t>& macRomanHigh()
{
    static const QSet<char16_t> set(std::begin(kMacRomanHigh), std::end(kMacRomanHigh));
    return set;
}

// The Latin-1 bytes of a text, or nothing when a character has no such form.
std::optional<QByteArray> latin1Form(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        // A zero character would end the C string handed to the library and cut the query short,
        // and a code above 0xFF does not fit in one byte. The bullet U+2022, for example, passes
        // the Mac Roman test but is refused here.
        if (c.unicode() > 0xFF || c.unicode() == 0)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

// The search library's entry points, opened with the first index: a run
// that never searches the clip art never loads the library.
struct SwishLibrary {
    decltype(&::SwishInit) init = nullptr;
    decltype(&::SwishQuery) query = nullptr;
    decltype(&::SwishNextResult) nextResult = nullptr;
    decltype(&::Free_Results_Object) freeResults = nullptr;
    decltype(&::SwishClose) close = nullptr;
    decltype(&::SwishError) error = nullptr;
    decltype(&::SwishErrorString) errorString = nullptr;
    decltype(&::getResultPropValue) propertyValue = nullptr;
    decltype(&::freeResultPropValue) freePropertyValue = nullptr;

    // A partly resolved table counts as unusable, so callers of swish() need to test only the
    // table pointer, not each member.
    bool complete() const
    {
        return init && query && nextResult && freeResults && close && error && errorString && propertyValue
            && freePropertyValue;
    }
};

// The library's table; null when it or one of its entry points is missing.
const SwishLibrary* swish()
{
    // The lambda runs once, on the first call, and its outcome is kept for the rest of the run:
    // after a failed load, later calls answer null without another attempt.
    static const SwishLibrary* const table = []() -> const SwishLibrary* {
        static DynamicLibrary file({ QStringLiteral("libswish-e.so.2"), QStringLiteral("libswish-e.so") });
        static SwishLibrary entries;
        if (!file.load())
            return nullptr;
        // Taking the type from the member, which has it from swish-e.h, keeps the looked-up symbol
        // and its later calls on the same signature.
        entries.init = file.function<decltype(entries.init)>("SwishInit");
        entries.query = file.function<decltype(entries.query)>("SwishQuery");
        entries.nextResult = file.function<decltype(entries.nextResult)>("SwishNextResult");
        entries.freeResults = file.function<decltype(entries.freeResults)>("Free_Results_Object");
        entries.close = file.function<decltype(entries.close)>("SwishClose");
        entries.error = file.function<decltype(entries.error)>("SwishError");
        entries.errorString = file.function<decltype(entries.errorString)>("SwishErrorString");
        entries.propertyValue = file.function<decltype(entries.propertyValue)>("getResultPropValue");
        entries.freePropertyValue = file.function<decltype(entries.freePropertyValue)>("freeResultPropValue");
        if (!entries.complete()) {
            qWarning("The search library lacks an entry point");
            return nullptr;
        }
        return &entries;
    }();
    return table;
}

} // namespace

CCSwishIndexer::CCSwishIndexer() = default;

CCSwishIndexer::~CCSwishIndexer()
{
    // A handle exists only with the library open.
    if (_indexHandle)
        swish()->close(_indexHandle);
}

std::unique_ptr<CCSwishIndexer> CCSwishIndexer::initWithIndex(const QString& path)
{
    auto indexer = std::make_unique<CCSwishIndexer>();
    indexer->_indexName = path;
    const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    QByteArray name = quoted.toLocal8Bit();
    const SwishLibrary* library = swish();
    SW_HANDLE handle = library ? library->init(name.data()) : nullptr;
    // The library can hand back a handle that carries an error, so a non-null handle alone is no
    // success. The message has to be fetched before the close, because the handle is needed to ask
    // for it.
    if (!handle || library->error(handle)) {
        if (handle) {
            qWarning("%s", library->errorString(handle));
            library->close(handle);
        }
        qWarning().noquote() << QStringLiteral("Error loading index at '%1'").arg(quoted);
        return nullptr;
    }
    // Only an error-free handle is stored, so isOpen() and the destructor can go by the pointer
    // alone.
    indexer->_indexHandle = handle;
    return indexer;
}

bool CCSwishIndexer::hasMacRomanForm(const QString& text)
{
    // The test goes by UTF-16 unit: a character beyond U+FFFF arrives as two surrogates, neither
    // of them in the table, and is refused. Units below 0x80 pass without a lookup, and so does an
    // empty text.
    for (QChar c : text)
        if (c.unicode() >= 0x80 && !macRomanHigh().contains(c.unicode()))
            return false;
    return true;
}

std::optional<QVariantList> CCSwishIndexer::queryString(const QString& query) const
{
    // This test and the Latin-1 conversion below must both succeed, as neither set contains the
    // other: U+00E9 is in both, U+00B2 is Latin-1 but not in the Mac Roman table, and U+20AC is
    // the reverse.
    if (!_indexHandle || !hasMacRomanForm(query))
        return std::nullopt;
    std::optional<QByteArray> bytes = latin1Form(query);
    if (!bytes)
        return std::nullopt;
    // An open handle proves that the table was loaded, so the dereference needs no null test.
    const SwishLibrary& library = *swish();
    SW_RESULTS results = library.query(_indexHandle, bytes->data());
    // The error state is read from the index handle, not from the result list, and a list returned
    // along with an error still has to be freed.
    if (library.error(_indexHandle)) {
        if (results)
            library.freeResults(results);
        return std::nullopt;
    }
    QVariantList found;
    found.reserve(resultCapacity);
    const QByteArray property = docPathProperty.toLatin1();
    while (SW_RESULT result = results ? library.nextResult(results) : nullptr) {
        PropValue* value = library.propertyValue(result, const_cast<char*>(property.constData()), 0);
        if (!value)
            continue;
        QString docPath;
        // The string member may be read only when the datatype says so. The text is copied into
        // docPath before the property value is freed, and a value of another type is freed as well
        // but adds no descriptor.
        if (value->datatype == PROP_STRING && value->value.v_str)
            docPath = QString::fromLatin1(value->value.v_str);
        library.freePropertyValue(value);
        if (!docPath.isEmpty())
            found.append(descriptorForDocPath(docPath));
    }
    if (results)
        library.freeResults(results);
    return found;
}

QString CCSwishIndexer::tokenizeQuery(const QString& text)
{
    // "red cat of" becomes "red* cat* of not (red cat of)": the closing part leaves out what the
    // plain query already matches. Doubled blanks give empty words, which pass unchanged and come
    // back as blanks in the join.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        if (word.size() > 2 && !word.endsWith(QLatin1Char('*')))
            word.append(QLatin1Char('*'));
    return words.join(QLatin1Char(' ')) + QStringLiteral(" not (%1)").arg(text);
}

QVariantMap CCSwishIndexer::descriptorForDocPath(const QString& docPath)
{
    const QStringList parts = docPath.split(QLatin1Char(','));
    const QString path = parts.value(0);
    // "birds/owl.jpg,Barn owl" gives the name "owl.jpg" and the hint "Barn owl". Without a slash
    // lastIndexOf answers -1, so mid(0) keeps the whole text; a trailing comma gives an empty
    // hint, not the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString hint = parts.size() > 1 ? parts.at(1) : name;
    return { { QStringLiteral("name"), name }, { QStringLiteral("hint"), hint } };
}

QVariantList CCSwishIndexer::pathsForKeywords(const QString& text) const
{
    auto sorted = [](std::optional<QVariantList> list) {
        // A refused or failed query turns into an empty list here, so the pictures of the other
        // query still come through. The stable sort keeps the library's order among descriptors
        // that compare equal.
        QVariantList copy = list.value_or(QVariantList());
        std::stable_sort(copy.begin(), copy.end(), [](const QVariant& a, const QVariant& b) {
            return compareFileDescriptors(a.toMap(), b.toMap(), nullptr) < 0;
        });
        return copy;
    };
    QVariantList result = sorted(queryString(text));
    // Holds the names of the first group, by which the second group is filtered. It is not
    // extended in the loop below, so names repeated within one group stay.
    QSet<QString> first;
    for (const QVariant& item : std::as_const(result))
        first.insert(item.toMap().value(QStringLiteral("name")).toString());
    for (const QVariant& item : sorted(queryString(tokenizeQuery(text))))
        if (!first.contains(item.toMap().value(QStringLiteral("name")).toString()))
            result.append(item);
    return result;
}
