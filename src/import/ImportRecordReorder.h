#pragma once

#include <QList>
#include <QVariant>

// Rows of a records table dragged to another place: the music-library
// sheet reorders the track list of the playlist selected in its left view,
// the music-folder sheet its list of all scanned files. The rows are
// addressed by their places in that source list, so a list holding one
// track twice keeps both copies and the place of a drop is the source
// place of the record shown where it falls.
class ImportRecordReorder {
public:
    // The source list with the entries at the dragged places (in dragged
    // order; places outside the list or named twice are left aside) moved,
    // one after another, to the place of the entry at `target`; a target at
    // or past the end puts them last. A target that is itself dragged
    // stands for the place it leaves among the others.
    static QVariantList moveEntries(const QVariantList& source, const QList<int>& dragged, int target);
};
