#pragma once

// The basic-shape library: one single-page PDF "<name>.pdf" per catalog
// name of the shape lookup, in the basic-shape folder, drawn by the kernel
// as a filled shape of that name's kind. The Smart Shapes catalog, the
// Shapes menu and shape replacement read these files by name.

#include "kernel/foundation/KernelTypes.h"

#include <QByteArray>

#include <memory>

class CFTFilledBasicShape;
class ContentFiles;

class ShapeLibrary {
public:
    // The side of every drawn shape, in points.
    static constexpr double shapeSide = 100.0;

    // A shape of the kind in the library's look: a soft blue fill with a
    // dark blue outline (lines: the outline only), shapeSide square at the
    // origin.
    static std::unique_ptr<CFTFilledBasicShape> shapeOfKind(compType kind);

    // The single-page PDF of that shape, as the library's file holds it.
    static QByteArray pdfOfKind(compType kind);

    // Writes every shape into the basic-shape folder below the files' root;
    // false when one cannot be drawn or written.
    static bool write(ContentFiles& files);
};
