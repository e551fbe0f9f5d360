// The basic shapes, each drawn alone onto one PDF page.
#include "ShapeLibrary.h"

#include "ContentFiles.h"
#include "LibraryFolders.h"

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTFilledBasicShape.h"

namespace {

// Pictures inside a shape's drawing (none here) at this resolution.
constexpr double kShapeResolution = 300.0;
constexpr double kOutlineWidth = 2.0;

// Kinds 36 to 39, both ends included, count as lines; shapeOfKind leaves them unfilled and doubles
// their stroke to 4 so that they remain visible without a fill.
bool isLine(compType kind)
{
    return kind >= compType(36) && kind <= compType(39);
}

} // namespace

std::unique_ptr<CFTFilledBasicShape> ShapeLibrary::shapeOfKind(compType kind)
{
    auto shape = std::make_unique<CFTFilledBasicShape>(0.0, 0.0, shapeSide, shapeSide, nullptr);
    shape->setType(kind);
    shape->SetOrigin(0.0, 0.0);
    shape->SetSize(shapeSide, shapeSide);
    const CDDColor fill(0.50f, 0.70f, 0.84f, 1.0f);
    const CDDColor outline(0.12f, 0.23f, 0.37f, 1.0f);
    shape->SetFilled(!isLine(kind));
    shape->SetFillColor(&fill);
    shape->SetStroked(true);
    shape->SetStrokeColor(&outline);
    shape->SetLineWidth(isLine(kind) ? 2 * kOutlineWidth : kOutlineWidth);
    return shape;
}

QByteArray ShapeLibrary::pdfOfKind(compType kind)
{
    std::unique_ptr<CFTFilledBasicShape> shape = shapeOfKind(kind);
    // The shape belongs to this call and is destroyed on return, after the drawer has produced the
    // bytes.
    return CDDDrawer::PDFDataForComponent(shape.get(), 0, kShapeResolution);
}

bool ShapeLibrary::write(ContentFiles& files)
{
    const QString folder = LibraryFolders::relative(LibraryFolders::basicShapes());
    // The catalog lookup drives the loop, so a name added there gets its file without a change
    // here. The first failed write ends the loop, with earlier files left as they are.
    for (const auto& [name, kind] : basicShapeCatalogNames())
        if (!files.writeBytes(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"), pdfOfKind(kind)))
            return false;
    return true;
}
