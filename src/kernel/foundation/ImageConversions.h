#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class PictureImage;

// Small image services: masks, clip-art containers and JPEG thumbnails.

// Turns a grey bitmap without alpha into an alpha mask in place: black
// whose opacity is the grey value (of a colour bitmap, the red value), as
// RGBA with 8 bits each. Images with alpha, 16-bit bitmaps and PDF images
// count as masks already and stay as they are; null is ignored.
void convertMaskImage(PictureImage* image);

// The picture of a clip-art container with its grey mask applied as
// transparency, at the mask's size; the picture alone when the mask part is
// missing or cannot be read; null when the file cannot be read, lacks the
// signature or its image part cannot be decoded.
std::shared_ptr<PictureImage> loadHemeraImage(const QString& path);
std::shared_ptr<PictureImage> loadHemeraImageFromData(const QByteArray& file);

// JPEG data (quality 0.9) of the picture on white, scaled to the limits:
// its own size when a limit is 0; otherwise maxWidth wide when the width
// exceeds its limit by more than the height does, else maxHeight high, the
// aspect kept. Empty for no picture.
QByteArray convertImageToJPEGData(const PictureImage* image, unsigned maxWidth, unsigned maxHeight);
