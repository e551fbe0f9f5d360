#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The arguments of one script command, read by their keys with the type
// each must have. A reader answers nothing when the key is absent; a value
// of another type answers nothing too and leaves the reason in `error()`
// (the first one met), so that the command can refuse it.
class ScriptArguments {
public:
    explicit ScriptArguments(const QVariantMap& arguments)
        : mArguments(arguments)
    {
    }

    bool contains(const QString& key) const { return mArguments.contains(key); }
    std::optional<QString> string(const QString& key) const;
    // Any integer type of the bus (bytes to 64-bit, signed or not); a real
    // number or a text is no integer.
    std::optional<qint64> integer(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;

    // Why the last value asked for was refused; empty when none was.
    QString error() const { return mError; }
    bool failed() const { return !mError.isEmpty(); }

private:
    void refuse(const QString& key, const char* wanted) const;

    QVariantMap mArguments;
    mutable QString mError;
};
