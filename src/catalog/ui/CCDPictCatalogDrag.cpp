// The picture catalog's click and drag: which cells a click takes, what
// the action's receivers read of the catalog, and what a drag carries.
#include "catalog/ui/CCDPictCatalog.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCDropProperties.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "platform/CommandRouter.h"

#include <QDir>
#include <QMimeData>
#include <QPainter>

#include <cmath>

namespace {

// The resolution of a dragged shape's pictures, and a drag image's opacity.
constexpr double kShapeImageResolution = 600.0;
constexpr double kDragImageOpacity = 0.5;

// Compares whole path parts, case and all: a folder whose name merely contains the basic shapes
// folder's name does not match.
bool namesBasicShape(const QString& name)
{
    return QDir::fromNativeSeparators(name).split(QLatin1Char('/')).contains(CCDPictCatalog::basicShapesFolderName);
}

// Null when nothing answers for the canvas, or when what does is not a CCDropProperties.
// basicShapePayload has a fallback for each value it would take from here.
CCDropProperties* canvasDropProperties()
{
    return dynamic_cast<CCDropProperties*>(CommandRouter::shared().responder(CommandRouter::Slot::Canvas));
}

} // namespace

// The name travels beside the picture because the two can differ: it decides between a basic shape
// and a plain picture, and how large the drag image gets.
struct CCDPictCatalog::DragPicture {
    std::shared_ptr<PictureImage> picture;
    QString name;
};

// Works back from the name of the picture the cell shows to the picture worth dragging, since the
// cell often holds only a thumbnail. A cell without a picture gives an empty pair, which
// dragPayload rules out beforehand.
CCDPictCatalog::DragPicture CCDPictCatalog::dragPicture(const CCDPictCell& cell) const
{
    DragPicture result;
    const std::shared_ptr<PictureImage>& own = cell.image();
    if (!own)
        return result;
    const QString name = own->name();
    // A custom thumbnail is named reference + suffix. For "PREFIX_FILE/a/b.pngCustomThumnail" the
    // reference is "PREFIX_FILE/a/b.png"; if no picture is registered under it, "/a/b.png" is
    // read. This test comes before the others because only the end of the name tells a thumbnail
    // from its source.
    if (name.endsWith(CCDPictCell::customThumbnailSuffix)) {
        // The file behind a custom thumbnail, kept under the reference.
        result.name = cell.imageRef();
        result.picture = PictureImage::imageNamed(cell.imageRef());
        if (!result.picture && cell.imageRef().startsWith(PictureNames::filePrefix)) {
            result.picture = PictureImage::fromFile(cell.imageRef().mid(PictureNames::filePrefix.size()));
            // picturePayload writes the picture's own name into the drag, so a picture fresh from
            // its file must carry the reference.
            if (result.picture)
                result.picture->setName(cell.imageRef());
        }
    } else if (name.startsWith(PictureNames::fullSizePrefix)) {
        result.picture = own;
        result.name = name;
    } else if (!name.isEmpty()) {
        result.name = name;
        result.picture = PictureImage::imageNamed(name);
        // Else a clip-art name: the full file, as "FULLSIZE_" + name.
        if (!result.picture)
            result.picture = CAEnvironment::loadFullSizedImage(name);
    }
    // The last resort is the picture on show. It keeps the result's picture non-null for every
    // cell that has one, and picturePayload dereferences it unchecked.
    if (!result.picture)
        result.picture = own;
    return result;
}

// A null result means there is nothing to drag, and dragCell stops on it. A null dragImage only
// skips the drawing of the image.
std::unique_ptr<QMimeData> CCDPictCatalog::dragPayload(const CCDPictCell& cell, QImage* dragImage) const
{
    if (!cell.image() || cell.isPlaceholder())
        return nullptr;
    const DragPicture picture = dragPicture(cell);
    if (namesBasicShape(picture.name))
        return basicShapePayload(cell, picture, dragImage);
    return picturePayload(cell, picture, dragImage);
}

