// The template table's cell: a template's name as ordinary text, and a
// category's name as a header row, its text small and grey with a grey
// rule running from it to the cell's end.
#pragma once

#include <QStyledItemDelegate>

class CCDCategoryCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The item data role that marks a header row ("FTSeparatorCell").
    static constexpr int kSeparatorCellRole = Qt::UserRole + 1;
    // A header row's text size in points, and its grey (white 0.4).
    static constexpr double kHeaderFontSize = 9.0;
    static constexpr double kHeaderWhite = 0.4;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
