// Window frames in the user defaults.
#include "widgets/WindowFrame.h"

#include "kernel/foundation/UserDefaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace {

// Turns a window's rectangle into a line of eight numbers in the user defaults and back. keep()
// makes the keeper and restores at once: the stored text is parsed, matched to a present screen,
// fitted into its free area and applied. From then on the event filter writes the geometry back on
// moves and resizes, except while a restore is under way.
constexpr int kFrameNumbers = 8;

} // namespace

QString WindowFrame::defaultsKey(const QString& name)
{
    return QStringLiteral("NSWindow Frame ") + name;
}

std::optional<QRect> WindowFrame::parse(const QString& frame)
{
    // format() ends its text with a space; skipping empty parts keeps that from counting as a
    // ninth word.
    const QStringList words = frame.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != kFrameNumbers)
        return std::nullopt;
    int n[kFrameNumbers];
    for (int i = 0; i < kFrameNumbers; ++i) {
        bool read = false;
        n[i] = words[i].toInt(&read);
        if (!read)
            return std::nullopt;
    }
    const QRect window(n[0], n[1], n[2], n[3]);
    const QRect screen(n[4], n[5], n[6], n[7]);
    if (window.width() <= 0 || window.height() <= 0 || screen.width() <= 0 || screen.height() <= 0)
        return std::nullopt;
    // y counts up from the screen frame's bottom.
    const int top = screen.y() + screen.height() - (window.y() + window.height());
    return QRect(window.x(), top, window.width(), window.height());
}

QString WindowFrame::format(const QRect& window, const QRect& screen)
{
    // The same flip as in parse(), so the two undo each other. On a screen at y 0 and 1080 high, a
    // window at y 100 and 300 high gives 680, and parse() gets 1080 - (680 + 300) = 100 again.
    const int up = screen.y() + screen.height() - (window.y() + window.height());
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 ")
        .arg(window.x())
        .arg(up)
        .arg(window.width())
        .arg(window.height())
        .arg(screen.x())
        .arg(screen.y())
        .arg(screen.width())
        .arg(screen.height());
}

WindowFrame::WindowFrame(QWidget* window, const QString& name)
    : QObject(window)
    , mWindow(window)
    , mName(name)
{
    window->installEventFilter(this);
}

WindowFrame* WindowFrame::keep(QWidget* window, const QString& name)
{
    auto* keeper = new WindowFrame(window, name);
    keeper->restore();
    return keeper;
}

bool WindowFrame::restore()
{
    const std::optional<QRect> frame = parse(UserDefaults::stringForKey(defaultsKey(mName)));
    if (!frame)
        return false;
    // The first screen the frame touches wins; the stored screen numbers serve only to flip y.
    const QScreen* onScreen = nullptr;
    for (const QScreen* screen : QGuiApplication::screens())
        if (!onScreen && screen->geometry().intersects(*frame))
            onScreen = screen;
    if (!onScreen)
        return false;
    // Move and resize events sent during setGeometry() must not store the fitted frame over the
    // saved one.
    mRestoring = true;
    mWindow->setGeometry(insideScreen(*frame, mWindow->minimumSizeHint(), onScreen->availableGeometry()));
    mRestoring = false;
    return true;
}

QRect WindowFrame::insideScreen(QRect frame, QSize smallest, const QRect& room)
{
    // A window made larger than its stored frame (a panel whose contents
    // need more room) grows from the stored corner, then is moved back
    // in so that none of it lies off the screen it was on.
    frame.setSize(frame.size().expandedTo(smallest));
    // Left and top come last, so they win when the frame is too big. With room from 0 to 999, a
    // frame 1200 wide at 50 first goes to -200, then to 0.
    if (frame.right() > room.right())
        frame.moveRight(room.right());
    if (frame.bottom() > room.bottom())
        frame.moveBottom(room.bottom());
    if (frame.left() < room.left())
        frame.moveLeft(room.left());
    if (frame.top() < room.top())
        frame.moveTop(room.top());
    return frame;
}

void WindowFrame::store()
{
    const QScreen* screen = mWindow->screen();
    if (!screen || !mWindow->isVisible())
        return;
    UserDefaults::setObject(defaultsKey(mName), format(mWindow->geometry(), screen->geometry()));
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && !mRestoring && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        store();
    // The base filter returns false, so the window still gets its event.
    return QObject::eventFilter(watched, event);
}
