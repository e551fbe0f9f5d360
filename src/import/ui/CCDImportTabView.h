#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QString>

#include <optional>

class CCDDragTextImageView;

// What the Import pane asks of each of its tab views: to show the records
// text in its records view.
class CCDImportTabView {
public:
    virtual ~CCDImportTabView() = default;
    // Passed on to the records view (a null text only redraws).
    virtual void setDataText(const std::optional<AttributedString>& text, const QString& format, const QString& delimiter) = 0;
    virtual CCDDragTextImageView* importObjectView() const = 0;
};
