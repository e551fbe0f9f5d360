// The search field's cell: state, menu and drawing.
#include "catalog/ui/CCSearchFieldCell.h"

#include "catalog/ui/CCSearchField.h"
#include "catalog/ui/SearchFieldImages.h"
#include "platform/Localization.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// Keeps the search field's state and paints everything the field shows besides the typed text. The
// menu items and the two switch methods meet in choose, which sets the placeholder, the check
// marks and the action together and then has the field send a changed action. The progress value
// is shared by most of the drawing: it sets the text width, the filled length of the bar and the
// look of the right end. Painting runs from back to front, so each layer covers the one before it.
const QString CCSearchFieldCell::searchTextAction = QStringLiteral("searchText:");
const QString CCSearchFieldCell::searchInternetAction = QStringLiteral("searchInternet:");
const QString CCSearchFieldCell::collectionTitle = QStringLiteral("Collection");
const QString CCSearchFieldCell::internetTitle = QStringLiteral("Internet");

namespace {

constexpr double kTextInsetLeft = 24.0;
constexpr double kTextInsetTop = 3.0;
constexpr double kTextWidthLessSearching = 43.0;
constexpr double kTextWidthLessIdle = 31.0;
constexpr double kPlaceholderShift = 2.0;
constexpr double kPlaceholderFontSize = 12.0;

QImage flipped(const QString& name)
{
    // The images are drawn the right way up for a y-downwards view already.
    return SearchFieldImages::image(name);
}

// Draws the left `width` points of an end image into the target.
void drawCut(QPainter& p, const QImage& image, const QRectF& target)
{
    if (image.isNull() || target.width() <= 0)
        return;
    // The source is as wide as the target, so a partly filled end is cut rather than squeezed: a
    // target 10 wide shows the leftmost 10 pixels of the image.
    p.drawImage(target, image, QRectF(0, 0, target.width(), image.height()));
}

} // namespace

CCSearchFieldCell::CCSearchFieldCell(CCSearchField* textField)
    : m_imgWLeft(flipped(QStringLiteral("search_white_left")))
    , m_imgWMiddle(flipped(QStringLiteral("search_white_middle")))
    , m_imgWRight(flipped(QStringLiteral("search_white_right")))
    , m_imgCLeft(flipped(QStringLiteral("search_color_left")))
    , m_imgCMiddle(flipped(QStringLiteral("search_color_middle")))
    , m_imgCRight(flipped(QStringLiteral("search_color_right")))
    , m_imgWUnprDel(flipped(QStringLiteral("search_white_unpr_del")))
    , m_imgCUnprDel(flipped(QStringLiteral("search_color_unpr_del")))
    , m_imgWPrDel(flipped(QStringLiteral("search_white_pr_del")))
    , m_imgCPrDel(flipped(QStringLiteral("search_color_pr_del")))
    , parentTextField(textField)
    , m_menu(std::make_unique<QMenu>())
{
    // The order here gives the index its meaning in choose: 0 is the collection, 1 the web.
    const QString titles[] = { collectionTitle, internetTitle };
    for (int i = 0; i < 2; ++i) {
        QAction* item = m_menu->addAction(Localization::text(titles[i]));
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, m_menu.get(), [this, i] { choose(i); });
        mItems.append(item);
    }
    // mAction is still empty at this point, so choose sets the starting state without sending
    // anything.
    switchToCollection();
}

CCSearchFieldCell::~CCSearchFieldCell() = default;

QAction* CCSearchFieldCell::menuItem(int index) const
{
    return index >= 0 && index < mItems.size() ? mItems.at(index) : nullptr;
}

void CCSearchFieldCell::switchToCollection()
{
    choose(0);
}

void CCSearchFieldCell::switchToInternet()
{
    choose(1);
}

void CCSearchFieldCell::choose(int index)
{
    // Once setSimpleMode has emptied the items there is nothing to choose, so both switch methods
    // then leave the action as it is.
    QAction* chosen = menuItem(index);
    if (!chosen)
        return;
    emptyStringField = chosen->text();
    for (QAction* item : std::as_const(mItems))
        item->setChecked(item == chosen);
    const QString newAction = index == 0 ? searchTextAction : searchInternetAction;
    // False for the very first choice and when the current location is chosen again, so neither
    // starts a search. The new action is stored before it is sent, because the field reads it from
    // this cell.
    const bool changed = !mAction.isEmpty() && newAction != mAction;
    mAction = newAction;
    if (changed && parentTextField)
        parentTextField->sendAction();
    if (parentTextField)
        parentTextField->update();
}

void CCSearchFieldCell::setSimpleMode()
{
    m_menu->clear();
    // Clearing the menu deletes the actions it owns, so the pointers to them must go as well. The
    // current action stays in force.
    mItems.clear();
    emptyStringField.clear();
    m_imgWLeft = flipped(QStringLiteral("search_white_left_simple"));
    _simpleMode = true;
}

QRectF CCSearchFieldCell::textRectForFrame(const QRectF& frame) const
{
    // A frame 200 wide gives a text width of 157 during a search and 169 when idle.
    const double less = value > minValueField ? kTextWidthLessSearching : kTextWidthLessIdle;
    return QRectF(frame.x() + kTextInsetLeft, frame.y() + kTextInsetTop, frame.width() - less, frame.height());
}

