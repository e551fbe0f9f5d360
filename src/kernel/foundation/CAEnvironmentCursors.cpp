// The kernel's cursor kinds (cursorType) as cursors.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/BundleResources.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>

#include <map>

namespace {

// Turns a cursor kind into a QCursor. A fixed table pairs a kind with an image name and the hot
// spot in that image, cursorFromType looks the kind up there, builds the cursor on first request
// and stores it in a map guarded by a mutex. Kinds outside the table, apart from cuIBeam, share a
// single arrow entry.
struct ImageCursor {
    int type;
    const char* image;
    int hotX;
    int hotY;
};

const ImageCursor kImageCursors[] = {
    {cuResizeH, "resizeHCursor", 7, 7},
    {cuResizeV, "resizeVCursor", 7, 7},
    {cuResizeD1, "resizeD1Cursor", 7, 7},
    {cuResizeD2, "resizeD2Cursor", 7, 7},
    {cuBox, "boxCursor", 5, 6},
    {cuSeparator, "sepCursor", 6, 6},
    {cuOpenHand, "openhandCursor", 5, 6},
    {cuClosedHand, "closedhandCursor", 5, 6},
    {cuTextContinue, "textContinueCursor", 0, 0},
    {cuCircleTextContinue, "circleTextContinueCursor", 0, 0},
    {cuCloud, "cloudCursor", 11, 4},
    {cuBan, "banCursor", 4, 4},
    {cuCircle, "circleCursor", 6, 6},
    {cuRotateN, "RotateN", 7, 7},
    {cuRotateNE, "RotateNE", 7, 7},
    {cuRotateE, "RotateE", 7, 7},
    {cuRotateSE, "RotateSE", 7, 7},
    {cuRotateS, "RotateS", 7, 7},
    {cuRotateSW, "RotateSW", 7, 7},
    {cuRotateW, "RotateW", 7, 7},
    {cuRotateNW, "RotateNW", 7, 7},
};

const ImageCursor* imageCursorFor(int type)
{
    for (const ImageCursor& entry : kImageCursors)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The key under which the shared arrow is kept.
constexpr int kArrowKey = -1;

} // namespace

const QCursor& CAEnvironment::cursorFromType(int type)
{
    // Kept for the whole run and never destroyed: cursors must not outlive
    // the GUI application in static destructors.
    static QMutex lock;
    static auto* cache = new std::map<int, QCursor>;
    QMutexLocker locker(&lock);

    const ImageCursor* entry = imageCursorFor(type);
    // Unknown kinds collapse onto one key, so odd numbers passed in don't add an entry each.
    const int key = entry || type == cuIBeam ? type : kArrowKey;
    if (auto found = cache->find(key); found != cache->end())
        return found->second;

    QCursor cursor(Qt::ArrowCursor);
    if (type == cuIBeam) {
        cursor = QCursor(Qt::IBeamCursor);
    } else if (entry) {
        // A QPixmap needs a running GUI application. The arrow is stored under its own key and not
        // under this kind, so a later call can still load the image.
        if (!QGuiApplication::instance())
            return cache->try_emplace(kArrowKey, Qt::ArrowCursor).first->second;
        const QString path = BundleResources::pathForResource(QLatin1String(entry->image), QStringLiteral("png"),
                                                              QStringLiteral("cursors"));
        const QPixmap image(path);
        // When the image is missing the arrow is cached under this kind, so the warning comes once
        // per kind.
        if (image.isNull())
            qWarning().noquote() << "cursor image missing:" << entry->image;
        else
            cursor = QCursor(image, entry->hotX, entry->hotY);
    }
    // Map nodes keep their address when others are added, so the reference stays valid after the
    // lock is released.
    return cache->emplace(key, cursor).first->second;
}
