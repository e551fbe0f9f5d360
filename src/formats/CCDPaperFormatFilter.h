#pragma once

#include "formats/CCDPaperFormat.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The filters of the paper selection panel's predefined list: maker, paper
// size, design-element type and a search text. A layout is listed when at
// least one of its labels passes all four; a layout without labels never
// is. Headless: the panel hands in what its pop-ups and field show.
class CCDPaperFormatFilter {
public:
    // The element pop-up's tag for every type.
    static constexpr int kAllElements = -1;

    // The maker's exact title; empty lets every maker pass.
    QString manufacturer;
    // The paper-size text (`paperSizeString`) compared exactly; empty lets
    // every size pass.
    QString paperSize;
    // The design-element type of the element pop-up's tag.
    int elementTag = kAllElements;
    // The search text in force; none (or an empty one) lets every layout pass.
    std::optional<QString> search;

    bool passes(const CCDPaperFormat& format) const;
    // The layouts that pass, in the list's order.
    QList<std::shared_ptr<CCDPaperFormat>> filter(const QList<std::shared_ptr<CCDPaperFormat>>& formats) const;

    // The element test for one label: a direct-to-disc layout passes for
    // the disc kinds 3, 9, 17, 18, 33 and 34 whatever its label's type.
    static bool fromElementIndex(int tag, const CCDLabelFormat& label, const CCDPaperFormat& format);
    // Every non-empty word (split at single spaces) occurs, in any case, in
    // the id, maker, paper-size text or a printer model; false when the
    // text has no word at all.
    static bool everyWordOccurs(const QString& search, const CCDPaperFormat& format);
    // At least one word occurs so.
    static bool anyWordOccurs(const QString& search, const CCDPaperFormat& format);
};
