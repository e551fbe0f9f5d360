/*
 * Wraps one records view as a tab: text, format and delimiter go straight to that child, which
 * callers can also reach directly while the tab keeps owning it.
 */
#pragma once

#include "catalog/ui/CCDMinSizeView.h"
#include "import/ui/CCDImportTabView.h"

// The Import pane's data tab: the records view alone.
class CCDImportDataView : public CCDMinSizeView, public CCDImportTabView {
    Q_OBJECT
public:
    explicit CCDImportDataView(QWidget* parent = nullptr);

    void setDataText(const std::optional<AttributedString>& text, const QString& format, const QString& delimiter) override;
    CCDDragTextImageView* importObjectView() const override { return _importObjectView; }

private:
    CCDDragTextImageView* _importObjectView = nullptr;
};
