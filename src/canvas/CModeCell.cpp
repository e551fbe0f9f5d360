// One button of the tool palette: its artwork names and its drawing.
#include "canvas/CModeCell.h"

#include <QPainter>

// Turns a cell's tag and flags into artwork names and paints the images that the caller's lookup
// returns for them. The setters only store values, so the owner has to repaint after a change.
CModeCell::CModeCell(const QString& imageName)
    : mImageName(imageName)
{
}

QString CModeCell::getFileName() const
{
    static const char* const kSuffixes[] = { "_normal", "_mouse", "_s2b", "_s2b_mouse" };
    const QString piece = mTag == 0 ? QStringLiteral("left") : (mTag == -1 ? QStringLiteral("right") : QStringLiteral("mid"));
    // A two-bit index into kSuffixes: 2 for on, 1 for pressed. A cell that is on and pressed gives
    // 3, "_s2b_mouse"; a state other than 1 counts as off.
    const int look = (mState == 1 ? 2 : 0) + (mHighlighted ? 1 : 0);
    return piece + QLatin1String(kSuffixes[look]);
}

QString CModeCell::getImageName() const
{
    return _bindToolMode ? mImageName + QStringLiteral("_s2b") : mImageName;
}

void CModeCell::drawInteriorWithFrame(QPainter& painter, QRect frame, const ImageLookup& images) const
{
    const QImage background = images ? images(getFileName()) : QImage();
    if (!background.isNull()) {
        const QImage icon = images(getImageName());
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        painter.drawImage(QRectF(frame), background);
        if (!icon.isNull()) {
            // Centred, the offsets cut toward zero.
            const int x = frame.x() + int((frame.width() - icon.width()) * 0.5);
            const int y = frame.y() + int((frame.height() - icon.height()) * 0.5);
            painter.drawImage(QPoint(x, y), icon);
        }
        painter.restore();
    }
    // Stands outside the background test, so a disabled cell gets its half-transparent white veil
    // even when its artwork is missing.
    if (!mEnabled)
        painter.fillRect(frame, QColor(255, 255, 255, 128));
}
