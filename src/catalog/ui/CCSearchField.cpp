// The search field: mouse, focus and editing over its drawing cell.
#include "catalog/ui/CCSearchField.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kTextFontSize = 12.0;
// The menu pops up this far below the field's lower edge.
constexpr int kMenuDrop = 6;

} // namespace

// The field is read-only at rest: startEditing opens it and focusOutEvent closes it again. The
// cell draws the bar and holds its values, while QLineEdit handles only the text on top.
CCSearchField::CCSearchField(QWidget* parent)
    : QLineEdit(parent)
    , searchCellField(std::make_unique<CCSearchFieldCell>(this))
{
    attrDict = QApplication::font();
    attrDict.setPointSizeF(kTextFontSize);
    setFont(attrDict);
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = palette();
    // paintEvent draws the cell first and the line edit over it; an opaque base would hide the
    // cell.
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setFixedHeight(int(CCSearchFieldCell::barHeight));
    setReadOnly(true);
    updateTextMargins();
    connect(this, &QLineEdit::textChanged, this, &CCSearchField::textDidChange);
}

CCSearchField::~CCSearchField() = default;

void CCSearchField::setMaxValue(double v)
{
    searchCellField->setMaxValue(v);
    updateTextMargins();
}

void CCSearchField::setMinValue(double v)
{
    searchCellField->setMinValue(v);
    updateTextMargins();
}

void CCSearchField::setDoubleValue(double v)
{
    // A new value can change the room the cell leaves for text, so the margins are taken again
    // after it.
    searchCellField->setDoubleValue(v);
    updateTextMargins();
    update();
}

void CCSearchField::setEmptyString(const QString& text)
{
    searchCellField->setEmptyString(text);
    update();
}

void CCSearchField::setDrawsFocusRing(bool on)
{
    searchCellField->setDrawsFocusRing(on);
    update();
}

void CCSearchField::sendAction()
{
    emit actionSent(this, searchCellField->action());
}

void CCSearchField::startEditing()
{
    // Set before the focus is asked for: setFocus can call focusInEvent at once, which leaves the
    // editing state alone only when this is already true.
    mEditing = true;
    setReadOnly(false);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    update();
}

// Turns the cell's text rectangle into margins: in a field 200 wide, text from 22 to 180 gives 22
// on the left and 20 on the right.
void CCSearchField::updateTextMargins()
{
    const QRectF frame(0, 0, width(), height());
    const QRectF text = searchCellField->textRectForFrame(frame);
    setTextMargins(int(text.left()), 0, int(width() - text.right()), 0);
}

void CCSearchField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateTextMargins();
}

void CCSearchField::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before QLineEdit opens its own; a widget takes only one
        // active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        searchCellField->drawInteriorWithFrame(painter, QRectF(0, 0, width(), height()));
    }
    QLineEdit::paintEvent(event);
}

// A press anywhere starts editing. Then the left button opens the menu in the left zone or arms
// the stop button in its own; every other press goes to the line edit.
void CCSearchField::mousePressEvent(QMouseEvent* event)
{
    startEditing();
    clearButtonPressed = false;
    const double x = event->position().x();
    if (x <= CCSearchFieldCell::menuZoneWidth && event->button() == Qt::LeftButton) {
        if (!searchCellField->menu()->isEmpty())
            searchCellField->menu()->popup(mapToGlobal(QPoint(0, height() + kMenuDrop)));
        return;
    }
    if (inStopZone(x) && event->button() == Qt::LeftButton) {
        // Two flags: the cell's is the look of the button and follows the pointer, the field's
        // says that the press began there and holds until the release.
        searchCellField->setClearButtonPressed(true);
        clearButtonPressed = true;
        update();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

// On the menu or the stop button the second click of a quick pair counts as another press, rather
// than selecting text.
void CCSearchField::mouseDoubleClickEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    if (x <= CCSearchFieldCell::menuZoneWidth || inStopZone(x))
        return mousePressEvent(event);
    QLineEdit::mouseDoubleClickEvent(event);
}

void CCSearchField::mouseMoveEvent(QMouseEvent* event)
{
    if (!clearButtonPressed)
        return QLineEdit::mouseMoveEvent(event);
    // The stop zone is tested by x alone, so the field's rectangle is needed to notice a pointer
    // above or below it.
    const bool inside = inStopZone(event->position().x()) && rect().contains(event->position().toPoint());
    if (inside != searchCellField->clearButtonPressed()) {
        searchCellField->setClearButtonPressed(inside);
        update();
    }
}

// Acts only when the press began on the stop button, the release is still over it and the value is
// not zero. Released elsewhere, it just takes the pressed look away.
void CCSearchField::mouseReleaseEvent(QMouseEvent* event)
{
    if (!clearButtonPressed)
        return QLineEdit::mouseReleaseEvent(event);
    clearButtonPressed = false;
    const bool inside = inStopZone(event->position().x()) && rect().contains(event->position().toPoint());
    if (inside && searchCellField->doubleValue() != 0) {
        // The value goes to zero before stopAction and startEditing, so anything they set off,
        // focusInEvent included, finds the field idle.
        setDoubleValue(0);
        if (stopAction)
            stopAction();
        startEditing();
    }
    searchCellField->setClearButtonPressed(false);
    update();
}

void CCSearchField::focusInEvent(QFocusEvent* event)
{
    // Progress is drawn only while the field lacks the focus; focusOutEvent turns it on again.
    searchCellField->setDrawProgress(false);
    // A click starts editing itself; focus from elsewhere edits only idle.
    if (!mEditing) {
        // A value other than zero keeps the text read-only when the focus comes from the keyboard
        // or the program.
        if (searchCellField->doubleValue() != 0)
            setReadOnly(true);
        else
            startEditing();
    }
    QLineEdit::focusInEvent(event);
}

void CCSearchField::focusOutEvent(QFocusEvent* event)
{
    // The end of editing.
    searchCellField->setDrawProgress(true);
    mEditing = false;
    setReadOnly(true);
    QLineEdit::focusOutEvent(event);
}

void CCSearchField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return sends the cell's action and goes no further. The event stays accepted, so it does
        // not reach a parent dialog's default button.
        sendAction();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Runs on every change of the text, by typing or by setText, and keeps the cell's length in step.
void CCSearchField::textDidChange(const QString& text)
{
    searchCellField->setLength(unsigned(text.size()));
    // Text wider than the whole field repaints the window, not just the field.
    if (QFontMetricsF(attrDict).horizontalAdvance(text) > width() && window())
        window()->update();
    // In simple mode each change sends the search at once, always with searchTextAction rather
    // than the cell's current action.
    if (searchCellField->hasSimpleMode())
        emit actionSent(this, CCSearchFieldCell::searchTextAction);
    update();
}
