/*
 * Builds images from bitmaps, PDF bytes or encoded files, and draws them either as pixels or by
 * replaying a recorded PDF page. Files pass through the data loader, which turns PostScript into
 * PDF and sends everything on to the bitmap or the PDF constructor function. A process-wide name
 * table, shared by all images, is filled by naming an image and cleaned when the image is renamed
 * or destroyed. Rendering and TIFF output of PDF images go through the same drawing routine as the
 * screen.
 */
#include "kernel/foundation/PictureImage.h"

#include "kernel/foundation/PdfPageSource.h"
#include "kernel/foundation/PostScriptConverter.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>

#include <unordered_map>

namespace {

struct Registration {
    std::weak_ptr<PictureImage> image;
    // Identifies the owner of the entry when the weak pointer no longer can: in the image's
    // destructor it has already expired. Used for comparison, not dereferenced.
    const PictureImage* raw = nullptr;
};

std::unordered_map<QString, Registration>& registry()
{
    static std::unordered_map<QString, Registration> names;
    return names;
}

// Larger bitmaps than this many pixels are not decoded.
constexpr qint64 kMaximumPixels = qint64(20000) * 20000;

} // namespace

// The PDF library's painter backend sets absolute transforms, so the page
// is recorded once into a picture (vector commands) that is then played
// back under the caller's transform and clip.
struct PictureImage::PdfPage {
    std::unique_ptr<PdfPageSource> page;
    QPicture recording;
    bool recorded = false;

    const QPicture& commands()
    {
        if (!recorded) {
            // Set before the page renders, so the page is rendered at most once, even if it
            // records nothing.
            recorded = true;
            QPainter painter(&recording);
            page->render(&painter);
        }
        return recording;
    }
};

PictureImage::~PictureImage()
{
    if (!mName.isEmpty()) {
        auto it = registry().find(mName);
        // Another image may have taken over the name since; its entry must survive this one's
        // destruction.
        if (it != registry().end() && it->second.raw == this)
            registry().erase(it);
    }
}

std::shared_ptr<PictureImage> PictureImage::fromBitmap(const QImage& bitmap, QSizeF size)
{
    if (bitmap.isNull())
        return nullptr;
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<PictureImage> image(new PictureImage);
    image->mBitmap = bitmap;
    // An omitted size is invalid, so a 300 x 200 bitmap becomes 300 x 200 points.
    image->mSize = size.isValid() && !size.isEmpty() ? size : QSizeF(bitmap.size());
    return image;
}

std::shared_ptr<PictureImage> PictureImage::fromPdfData(const QByteArray& pdf)
{
    auto page = std::make_unique<PdfPage>();
    page->page = PdfPageSource::firstPage(pdf);
    if (!page->page)
        return nullptr;
    std::shared_ptr<PictureImage> image(new PictureImage);
    image->mKind = Kind::Pdf;
    image->mPdf = pdf;
    image->mSize = page->page->pageSize();
    image->mPage = std::move(page);
    return image;
}

std::shared_ptr<PictureImage> PictureImage::fromData(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    // The vector forms are picked out first, because QImageReader would deliver pixels only.
    if (data.startsWith("%PDF"))
        return fromPdfData(data);
    if (PostScriptConverter::looksLikePostScript(data)) {
        const QByteArray pdf = PostScriptConverter::convertToPdf(data);
        return pdf.isEmpty() ? nullptr : fromPdfData(pdf);
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize pixels = reader.size();
    // Checked before decoding, so that an oversized picture does not get its pixels allocated. The
    // 64-bit product matters: 50000 x 50000 would overflow an int.
    if (pixels.isValid() && qint64(pixels.width()) * pixels.height() > kMaximumPixels)
        return nullptr;
    return fromBitmap(reader.read());
}

std::shared_ptr<PictureImage> PictureImage::fromFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    if (file.size() > maximumFileSize) {
        qWarning().noquote() << "Picture file too large to read:" << path;
        return nullptr;
    }
    return fromData(file.readAll());
}

std::shared_ptr<PictureImage> PictureImage::imageNamed(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    auto it = registry().find(name);
    if (it == registry().end())
        return nullptr;
    std::shared_ptr<PictureImage> image = it->second.image.lock();
    // Drops the entry of an image that is gone, so the next lookup finds no name at all.
    if (!image)
        registry().erase(it);
    return image;
}

bool PictureImage::isValid() const
{
    return mSize.width() > 0 && mSize.height() > 0;
}

QSize PictureImage::pixelSize() const
{
    // Rounds to whole pixels: a page of 595.4 x 841.6 points gives 595 x 842.
    return isBitmap() ? mBitmap.size() : mSize.toSize();
}

void PictureImage::setName(const QString& name)
{
    if (!mName.isEmpty()) {
        auto it = registry().find(mName);
        if (it != registry().end() && it->second.raw == this)
            registry().erase(it);
    }
    mName = name;
    // Overwrites the entry of an earlier holder. That image keeps its own mName, but the raw
    // comparison stops it from removing this entry later.
    if (!name.isEmpty())
        registry()[name] = Registration { weak_from_this(), this };
}

void PictureImage::replaceBitmap(const QImage& bitmap)
{
    if (isBitmap() && !bitmap.isNull())
        mBitmap = bitmap;
}

bool PictureImage::drawsToScreen(const QPainter* painter)
{
    // Without a painter or device the answer is the screen.
    if (!painter || !painter->device())
        return true;
    const QPaintEngine* engine = painter->paintEngine();
    if (engine && (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::Picture))
        return false;
    return painter->device()->devType() != QInternal::Printer && painter->device()->devType() != QInternal::Picture;
}

void PictureImage::draw(QPainter* painter, const QRectF& target) const
{
    if (!painter || !isValid() || target.isEmpty())
        return;
    if (isBitmap()) {
        painter->drawImage(target, mBitmap);
        return;
    }
    painter->save();
    painter->translate(target.topLeft());
    // A 200 x 100 point page drawn into a 400 x 300 target is scaled by 2 and 3. The clip below is
    // set after this, so it is in page points, and it intersects the caller's clip rather than
    // replacing it.
    painter->scale(target.width() / mSize.width(), target.height() / mSize.height());
    painter->setClipRect(QRectF(QPointF(0, 0), mSize), Qt::IntersectClip);
    painter->drawPicture(0, 0, mPage->commands());
    painter->restore();
}

QImage PictureImage::rendered(QSize pixels) const
{
    if (pixels.isEmpty())
        return {};
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the drawing composes over what is there.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return result;
}

QByteArray PictureImage::tiffData(bool plain) const
{
    const QImage bitmap = isBitmap() ? mBitmap : rendered(pixelSize());
    if (bitmap.isNull())
        return {};
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    // For TIFF, Qt takes 0 as uncompressed and 1 as LZW.
    writer.setCompression(plain ? 0 : 1);
    if (!writer.write(bitmap)) {
        qWarning() << "Image not written as TIFF:" << writer.errorString();
        return {};
    }
    return tiff;
}
