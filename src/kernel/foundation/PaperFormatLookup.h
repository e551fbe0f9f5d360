#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A paper layout as far as the environment's choice of a layout needs it:
// its id, whether it is one of the user's custom layouts, and the kind
// (documentType) of each of its labels, in order. The layout registry maps
// it back to its own layout object by id and the custom flag.
struct PaperFormatSummary {
    QString idString;
    bool custom = false;
    QList<int> labelTypes;

    // True when one of the labels is for the design-element kind.
    bool hasLabelOfType(int type) const { return labelTypes.contains(type); }
};

// What the environment asks of the paper-layout registry. The formats
// library implements it over its registry and recent list; the environment
// holds no layouts of its own.
class PaperFormatLookup {
public:
    virtual ~PaperFormatLookup();

    // The first layout (built-in first, then custom) that is not a
    // direct-to-disc layout and has a label of the kind; none when none.
    virtual std::optional<PaperFormatSummary> paperFormatByDesignElementType(int type) const = 0;
    // The built-in layout of the id; none for an empty or unknown id.
    virtual std::optional<PaperFormatSummary> paperFormatById(const QString& id) const = 0;
    // The first custom layout of the id; none when none.
    virtual std::optional<PaperFormatSummary> customFormatByID(const QString& id) const = 0;
    // The ids of the recently used layouts that still exist and fit the
    // media type (0 paper, 1 direct-to-disc, 2 LightScribe), in recent
    // order; empty for any other media type.
    virtual QStringList recentArrayWithMediaType(int mediaType) const = 0;
    // The text form of the layout's mail-report dictionary.
    virtual QString mailDescriptionOfPaperFormat(const PaperFormatSummary& format) const = 0;
};
