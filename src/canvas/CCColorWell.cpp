// The colour well.
#include "canvas/CCColorWell.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <vector>

namespace {

// Keeps a button's colour in step with one dialog shared by the whole application. The wells
// register in a static list, so an exclusive activation can switch the others off, and the dialog
// comes from a provider that must be installed before a well can reach it. While a well is active,
// the dialog's colour signal runs into dialogChose, which stores the colour and emits action.
// Deactivation cuts that connection.
std::function<QColorDialog*()>& panelProvider()
{
    static std::function<QColorDialog*()> provider;
    return provider;
}

std::vector<CCColorWell*>& allWells()
{
    static std::vector<CCColorWell*> wells;
    return wells;
}

} // namespace

CCColorWell::CCColorWell(QWidget* parent)
    : QAbstractButton(parent)
{
    allWells().push_back(this);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &CCColorWell::wellClicked);
}

CCColorWell::~CCColorWell()
{
    // Leaving the list matters as much as disconnecting: a later exclusive activation calls every
    // well still listed.
    deactivate();
    std::erase(allWells(), this);
}

void CCColorWell::setSharedColorPanelProvider(std::function<QColorDialog*()> provider)
{
    panelProvider() = std::move(provider);
}

QColorDialog* CCColorWell::sharedColorPanel()
{
    return panelProvider() ? panelProvider()() : nullptr;
}

QSize CCColorWell::sizeHint() const
{
    return QSize(44, 22);
}

void CCColorWell::setColor(const QColor& color)
{
    mColor = color;
    update();
}

void CCColorWell::activate(bool exclusive, bool pushColour)
{
    if (exclusive)
        for (CCColorWell* other : allWells())
            if (other != this)
                other->deactivate();
    QColorDialog* panel = sharedColorPanel();
    // Connected only on the change from inactive to active; a second connection would deliver each
    // choice twice.
    if (!mActive && panel)
        mDialogConnection = connect(panel, &QColorDialog::currentColorChanged, this, &CCColorWell::dialogChose);
    mActive = true;
    if (pushColour && panel) {
        // setCurrentColor can emit currentColorChanged before it returns; the flag stops
        // dialogChose from treating the well's own colour as a choice.
        mPushing = true;
        panel->setCurrentColor(mColor);
        mPushing = false;
    }
    update();
}

void CCColorWell::deactivate()
{
    if (!mActive)
        return;
    disconnect(mDialogConnection);
    mActive = false;
    update();
}

void CCColorWell::wellClicked()
{
    if (mActive) {
        deactivate();
        return;
    }
    // The dialog takes the well's colour before it is shown.
    activate(true);
    if (QColorDialog* panel = sharedColorPanel()) {
        panel->show();
        panel->raise();
    }
}

void CCColorWell::dialogChose(const QColor& color)
{
    // The dialog may report one choice more than once.
    if (mPushing || !mActive || color == mColor)
        return;
    setColor(color);
    Q_EMIT action();
}

void CCColorWell::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        deactivate();
    QAbstractButton::changeEvent(event);
}

void CCColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(mActive ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button));
    painter.drawRect(frame);
    const QRect swatch = frame.adjusted(4, 4, -3, -3);
    // A chequer under the colour shows its transparency.
    painter.setPen(Qt::NoPen);
    painter.fillRect(swatch, Qt::white);
    // Squares of 6 pixels, 12 apart, with every second row shifted by 6. At 44 by 22 the swatch
    // starts at (4, 4), so the rows at y 4 and 16 start at x 4 and the row at 10 starts at x 10.
    for (int y = swatch.top(); y < swatch.bottom(); y += 6)
        for (int x = swatch.left() + ((y - swatch.top()) / 6 % 2) * 6; x < swatch.right(); x += 12)
            painter.fillRect(QRect(x, y, 6, 6).intersected(swatch), Qt::lightGray);
    QColor shown = mColor;
    if (!isEnabled())
        shown.setAlphaF(shown.alphaF() * 0.4f);
    painter.fillRect(swatch, shown);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch);
}
