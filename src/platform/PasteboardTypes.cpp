// The pasteboard type to MIME type mapping.

#include "platform/PasteboardTypes.h"

namespace PasteboardTypes {

QString mimeTypeForPasteboardType(const QString& type)
{
    QString name = type;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral("application/x-tessaline-") + name;
}

} // namespace PasteboardTypes
