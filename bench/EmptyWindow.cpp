// The yardsticks of the program's start: an empty Qt Widgets window that
// quits right after it has been drawn the first time, the same way the
// program's `--quit-after-first-paint` ends its run; with
// `--plain-main-window`, the least a document window of any desktop
// program shows, drawn and ended the same way: a main window with a menu
// bar (four menus of eight commands with shortcuts), a tool bar of three
// commands and one line of text. Its style draws the menu bar's and tool
// bar's extension arrow, as the program's own style avoids Qt's too: Qt
// reads that arrow from an image file, which first loads every
// image-format plug-in (about 5 ms here).
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <cstring>
#include <memory>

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

class DrawnExtensionArrowStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        QPixmap arrow(16, 16);
        arrow.fill(Qt::transparent);
        QPainter painter(&arrow);
        painter.drawLine(5, 4, 9, 8);
        painter.drawLine(9, 8, 5, 12);
        return QIcon(arrow);
    }
};

std::unique_ptr<QWidget> plainMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    const char* const menus[] = { "File", "Edit", "View", "Help" };
    for (int m = 0; m < 4; ++m) {
        QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(menus[m]));
        for (int i = 0; i < 8; ++i) {
            QAction* command = menu->addAction(QStringLiteral("Command %1").arg(i + 1));
            command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + m * 8 + i)));
        }
    }
    QToolBar* tools = window->addToolBar(QStringLiteral("Tools"));
    for (const char* name : { "New", "Open", "Save" })
        tools->addAction(QString::fromLatin1(name));
    window->setCentralWidget(new QLabel(QStringLiteral("Untitled")));
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintQuit quit;
    app.installEventFilter(&quit);
    const bool plain = argc > 1 && std::strcmp(argv[1], "--plain-main-window") == 0;
    if (plain)
        QApplication::setStyle(new DrawnExtensionArrowStyle);
    const std::unique_ptr<QWidget> window = plain ? plainMainWindow() : std::make_unique<QWidget>();
    window->resize(854, 636);
    window->show();
    return app.exec();
}