// Turns the file name into a live shape, so that the drop carries an editable component beside its
// PDF. The shape is local: the archive, the PDF and the drag image are all made from it before the
// return.
std::unique_ptr<QMimeData> CCDPictCatalog::basicShapePayload(
    const CCDPictCell& cell, const DragPicture& picture, QImage* dragImage) const
{
    CCDropProperties* canvas = canvasDropProperties();
    CFTFilledBasicShape shape(canvas ? canvas->getDefComponent() : nullptr);
    const compType kind = componentTypeByFileName(picture.name);
    shape.setType(kind);
    // Without a canvas the shape takes the size of the picture shown in the cell.
    const QSizeF size = canvas ? canvas->getComponentSizeByComponentType(kind) : cell.image()->size();
    shape.SetSize(size.width(), size.height());

    auto data = std::make_unique<QMimeData>();
    CDDArchive archive(true, ptOrdinary);
    std::vector<CFTComponent*> components { &shape };
    CFTACoreDoc::SerializeComponents(archive, components, false);
    ArchiveDictionaryRef root = archive.Dettach();
    // An archive that yields no root still declares the document format, with empty data.
    data->setData(CCDDocView::productDocumentMimeType, root ? xmlPropertyListFromArchive(*root) : QByteArray());
    // Declared even when the shape gives no PDF.
    data->setData(CCDDocView::pdfMimeType, CDDDrawer::PDFDataForComponent(&shape, 0, kShapeImageResolution));
    if (dragImage) {
        // The canvas's conversion of 1.0 serves as the scale, so the image follows the canvas;
        // with no canvas it is drawn at 1.
        const double scale = canvas ? canvas->getPointAfterConvertation(1.0) : 1.0;
        *dragImage = CDDDrawer::dragComponentImage(&shape, scale).copy();
    }
    return data;
}

// Needs a non-null picture.picture, as dragPicture gives for a cell that has a picture. The data
// comes from the full picture, while the drag image normally takes the size of the one in the
// cell.
std::unique_ptr<QMimeData> CCDPictCatalog::picturePayload(
    const CCDPictCell& cell, const DragPicture& picture, QImage* dragImage) const
{
    const PictureImage& p = *picture.picture;
    auto data = std::make_unique<QMimeData>();
    // EPS pictures are PDF once read.
    if (!p.isBitmap())
        data->setData(CCDDocView::pdfMimeType, p.pdfData());
    else
        data->setData(CCDDocView::tiffMimeType, p.tiffData(false));
    // Only a catalog that loads by reference adds the name, and it is the picture's own name, not
    // picture.name.
    if (_bRefLoad)
        data->setData(namedImageMimeType, p.name().toUtf8());
    if (dragImage) {
        QSizeF size = cell.image()->size();
        // Full-size and file pictures could make a huge drag image, so their width is fixed and
        // the height follows: a 400x200 picture gets a height of half that width. A zero width
        // skips the division and keeps the picture's own size.
        if (picture.name.startsWith(PictureNames::fullSizePrefix) || picture.name.startsWith(PictureNames::filePrefix)) {
            const QSizeF own = p.size();
            size = own.width() > 0 ? QSizeF(fullDragImageWidth, fullDragImageWidth * own.height() / own.width()) : own;
        }
        // A side of 0.3 rounds to 0 and is raised to 1, because a QImage with an empty side is
        // null and cannot be painted on.
        const QSize pixels(std::max(1, int(std::lround(size.width()))), std::max(1, int(std::lround(size.height()))));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without the fill they would show through the
        // half-transparent picture.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setOpacity(kDragImageOpacity);
        p.draw(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        // Painting ends before the image is handed out, so no active painter is left on pixels the
        // copy shares.
        painter.end();
        *dragImage = image;
    }
    return data;
}

// An index that gives no cell is refused in the same way as an empty one.
bool CCDPictCatalog::cellTakesClick(int index) const
{
    // An empty cell or a placeholder does nothing.
    const CCDPictCell* cell = cellAtIndex(index);
    return cell && cell->image() && !cell->isPlaceholder();
}

// Stores the selection as two dynamic properties for the action's receivers to read. With nothing
// selected both become null texts; a cell whose picture is not loaded yet sets only imageRef.
void CCDPictCatalog::describeSelection()
{
    const CCDPictCell* cell = selectedCell();
    setProperty("imageName", cell && cell->image() ? cell->image()->name() : QString());
    setProperty("imageRef", cell ? cell->imageRef() : QString());
}

// The pointer's position is not used. The payload is built in full before the drag starts, and its
// ownership then passes to runDrag.
void CCDPictCatalog::dragCell(int index, QPointF)
{
    CCDPictCell* cell = cellAtIndex(index);
    if (!cell)
        return;
    QImage image;
    std::unique_ptr<QMimeData> data = dragPayload(*cell, &image);
    if (!data)
        return;
    // The image centred on the pointer.
    runDrag(std::move(data), image, QPoint(image.width() / 2, image.height() / 2));
}
