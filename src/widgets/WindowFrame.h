// A window's place kept in the user defaults as "NSWindow Frame <name>":
// "x y width height sx sy swidth sheight " with y counted up from the
// bottom of the screen frame that follows. Read when the window is made,
// written back whenever it moves or is resized.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

class WindowFrame : public QObject {
    Q_OBJECT
public:
    static QString defaultsKey(const QString& name);
    // The window's rectangle (top-down) the string gives; none for an
    // unparsable string or one whose screen frame is empty.
    static std::optional<QRect> parse(const QString& frame);
    // The string of a window rectangle on a screen frame.
    static QString format(const QRect& window, const QRect& screen);

    // Places the window from its stored frame (a frame that lies on no
    // screen is ignored) and keeps storing it. The keeper is a child of the
    // window.
    static WindowFrame* keep(QWidget* window, const QString& name);
    // Applies the stored frame; false when there is none usable.
    bool restore();
    // The frame grown to the smallest size the window can take and moved
    // into room (the free area of its screen), keeping its size; a frame
    // larger than room keeps its top-left corner in it.
    static QRect insideScreen(QRect frame, QSize smallest, const QRect& room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFrame(QWidget* window, const QString& name);
    void store();

    QWidget* mWindow;
    QString mName;
    bool mRestoring = false;
};
