/*
 * Draws a fixed set of disc-label backgrounds and saves each as a package. One table pairs each
 * name with a drawing function, and both the list of names and the writing loop read it, so the
 * two agree. For each entry a new document is made, the function fills its single element through
 * DesignBuilder, and ContentFiles writes and records the result. The first refused write ends the
 * loop.
 */
#include "BackgroundLibrary.h"

#include "ContentFiles.h"
#include "DesignBuilder.h"
#include "GeneratedPictures.h"
#include "LibraryFolders.h"

#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr compType kCircle = compType(17);
// Texture pictures are painted this many pixels square.
constexpr int kTextureSide = 512;

using Layer = DesignBuilder::Layer;

void oceanGradient(CFTCDDocument* element)
{
    DesignBuilder::addGradient(element, DesignBuilder::pageOf(element), ctRectangle, fiLinearGradient,
        QColor(0x1F, 0x3A, 0x5F), QColor(0x2A, 0x9D, 0x8F), 0.0);
}

void sunsetGradient(CFTCDDocument* element)
{
    // The final angle has no effect here, as addGradient applies it to linear gradients only.
    DesignBuilder::addGradient(element, DesignBuilder::pageOf(element), ctRectangle, fiRadialGradient,
        QColor(0xF6, 0xD1, 0x86), QColor(0xE7, 0x6F, 0x51), 0.0);
}

// Bars turned by 45 degrees across a light ground.
void stripes(CFTCDDocument* element)
{
    const QRectF page = DesignBuilder::pageOf(element);
    DesignBuilder::addShape(element, page, ctRectangle, QColor(0xFA, 0xF7, 0xF0), Layer::Background);
    // Bars are one fourteenth of the page wide and their centres two bars apart, so the gaps are
    // as wide as the bars.
    const double bar = page.width() / 14;
    // A tenth more than the page's diagonal, so the middle bar passes both corners once turned.
    const double length = std::hypot(page.width(), page.height()) * 1.1;
    const double angle = kPi / 4;
    // The direction in which a turned bar's width points; stepping along it keeps the bars
    // parallel and evenly spaced.
    const QPointF across(std::cos(angle), std::sin(angle));
    // Half the length divided by the spacing of two bars. A page 140 square has bars of 10 and a
    // length of about 217.8, so 5.4 rounds up to 6: 13 bars, the outer ones 120 from the centre,
    // beyond the corners at 99.
    const int count = int(std::ceil(length / (4 * bar)));
    for (int k = -count; k <= count; ++k) {
        const QPointF centre = page.center() + across * (k * 2.0 * bar);
        const QRectF frame(centre.x() - bar / 2, centre.y() - length / 2, bar, length);
        // For odd negative k the remainder is -1, which still counts as true, so the colours
        // alternate on both sides of the centre.
        CFTFilledBasicShape* shape = DesignBuilder::addShape(
            element, frame, ctRectangle, k % 2 ? QColor(0x8E, 0xCA, 0xE6) : QColor(0x21, 0x9E, 0xBC), Layer::Background);
        shape->SetAngle(angle);
    }
}

// Dots on a staggered grid over a warm ground.
void polkaDots(CFTCDDocument* element)
{
    const QRectF page = DesignBuilder::pageOf(element);
    DesignBuilder::addShape(element, page, ctRectangle, QColor(0xE7, 0x6F, 0x51), Layer::Background);
    // With a page 80 wide the step is 10, a dot 4.2 and the rows 8.7 apart. Odd rows shift by 5,
    // which puts diagonal neighbours about 10.03 apart, nearly the same as neighbours in a row.
    const double step = page.width() / 8;
    const double dot = step * 0.42;
    // Centres start on the page's edge and run up to a step past it, so dots are cut at the
    // borders instead of leaving a bare margin.
    for (int row = 0; row * step * 0.87 <= page.height() + step; ++row) {
        const double y = row * step * 0.87;
        const double shift = row % 2 ? step / 2 : 0;
        for (double x = shift; x <= page.width() + step; x += step)
            DesignBuilder::addShape(element, QRectF(x - dot / 2, y - dot / 2, dot, dot), kCircle,
                QColor(0xF4, 0xE3, 0xC1), Layer::Background);
    }
}

void texture(CFTCDDocument* element, const QImage& picture)
{
    DesignBuilder::addPicture(element, DesignBuilder::pageOf(element), picture, false, Layer::Background);
}

struct Background {
    // Also the package's file name, so it must be unique and usable as one.
    const char* name;
    std::function<void(CFTCDDocument*)> draw;
};

std::vector<Background> backgrounds()
{
    return {
        { "Ocean Gradient", oceanGradient },
        { "Sunset Gradient", sunsetGradient },
        { "Stripes", stripes },
        { "Polka Dots", polkaDots },
        { "Paper", [](CFTCDDocument* e) { texture(e, GeneratedPictures::paperTexture(kTextureSide)); } },
        { "Linen", [](CFTCDDocument* e) { texture(e, GeneratedPictures::linenTexture(kTextureSide)); } },
    };
}

} // namespace

QStringList BackgroundLibrary::backgroundNames()
{
    QStringList names;
    for (const Background& background : backgrounds())
        names << QString::fromLatin1(background.name);
    return names;
}

bool BackgroundLibrary::write(ContentFiles& files)
{
    const QString folder = LibraryFolders::relative(LibraryFolders::backgrounds());
    for (const Background& background : backgrounds()) {
        std::unique_ptr<CCDDocument> document = DesignBuilder::documentOfKinds({ dtMireltorDisc });
        background.draw(document->designByIndex(0));
        if (!files.writePackage(folder + QLatin1Char('/') + QString::fromLatin1(background.name) + QStringLiteral(".tldoc"),
                *document))
            return false;
    }
    return true;
}
