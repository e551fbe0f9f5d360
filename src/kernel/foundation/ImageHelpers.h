#pragma once

#include <QImage>

// A new image larger by 2·blur each way, showing the image at (blur, blur)
// over its own shadow (offset 0, the blur radius, grey 0.1, opaque). A null
// image for a null image, a negative or huge blur.
QImage imageWithShadow(const QImage& image, float blur);
