// A program that shows one circle text on a stand-in canvas, for the test
// of its editor sheet on a virtual display. A double click opens the
// sheet; whenever the sheet ends the program writes its end code and the
// circle text's string to its output. It ends after two minutes at the
// latest.
#include "CircleTextCommandDriver.h"
#include "canvas/CDDCircleTextEditor.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    CircleTextSheet::setFactory([] { return std::make_unique<CDDCircleTextEditor>(); });

    CFTACircleText circle(20, 20, 280, 280, nullptr);
    AttributeSet attributes;
    attributes.font = QFont(QStringLiteral("DejaVu Sans"), 24);
    circle.SetAttributedString(AttributedString(QStringLiteral("Hello"), attributes));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Tessaline Circle Text"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new CircleTextCommandDriver(&circle);
    canvas->setFixedSize(320, 320);
    layout->addWidget(canvas);
    window.move(40, 40);
    window.show();

    // Report each end of the sheet.
    QTimer watch;
    bool open = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* sheet = window.findChild<QDialog*>(QStringLiteral("CircleTextEditor"));
        const bool visible = sheet && sheet->isVisible();
        if (open && !visible) {
            std::printf("ended %d editing %d text %s\n", sheet->result(), circle.isEditing() ? 1 : 0,
                qPrintable(circle.GetTextData().value<AttributedString>().string()));
            std::fflush(stdout);
        }
        open = visible;
    });
    watch.start(100);
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    const int code = app.exec();
    CircleTextSheet::setFactory(nullptr);
    return code;
}
