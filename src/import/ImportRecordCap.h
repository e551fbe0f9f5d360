#pragma once

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

// What an import sheet hands over at its end: the user's choice of the
// shown records, at most 400 of them, with the music sheets' "Total
// Duration", and the artwork of the same choice. The choice is made on the
// main thread from the table's selection; the artwork, which may read many
// files, can then be collected on any thread.
class ImportRecordCap {
public:
    // The most records one import hands over.
    static constexpr int maximumRecords = 400;

    // The rows chosen: the selected rows in ascending order, at most the
    // first 400; with none selected the first min(count, 400) shown rows
    // when the left view has a selected row, else nothing.
    static std::optional<QList<int>> chosenRows(
        int shownCount, const QList<int>& selectedRows, bool leftViewHasSelection);
    // The records of those rows.
    static std::optional<QList<QVariantMap>> chosenRecords(
        const QList<QVariantMap>& shown, const QList<int>& selectedRows, bool leftViewHasSelection);

    // The unit of a music sheet's "Total Time Seconds": the music library
    // counts milliseconds, the music folder and the audio CD seconds.
    enum class TimeUnit { Milliseconds, Seconds };
    // Copies of the records, each with "Total Duration" = the sum of their
    // "Total Time Seconds" (integer values; records without one skipped) as
    // time text, when that sum is not 0.
    static QVariantList withTotalDuration(const QList<QVariantMap>& records, TimeUnit unit);
    // The sum as time text in the unit; empty for 0.
    static QString totalDurationText(const QList<QVariantMap>& records, TimeUnit unit);

    // The records whose artwork is collected: with a selection the selected
    // rows in order, collected while fewer than 400 items were taken (the
    // count is tested before each record, so the last may pass 400);
    // without one the first min(count, 400) shown rows, without a limit on
    // items. Nothing when the left view has no selection either.
    struct ArtworkChoice {
        QList<QVariantMap> records;
        bool limited = false;
    };
    static std::optional<ArtworkChoice> artworkChoice(
        const QList<QVariantMap>& shown, const QList<int>& selectedRows, bool leftViewHasSelection);
    // The artwork items of the choice, `itemsOfRecord` giving each record's
    // items (it must be safe on the calling thread).
    using ItemsOfRecord = std::function<QVariantList(const QVariantMap& record)>;
    static QVariantList collectArtWorks(const ArtworkChoice& choice, const ItemsOfRecord& itemsOfRecord);
};
