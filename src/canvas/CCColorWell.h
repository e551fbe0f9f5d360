// A colour well of the inspector: a button showing its colour ("color", as
// the canvas reads it). A click makes it the active well, connected to the
// application's one shared non-modal colour dialog (alpha shown), which
// then takes the well's colour; while it is active, a colour chosen in the
// dialog becomes the well's colour and emits `action` (and the canvas's
// own colour command applies nothing, see CCDDocView::colorActive). A
// second click, disabling, or another well's activation deactivates it.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMetaObject>

#include <functional>

class QColorDialog;

class CCColorWell : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit CCColorWell(QWidget* parent = nullptr);
    ~CCColorWell() override;

    // The dialog every well works with: the application installs W1's
    // shared colour panel at start; tests may give their own.
    static void setSharedColorPanelProvider(std::function<QColorDialog*()> provider);
    static QColorDialog* sharedColorPanel();

    QColor color() const { return mColor; }
    // Shows the colour; sends nothing and never touches the dialog.
    void setColor(const QColor& color);

    bool isActive() const { return mActive; }
    // Connects the well to the dialog (deactivating every other well when
    // `exclusive`). With `pushColour` the dialog takes the well's colour
    // (as a click does), without it the dialog is left as it is.
    void activate(bool exclusive, bool pushColour = true);
    void deactivate();

    QSize sizeHint() const override;

Q_SIGNALS:
    // A colour chosen in the dialog while the well is active.
    void action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void wellClicked();
    void dialogChose(const QColor& color);

    QColor mColor = Qt::white;
    bool mActive = false;
    bool mPushing = false;
    QMetaObject::Connection mDialogConnection;
};
