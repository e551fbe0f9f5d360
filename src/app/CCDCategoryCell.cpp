/*
 * Draws header rows by hand, as small text followed by a thin rule, and leaves the other rows to
 * QStyledItemDelegate.
 */
#include "app/CCDCategoryCell.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

void CCDCategoryCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.data(kSeparatorCellRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRectF frame = option.rect;
    const QColor grey = QColor::fromRgbF(kHeaderWhite, kHeaderWhite, kHeaderWhite, 1.0);
    painter->save();
    painter->fillRect(frame, Qt::white);
    const QString text = index.data(Qt::DisplayRole).toString();
    double textWidth = 0;
    QFont font = QApplication::font();
    font.setPointSizeF(kHeaderFontSize);
    if (!text.isEmpty()) {
        const QFontMetricsF metrics(font, painter->device());
        textWidth = metrics.horizontalAdvance(text);
        painter->setFont(font);
        painter->setPen(grey);
        // drawText takes the baseline, so the ascent is added to put the top of the text 1 below
        // the cell's top.
        painter->drawText(QPointF(frame.x() + 2, frame.y() + 1 + metrics.ascent()), text);
    }
    // The rule, half a point high at mid-height: after the text, or the
    // whole cell without one.
    const double y = frame.y() + frame.height() / 2;
    // In a cell 200 wide at x 0, text 40 wide gives a rule from 47 to 199; without text it runs
    // from 2 to 199.
    const QRectF rule = text.isEmpty() ? QRectF(frame.x() + 2, y, frame.width() - 3, 0.5)
                                       : QRectF(frame.x() + textWidth + 7, y, frame.width() - textWidth - 8, 0.5);
    painter->setRenderHint(QPainter::Antialiasing);
    // Text nearly as wide as the cell leaves no room, and the width turns zero or negative.
    if (rule.width() > 0)
        painter->fillRect(rule, grey);
    painter->restore();
}
