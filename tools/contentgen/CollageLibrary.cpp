/*
 * Lays out collage templates from a table of frames and saves each as a package. The frames are
 * fractions of the page, so write first asks a new element for its size and then scales them into
 * placeholder frames. The names are read from the same table as the packages. A refused write
 * stops the loop, with the reason kept in the ContentFiles passed in.
 */
#include "CollageLibrary.h"

#include "ContentFiles.h"
#include "DesignBuilder.h"
#include "LibraryFolders.h"

#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"

#include <QList>

namespace {

// The frames' tints, in turn.
const QList<QColor> kTints = { QColor(0x2A, 0x9D, 0x8F), QColor(0xE9, 0xC4, 0x6A), QColor(0xE7, 0x6F, 0x51),
    QColor(0x21, 0x9E, 0xBC), QColor(0x8A, 0xB1, 0x7D), QColor(0x9D, 0x4E, 0xDD) };

// Frames as fractions of the page (x, y, width, height).
struct Collage {
    const char* name;
    documentType kind;
    // In Disc Duo the frames span 0.06 to 0.48 and 0.52 to 0.94, which leaves equal outer margins
    // and a gap of 0.04.
    QList<QRectF> frames;
};

QList<Collage> collages()
{
    return {
        { "Disc Duo", dtMireltorDisc, { { 0.06, 0.2, 0.42, 0.6 }, { 0.52, 0.2, 0.42, 0.6 } } },
        { "Disc Quartet", dtMireltorDisc,
            { { 0.12, 0.12, 0.36, 0.36 }, { 0.52, 0.12, 0.36, 0.36 }, { 0.12, 0.52, 0.36, 0.36 },
                { 0.52, 0.52, 0.36, 0.36 } } },
        { "Booklet Trio", dtMireltorDoubleCover,
            { { 0.03, 0.05, 0.44, 0.43 }, { 0.03, 0.52, 0.44, 0.43 }, { 0.53, 0.05, 0.44, 0.9 } } },
        { "Booklet Six", dtMireltorDoubleCover,
            { { 0.03, 0.05, 0.29, 0.43 }, { 0.355, 0.05, 0.29, 0.43 }, { 0.68, 0.05, 0.29, 0.43 },
                { 0.03, 0.52, 0.29, 0.43 }, { 0.355, 0.52, 0.29, 0.43 }, { 0.68, 0.52, 0.29, 0.43 } } },
    };
}

} // namespace

QStringList CollageLibrary::collageNames()
{
    QStringList names;
    for (const Collage& collage : collages())
        names << QString::fromLatin1(collage.name);
    return names;
}

bool CollageLibrary::write(ContentFiles& files)
{
    const QString folder = LibraryFolders::relative(LibraryFolders::collages());
    for (const Collage& collage : collages()) {
        std::unique_ptr<CCDDocument> document = DesignBuilder::documentOfKinds({ collage.kind });
        CFTCDDocument* element = document->designByIndex(0);
        const QRectF page = DesignBuilder::pageOf(element);
        for (qsizetype i = 0; i < collage.frames.size(); ++i) {
            const QRectF& f = collage.frames[i];
            // On a page 400 square the second frame of Disc Duo becomes x 208, y 80, width 168 and
            // height 240.
            const QRectF frame(page.width() * f.x(), page.height() * f.y(), page.width() * f.width(),
                page.height() * f.height());
            // The tints start afresh with each collage and wrap round; a seventh frame would take
            // the first tint again.
            DesignBuilder::addPlaceholderFrame(element, frame, kTints[i % kTints.size()]);
        }
        if (!files.writePackage(
                folder + QLatin1Char('/') + QString::fromLatin1(collage.name) + QStringLiteral(".tldoc"), *document))
            return false;
    }
    return true;
}
