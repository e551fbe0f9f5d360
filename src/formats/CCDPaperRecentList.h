#pragma once

#include "formats/CCDPaperFormat.h"

#include <QString>
#include <QStringList>

#include <memory>

// The recently used paper layouts: one process-wide list of layout ids,
// newest first, shared by every caller and stored under
// "PapperSelectionRecentList" (followed by a synchronize) after every
// change. Ids that no longer name a layout are dropped at load and when a
// layout is recorded, never shown or answered.
class CCDPaperRecentList {
public:
    static const QString defaultsKey; // "PapperSelectionRecentList"
    // The panel's `_maxRecentSize`; the list keeps one id fewer.
    static constexpr int maxRecentSize = 20;

    static CCDPaperRecentList& shared();

    const QStringList& ids() const { return _ids; }
    int count() const { return int(_ids.size()); }

    // Reads the stored list again, without the ids that do not resolve; an
    // absent key gives an empty list.
    void load();
    // Puts the id at the front (dropping its other copies), keeps the first
    // maxRecentSize − 1 ids, drops those that do not resolve and stores.
    void record(const QString& id);
    // Removes the id at the row (nothing outside the list) and stores.
    void removeAt(int row);
    // Empties the list and stores.
    void clear();

    // The built-in layout of the id, else the custom one; null for neither.
    static std::shared_ptr<CCDPaperFormat> resolve(const QString& id);

private:
    CCDPaperRecentList() = default;
    void dropUnresolved();
    void store() const;

    QStringList _ids;
};