CCSearchFieldCell::ProgressPieces CCSearchFieldCell::progressPieces(const QRectF& frame) const
{
    ProgressPieces pieces;
    const double width = frame.width();
    const double range = maxValueField - minValueField;
    // An empty or reversed range counts as nothing filled, which also avoids dividing by zero.
    const double filled = range > 0 ? (value - minValueField) / range * width : 0.0;
    if (filled <= 0)
        return pieces;
    // In a frame 200 wide with the range 0 to 100, the value 50 fills 100 points: left 24, middle
    // 76, no right piece. The value 95 fills 190: left 24, middle 152, and a right piece of 14
    // starting at 176.
    pieces.left = QRectF(0, 0, std::min(endWidth, filled), barHeight);
    if (filled > endWidth)
        pieces.middle = QRectF(endWidth, 0, std::min(width - 2 * endWidth, filled - endWidth), barHeight);
    if (filled - endWidth > width - 2 * endWidth)
        pieces.right = QRectF(width - endWidth, 0, endWidth - (width - filled), barHeight);
    pieces.stopVariant = value > 0;
    return pieces;
}

const QImage& CCSearchFieldCell::rightEnd(bool colour) const
{
    // The white and the coloured end are both picked here, so the stop button keeps its shape and
    // pressed look when the progress bar runs over it.
    if (value > 0) {
        if (colour)
            return _clearButtonPressed ? m_imgCPrDel : m_imgCUnprDel;
        return _clearButtonPressed ? m_imgWPrDel : m_imgWUnprDel;
    }
    return colour ? m_imgCRight : m_imgWRight;
}

bool CCSearchFieldCell::drawsPlaceholder() const
{
    if (emptyStringField.isEmpty() || length != 0 || !parentTextField)
        return false;
    QWidget* window = parentTextField->window();
    // No view of the window has the keyboard focus.
    QWidget* focus = window ? window->focusWidget() : nullptr;
    if (!focus || focus == window)
        return false;
    const bool keyWindow = window->isActiveWindow();
    // A field being edited shows its placeholder again while its window is inactive.
    return !(parentTextField->isEditing() && keyWindow);
}

void CCSearchFieldCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const
{
    if (parentTextField && parentTextField->hasFocus() && parentTextField->window()->isActiveWindow()
        && drawsFocusRingFlag)
        drawFocusRingWithFrame(painter, frame);
    // The base image goes over the ring, hiding the part of the glow that falls inside the bar.
    drawBaseImageWithFrame(painter, frame);
    if (m_drawProgress)
        drawProgressIndicatorWithFrame(painter, frame);
    drawEmptyStringWithFrame(painter, frame);
}

void CCSearchFieldCell::drawFocusRingWithFrame(QPainter& painter, const QRectF& frame) const
{
    const double w = frame.width();
    QPainterPath ring;
    // The path starts at 0, 0 and takes just the width from the frame, so it fits a frame that
    // begins at the origin.
    ring.moveTo(12, 0);
    ring.lineTo(w - 12, 0);
    // The control points lie 16 beyond the straight edge so that the curve's middle touches the
    // frame's side: a quarter of w - 12 plus three quarters of w + 4 is w.
    ring.cubicTo(QPointF(w + 4, 0.5), QPointF(w + 4, 20.5), QPointF(w - 12, 21));
    ring.lineTo(12, 21);
    ring.cubicTo(QPointF(-4, 20.5), QPointF(-4, 0.5), QPointF(12, 0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor glow = QApplication::palette().color(QPalette::Highlight);
    glow.setAlpha(140);
    painter.setPen(QPen(glow, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ring);
    painter.restore();
}

void CCSearchFieldCell::drawBaseImageWithFrame(QPainter& painter, const QRectF& frame) const
{
    const double w = frame.width();
    if (!m_imgWLeft.isNull())
        painter.drawImage(QRectF(0, 0, endWidth, barHeight), m_imgWLeft);
    // Up to a width of 48 the two ends fill the frame and no middle is left.
    if (!m_imgWMiddle.isNull() && w > 2 * endWidth)
        painter.drawImage(QRectF(endWidth, 0, w - 2 * endWidth, barHeight), m_imgWMiddle);
    const QImage& right = rightEnd(false);
    if (!right.isNull())
        painter.drawImage(QRectF(w - endWidth, 0, endWidth, barHeight), right);
}

void CCSearchFieldCell::drawProgressIndicatorWithFrame(QPainter& painter, const QRectF& frame) const
{
    const ProgressPieces pieces = progressPieces(frame);
    drawCut(painter, m_imgCLeft, pieces.left);
    // In a frame narrower than both ends the middle piece has a negative width, which this test
    // drops too.
    if (pieces.middle.width() > 0 && !m_imgCMiddle.isNull())
        painter.drawImage(pieces.middle, m_imgCMiddle);
    drawCut(painter, rightEnd(true), pieces.right);
}

void CCSearchFieldCell::drawEmptyStringWithFrame(QPainter& painter, const QRectF& frame) const
{
    if (!drawsPlaceholder())
        return;
    QFont font = QApplication::font();
    font.setPointSizeF(kPlaceholderFontSize);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(128, 128, 128));
    const QRectF text = textRectForFrame(frame).translated(kPlaceholderShift, 0);
    // Only the horizontal place comes from the text rectangle; vertically the placeholder is
    // centred in the bar, not hung from the text's top inset.
    painter.drawText(QRectF(text.x(), 0, text.width(), barHeight), Qt::AlignLeft | Qt::AlignVCenter, emptyStringField);
    painter.restore();
}
