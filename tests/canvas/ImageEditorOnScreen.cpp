// A program that runs the image editor on a blue picture with a yellow
// square, the selection round the square, for the test on a virtual
// display. Once the window is up it writes, in window coordinates, where
// the picture, the selection and the Set button are (view.txt, shell
// assignments); when the run ends it writes the answer (result.txt). It
// ends after two minutes at the latest.
#include "canvas/CCImageEditorController.h"
#include "canvas/CCImageEditorView.h"
#include "kernel/foundation/PictureImage.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

void write(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

QString place(const char* name, const QRect& r)
{
    return QStringLiteral("%1X=%2\n%1Y=%3\n%1W=%4\n%1H=%5\n").arg(QLatin1String(name)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 60, 200));
    QPainter(&image).fillRect(QRect(450, 250, 300, 300), QColor(250, 220, 0));
    const QRectF selection(400, 200, 400, 400);

    CCImageEditorController* editor = CCImageEditorController::sharedImageEditor();
    editor->resize(800, 640);
    QTimer::singleShot(1000, editor, [editor, out] {
        CCImageEditorView* view = editor->pictureView();
        const QWidget* window = editor->window();
        auto onWindow = [&](const QWidget* widget, const QRectF& rect) {
            return QRectF(widget->mapTo(window, rect.topLeft().toPoint()), rect.size()).toAlignedRect();
        };
        QString places = place("PIC", onWindow(view, QRectF(view->pictureOnWidget())));
        places += place("SEL", onWindow(view, QRectF(view->selectionOnWidget())));
        places += place("PORT", onWindow(editor->scrollView()->viewport(), QRectF(editor->scrollView()->viewport()->rect())));
        places += place("SET", onWindow(editor->setButton(), QRectF(editor->setButton()->rect())));
        write(QDir(out).filePath(QStringLiteral("view.txt")), places);
    });
    QTimer::singleShot(120000, editor, [editor] { editor->onCloseEditor(0); });
    const bool set = editor->startEditor(PictureImage::fromBitmap(image), true, selection, QSizeF(120, 80));
    const QRectF kept = editor->getSelectedRect();
    write(QDir(out).filePath(QStringLiteral("result.txt")),
        QStringLiteral("set=%1 selected=%2 rect=%3,%4,%5,%6\n")
            .arg(set)
            .arg(editor->isSelected())
            .arg(kept.x())
            .arg(kept.y())
            .arg(kept.width())
            .arg(kept.height()));
    return 0;
}
