// The archive's stored forms of a rich text live with the text engine,
// which owns CDDText: the foundation library does not depend on it.
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "kernel/foundation/RTFDCodec.h"
#include "kernel/text/CDDText.h"

#include <QDebug>

#include <cstring>

namespace {

const char kTextStorage[] = "Text Storage";
const char kLabel[] = "Label";

// The formatting of an empty text is kept under a key of its own, such as "Label::DefValue", apart
// from the text's content.
QByteArray defValueKey(const char* key)
{
    return QByteArray(key) + "::DefValue";
}

// RTFD data, or else keyed-archive data, of a text.
std::optional<AttributedString> rtfdOrKeyedArchive(const QByteArray& data)
{
    if (data.startsWith("rtfd")) {
        // Data that starts like RTFD but cannot be read as such is still tried as a keyed archive.
        if (std::optional<AttributedString> text = attributedStringFromRTFDData(data))
            return text;
    }
    return attributedStringFromKeyedArchiveData(data);
}

} // namespace

bool CDDArchive::SetData(const char* key, const CDDText& text) const
{
    if (!key)
        return true;
    if (!text.isEmpty()) {
        // The key picks the format: "Text Storage" is written as RTFD and other keys as a keyed
        // archive. GetData chooses its decoder by the same key, so the two must change together.
        const QByteArray data = std::strcmp(key, kTextStorage) == 0
            ? rtfdDataFromAttributedString(text.getContents())
            : keyedArchiveDataFromAttributedString(text.getContents());
        if (!data.isEmpty())
            SetValue(key, ArchiveValue::data(data));
    } else {
        // Only the formatting of the empty text.
        const QByteArray data = rtfdDataFromAttributedString(text.getDefText());
        if (!data.isEmpty())
            SetValue(defValueKey(key).constData(), ArchiveValue::data(data));
    }
    return true;
}

bool CDDArchive::GetData(const char* key, CDDText& text) const
{
    if (!key)
        return false;
    const bool isLabel = std::strcmp(key, kLabel) == 0;
    // A label is written as a keyed archive but read through the decoder that accepts both forms.
    bool asRTFD = isLabel || std::strcmp(key, kTextStorage) == 0;
    ArchiveValue value = GetValue(key);
    // A missing key falls back to "Text Storage", and the decoder changes with it. A label does
    // not, so it cannot pick up the body text.
    if (value.isNone() && !isLabel) {
        value = GetValue(kTextStorage);
        asRTFD = true;
    }

    // Stored formatting is looked up last, once no content was found; it uses the key asked for,
    // not the fallback.
    if (value.isNone()) {
        const QByteArray defKey = defValueKey(key);
        const ArchiveValue formatting = GetValue(defKey.constData());
        if (formatting.isNone())
            return false;
        const std::optional<AttributedString> store
            = formatting.isData() ? attributedStringFromRTFDData(formatting.toData()) : std::nullopt;
        // The attributes are read from the first character, so formatting with no characters is
        // refused.
        if (!store || store->isEmpty()) {
            qWarning().noquote() << QStringLiteral("Archive value \"%1\" is no text formatting")
                                        .arg(QString::fromUtf8(defKey));
            return false;
        }
        text.SetFontAttr(store->attributesAt(0), false);
        return true;
    }

    std::optional<AttributedString> content;
    if (value.isData())
        content = asRTFD ? rtfdOrKeyedArchive(value.toData()) : attributedStringFromKeyedArchiveData(value.toData());
    // A value that is not data ends here too, as content was left unset. The text is untouched on
    // each path that returns false.
    if (!content) {
        qWarning().noquote() << QStringLiteral("Archive value \"%1\" is no text").arg(QString::fromUtf8(key));
        return false;
    }
    text.setAttributedString(*content);
    return true;
}
