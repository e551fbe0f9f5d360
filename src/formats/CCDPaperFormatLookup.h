#pragma once

#include "kernel/foundation/PaperFormatLookup.h"

class CCDPaperFormat;

// The environment's view of the paper-layout registry: answers its lookups
// from the shared built-in and custom layouts and the recent-layouts list.
class CCDPaperFormatLookup : public PaperFormatLookup {
public:
    // The process-wide lookup, installed on the environment at start.
    static CCDPaperFormatLookup* getShared();

    std::optional<PaperFormatSummary> paperFormatByDesignElementType(int type) const override;
    std::optional<PaperFormatSummary> paperFormatById(const QString& id) const override;
    std::optional<PaperFormatSummary> customFormatByID(const QString& id) const override;
    QStringList recentArrayWithMediaType(int mediaType) const override;
    QString mailDescriptionOfPaperFormat(const PaperFormatSummary& format) const override;

    static PaperFormatSummary summaryOf(const CCDPaperFormat& format, bool custom);
};
