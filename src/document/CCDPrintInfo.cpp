// The print info's keys and its boolean reading.

#include "document/CCDPrintInfo.h"

const QString CCDPrintInfo::cutLinesKey = QStringLiteral("CutLines");
const QString CCDPrintInfo::dottedMarkKey = QStringLiteral("DottedMark");
const QString CCDPrintInfo::mirrorImageKey = QStringLiteral("MirrorImage");

bool CCDPrintInfo::boolForKey(const QString& key) const
{
    // One lookup serves both the presence test and the read. QVariant's toBool decides the rest,
    // so the strings "0" and "false" read as false.
    const auto found = mDictionary.constFind(key);
    return found != mDictionary.constEnd() && found.value().toBool();
}
