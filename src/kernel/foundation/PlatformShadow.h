#pragma once

#include <QColor>

// The drawing layer's shadow description: what gives everything drawn while
// it is current a blurred copy. The offset follows the upward-y convention
// (a positive offsetY points up) and, like the blur radius, is in device
// pixels when the shadow is applied.
struct PlatformShadow {
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float blurRadius = 0.0f;
    // A new shadow is a translucent black.
    QColor color = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 1.0f / 3.0f);
};

bool operator==(const PlatformShadow& a, const PlatformShadow& b);
bool operator!=(const PlatformShadow& a, const PlatformShadow& b);
