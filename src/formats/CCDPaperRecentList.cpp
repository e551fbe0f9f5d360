// The recently used paper layouts.
#include "formats/CCDPaperRecentList.h"

#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/UserDefaults.h"

const QString CCDPaperRecentList::defaultsKey = QStringLiteral("PapperSelectionRecentList");

CCDPaperRecentList& CCDPaperRecentList::shared()
{
    static CCDPaperRecentList list;
    return list;
}

// The built-in lookup accepts part of an id, so a custom layout whose id occurs within a built-in
// one is not reached here.
std::shared_ptr<CCDPaperFormat> CCDPaperRecentList::resolve(const QString& id)
{
    if (auto format = CCDPaperFormats::getShared()->paperFormatById(id))
        return format;
    return CCDPaperFormats::customFormatByID(id);
}

void CCDPaperRecentList::dropUnresolved()
{
    _ids.removeIf([](const QString& id) { return !resolve(id); });
}

void CCDPaperRecentList::store() const
{
    UserDefaults::setObject(defaultsKey, _ids);
    UserDefaults::synchronize();
}

// Does not write back: ids dropped here stay in the stored list until the next change stores it.
void CCDPaperRecentList::load()
{
    _ids = UserDefaults::stringListForKey(defaultsKey);
    dropUnresolved();
}

void CCDPaperRecentList::record(const QString& id)
{
    _ids.removeAll(id);
    _ids.prepend(id);
    // The cut comes before unresolved ids are dropped, so the result can be shorter than 19 even
    // if older ids would have resolved. The new id itself goes too if it names no layout.
    if (_ids.size() > maxRecentSize - 1)
        _ids.resize(maxRecentSize - 1);
    dropUnresolved();
    store();
}

void CCDPaperRecentList::removeAt(int row)
{
    if (row < 0 || row >= _ids.size())
        return;
    _ids.removeAt(row);
    store();
}

void CCDPaperRecentList::clear()
{
    _ids.clear();
    store();
}
