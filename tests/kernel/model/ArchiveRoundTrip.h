#pragma once

#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTComponent.h"

// A component written to a storing archive, and a loading archive over what
// such an archive holds (with an archive path for package references).
inline CDDArchive storedComponent(CFTComponent& c, packageType type = ptOrdinary)
{
    CDDArchive archive(true, type);
    c.Serialize(archive, nullptr);
    return archive;
}

inline CDDArchive readerOver(const CDDArchive& archive, const QString& path = {})
{
    CDDArchive r(false, archive.GetPackageType());
    r.Attach(archive.GetDictionary());
    r.SetArchivePath(CDDString(path));
    return r;
}
