// The yardstick of the program's start: an empty Qt Widgets window that
// quits right after it has been drawn the first time, the same way the
// program's `--quit-after-first-paint` ends its run.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintQuit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mSeen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            mSeen = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mSeen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintQuit quit;
    app.installEventFilter(&quit);
    QWidget window;
    window.resize(854, 636);
    window.show();
    return app.exec();
}
