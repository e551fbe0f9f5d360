// The typed arguments of a script command.
#include "platform/ScriptArguments.h"

#include <QCoreApplication>

#include <limits>

void ScriptArguments::refuse(const QString& key, const char* wanted) const
{
    // Only the first refusal is kept. Both texts go into one arg call, so a key that itself
    // contains “%2” is not filled in.
    if (mError.isEmpty())
        mError = QCoreApplication::translate("ScriptArguments", "The argument “%1” must be %2.")
                     .arg(key, QCoreApplication::translate("ScriptArguments", wanted));
}

std::optional<QString> ScriptArguments::string(const QString& key) const
{
    const auto found = mArguments.constFind(key);
    if (found == mArguments.constEnd())
        return std::nullopt;
    // The stored type is compared, since toString would also turn the number 5 into “5”.
    if (found->typeId() != QMetaType::QString) {
        refuse(key, QT_TRANSLATE_NOOP("ScriptArguments", "a text"));
        return std::nullopt;
    }
    return found->toString();
}

std::optional<qint64> ScriptArguments::integer(const QString& key) const
{
    const auto found = mArguments.constFind(key);
    if (found == mArguments.constEnd())
        return std::nullopt;
    // Bool and Double are not listed, so true and 2.0 are refused where toLongLong would convert
    // them.
    switch (found->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::LongLong:
        return found->toLongLong();
    case QMetaType::ULongLong:
        // Beyond the signed range it is no usable number either.
        if (found->toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return qint64(found->toULongLong());
        // 9223372036854775807 still fits; one more leaves the switch here and is refused instead
        // of wrapping to a negative number.
        break;
    default:
        break;
    }
    refuse(key, QT_TRANSLATE_NOOP("ScriptArguments", "a whole number"));
    return std::nullopt;
}

std::optional<bool> ScriptArguments::boolean(const QString& key) const
{
    const auto found = mArguments.constFind(key);
    if (found == mArguments.constEnd())
        return std::nullopt;
    // A number or text is refused here, because toBool would take 1 or “yes” as true.
    if (found->typeId() != QMetaType::Bool) {
        refuse(key, QT_TRANSLATE_NOOP("ScriptArguments", "true or false"));
        return std::nullopt;
    }
    return found->toBool();
}
