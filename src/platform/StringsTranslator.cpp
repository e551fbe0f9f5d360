/*
 * Reads a JSON strings file into a hash and answers Qt's translation lookups from it; loadStrings
 * can run again to replace the whole table.
 */
#include "platform/StringsTranslator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

bool StringsTranslator::loadStrings(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Strings file %s cannot be read", qPrintable(path));
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning("Strings file %s is malformed: %s", qPrintable(path), qPrintable(error.errorString()));
        return false;
    }
    // Filled apart from mStrings and moved in only at the end, so a failed load leaves the old
    // table whole. Entries whose value is not a string are skipped, and those keys count as
    // missing.
    QHash<QString, QString> strings;
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (it.value().isString())
            strings.insert(it.key(), it.value().toString());
    mStrings = std::move(strings);
    return true;
}

QString StringsTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    if (!sourceText)
        return {};
    auto it = mStrings.constFind(QString::fromUtf8(sourceText));
    // A null answer tells Qt to try the next translator, and finally to give
    // back the source text itself.
    return it == mStrings.constEnd() ? QString() : it.value();
}
