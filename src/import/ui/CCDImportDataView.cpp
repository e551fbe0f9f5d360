// The data tab of the Import pane.
#include "import/ui/CCDImportDataView.h"

#include "import/ui/CCDDragTextImageView.h"

#include <QVBoxLayout>

CCDImportDataView::CCDImportDataView(QWidget* parent)
    : CCDMinSizeView(parent)
{
    auto* column = new QVBoxLayout(this);
    // The zero margins let the records view fill the whole tab.
    column->setContentsMargins(0, 0, 0, 0);
    _importObjectView = new CCDDragTextImageView(this);
    column->addWidget(_importObjectView);
}

void CCDImportDataView::setDataText(
    const std::optional<AttributedString>& text, const QString& format, const QString& delimiter)
{
    // Passed through unchanged, so the records view's own rules for null values apply: a null text
    // only redraws.
    _importObjectView->setDataText(text, format, delimiter);
}
