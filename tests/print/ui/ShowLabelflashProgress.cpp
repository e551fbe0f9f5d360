// Burns a label on a simulated Labelflash drive with the progress window
// on screen, for the virtual-display test: the drive takes 20 ms a write,
// so the print runs until aborted. Writes the screen point of the Abort
// button into widgets.txt of the folder given as its argument, answers the
// abort question "Yes" (logging it), and when the print has ended writes
// the drive's commands after the last write into closing.txt and quits.

#include "AnsweringPrompter.h"
#include "support/SimulatedDrive.h"

#include "document/CCBitmapImageRep.h"
#include "platform/Prompter.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CLlsp.h"
#include "print/ui/LabelflashProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <thread>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    AnsweringPrompter prompter;
    Prompter::setShared(&prompter);

    SimulatedDrives drives;
    SimulatedDrive& drive = drives.add(QStringLiteral("sr0"));
    drive.answer = [](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0xAA)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::nullopt;
    };
    CCDLabelFlashPrinting& controller = CCDLabelFlashPrinting::sharedLableFlashController();
    controller.isLabelFlashDevicePrecent();
    controller.selectLabelFlashDevice(0);
    controller.GetLLS().GetLLSPageInfomation();
    controller.setOverWriteNum(14);
    controller.setInnerRadius(25.0);

    QImage image = CCBitmapImageRep::newDrawingImage(400, 400, CCBitmapImageRep::Ground::White);
    image.fill(QColor(120, 120, 120));
    const auto bitmap = CCBitmapImageRep::fromImage(image, 0);
    controller.setImage(bitmap.get());

    LabelflashProgressWindow window(controller);
    window.move(200, 200);
    controller.showWindow();

    QTimer::singleShot(1500, &window, [&] {
        const QPoint abort = window.abortButton()->mapToGlobal(window.abortButton()->rect().center());
        writeFile(QDir(out).filePath(QStringLiteral("widgets.txt")),
            QStringLiteral("abort %1 %2\n").arg(abort.x()).arg(abort.y()).toLatin1());
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (controller.isProgressLaunching())
            return;
        QByteArray closing;
        int writes = 0;
        for (const auto& command : drive.received()) {
            const auto opcode = uint8_t(command.cdb[0]);
            if (opcode == 0xAA) {
                ++writes;
                closing.clear();
                continue;
            }
            closing += QByteArray::number(opcode, 16).rightJustified(2, '0') + '\n';
        }
        closing += "writes " + QByteArray::number(writes) + '\n';
        writeFile(QDir(out).filePath(QStringLiteral("closing.txt")), closing);
        app.quit();
    });
    poll.start(100);
    const int code = app.exec();
    Prompter::setShared(nullptr);
    return code;
}
