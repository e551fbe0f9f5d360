/*
 * Loads the English strings into a translator owned by the application, and answers lookups
 * through Qt under one fixed context.
 */
#include "platform/Localization.h"

#include "platform/StringsTranslator.h"

#include <QCoreApplication>
#include <QPointer>

namespace Localization {

bool install()
{
    // Becomes null when the application deletes the translator, so install() can work again for a
    // later application object.
    static QPointer<StringsTranslator> translator;
    if (translator)
        return true;
    if (!QCoreApplication::instance())
        return false;
    auto* t = new StringsTranslator;
    if (!t->loadStrings(QStringLiteral(":/strings/en.json"))) {
        delete t;
        return false;
    }
    t->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

QString text(const char* key)
{
    return QCoreApplication::translate("Tessaline", key);
}

QString text(const QString& key)
{
    return text(key.toUtf8().constData());
}

} // namespace Localization
