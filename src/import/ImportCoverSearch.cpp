// The covers query of the music tab.
#include "import/ImportCoverSearch.h"

#include "import/ImportKeys.h"

// Builds the search text in one pass over the records, trying the numbered steps in order for
// each. In the first search, project tracks with a playlist and a new name add clauses, while
// other sources keep only the first non-empty artist; the second search stops at the first record
// that has the artist value at all. singleClause records whether an OR was added, which decides if
// the outer quotes come off at the end.
std::optional<QString> ImportCoverSearch::prepareSearchString(const QVariantList& records, int source, int numberSearchies)
{
    const QString q = QStringLiteral("\"");
    const QString qq = q + q;
    const bool several = records.size() > 1;
    std::optional<QString> query;
    bool singleClause = true;
    for (const QVariant& entry : records) {
        const QVariantMap record = entry.toMap();
        const QVariant artist = record.value(
            QLatin1String(source == burningProjectSource ? ImportKeys::playlistName : ImportKeys::artist));
        const std::optional<QString> a = artist.isValid() ? std::optional<QString>(artist.toString()) : std::nullopt;
        std::optional<QString> n;
        if (source == burningProjectSource && record.contains(QLatin1String(ImportKeys::name)))
            n = record.value(QLatin1String(ImportKeys::name)).toString();
        // 1. The second search asks for the first artist alone.
        if (a && numberSearchies == 1) {
            query = qq + *a + qq;
            break;
        }
        // 2. A name already asked for.
        if (n && query && query->contains(*n, Qt::CaseInsensitive))
            continue;
        // 3. No artist.
        if (!a || a->isEmpty())
            continue;
        // 4. A project's track: its playlist and name.
        if (n && numberSearchies == 0) {
            if (!query) {
                query = (several ? qq : q) + *a + q;
            } else {
                *query += QStringLiteral(" OR ") + qq + *a + q;
                singleClause = false;
            }
            if (!n->isEmpty())
                *query += QStringLiteral(" ") + q + *n + q;
            // Balances the doubled quote that opened the clause.
            if (several)
                *query += q;
            continue;
        }
        // 5. The artist once.
        if (!query)
            query = qq + *a + qq;
    }
    // With several records and one clause the outer quotes are removed: ""X"" becomes "X". Joined
    // clauses keep theirs.
    if (singleClause && query && several && query->size() >= 2)
        query = query->mid(1, query->size() - 2);
    return query;
}
