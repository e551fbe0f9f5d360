// The environment's loader of full-size clip art.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

// Finds a clip-art picture by file name, first among the registered images and then in the
// clip-art folder, where files ending in "hpi" go through loadHemeraImage and others through
// PictureImage.
std::shared_ptr<PictureImage> CAEnvironment::loadFullSizedImage(const QString& fileName)
{
    if (fileName.isEmpty())
        return nullptr;
    const QString file = PictureNames::withoutFullSizePrefix(fileName);
    if (!isSinglePathComponent(file)) {
        qWarning().noquote() << "Clip art not loaded: not a file name:" << fileName;
        return nullptr;
    }
    // The prefix was cut off and is put back, so "a.png" and "FULLSIZE_a.png" share one registered
    // image.
    const QString name = PictureNames::fullSizePrefix + file;
    if (std::shared_ptr<PictureImage> known = PictureImage::imageNamed(name))
        return known;
    const QString path = QDir(clipArtPath()).filePath(file);
    std::shared_ptr<PictureImage> image = QFileInfo(path).suffix().compare(QLatin1String("hpi"), Qt::CaseInsensitive) == 0
        ? loadHemeraImage(path)
        : PictureImage::fromFile(path);
    // A failed load registers nothing, so the next call tries the file again.
    if (image)
        image->setName(name);
    return image;
}
