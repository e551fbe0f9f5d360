/*
 * Builds the library's document templates from a table whose rows join a category and a name to
 * document kinds and the functions that decorate them. Writing a row creates a document of those
 * kinds, hands each design to the function at the same index and saves the result as one package.
 * The functions place things as fractions of a page or panel and add backgrounds before frames and
 * text. The tray insert and the DVD cover take their panels from the element's fold lines, with
 * fixed fractions to fall back on.
 */
#include "TemplateLibrary.h"

#include "ContentFiles.h"
#include "DesignBuilder.h"
#include "LibraryFolders.h"

#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextExt.h"

#include <algorithm>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr compType kCircle = compType(17);

using Layer = DesignBuilder::Layer;
using Style = DesignBuilder::TextStyle;
constexpr auto kCentre = ParagraphStyle::CenterAlignment;
constexpr auto kLeft = ParagraphStyle::LeftAlignment;

const QColor kInk(0x26, 0x46, 0x53);
const QColor kTeal(0x2A, 0x9D, 0x8F);
const QColor kSand(0xE9, 0xC4, 0x6A);
const QColor kCoral(0xE7, 0x6F, 0x51);
const QColor kCream(0xFA, 0xF7, 0xF0);

// The import's built-in data formats the holders carry.
const QString kLines = QStringLiteral("\n");
const DesignBuilder::DataFormat kTrackList { QStringLiteral("#NO.\t#SN\t(#SD)"), kLines, true };
const DesignBuilder::DataFormat kAllAlbums { QStringLiteral("#GP#SL"), kLines };
const DesignBuilder::DataFormat kAllArtists { QStringLiteral("#GP#SA"), kLines };
const DesignBuilder::DataFormat kPhotoTitles { QStringLiteral("#PN"), QStringLiteral(", ") };
const DesignBuilder::DataFormat kFileNames { QStringLiteral("#FE"), kLines };

// Laid out as kTrackList lays out its entries: three parts split by two tabs, the last in
// parentheses, one entry per line. Change the two together, or the sample no longer shows how
// imported tracks will look.
const QString kSampleTracks = QStringLiteral("1.\tOpening\t(3:12)\n2.\tMorning Light\t(4:05)\n3.\tRiver Song\t(2:58)\n"
                                             "4.\tCity Lights\t(3:40)\n5.\tLast Dance\t(5:01)");

// Takes fractions of the given rectangle and adds its origin, so calls can be nested: a panel cut
// from the page can itself be divided. On a 200 x 100 page at the origin, (0.5, 0, 0.5, 1) gives
// the right half, 100 x 100 from x = 100.
QRectF part(const QRectF& page, double x, double y, double w, double h)
{
    return QRectF(page.x() + page.width() * x, page.y() + page.height() * y, page.width() * w, page.height() * h);
}

// The x positions of the element's vertical fold lines, left to right.
std::vector<double> verticalFolds(CFTCDDocument* element)
{
    // The coordinates are calculated before they are read. Horizontal folds are skipped, and the
    // result is sorted because callers pick folds by position. It may be empty, so callers check
    // the size first.
    element->CalculateFoldLinesCoordinates();
    std::vector<double> folds;
    for (const _foldLineCoordinates& line : element->GetFoldLinesCoordinates())
        if (line.x1 == line.x2)
            folds.push_back(line.x1);
    std::sort(folds.begin(), folds.end());
    return folds;
}

// A title holder turned a quarter to run up the strip from `left` to
// `right`.
void spineTitle(CFTCDDocument* element, double left, double right, const QString& sample, const Style& style)
{
    // The frame is first laid flat across the strip's centre, 90% of the page height long and as
    // high as the strip is wide; the quarter turn then swaps the two extents. For a strip from 0
    // to 18 on a page 330 high it starts as 297 x 18 from x = -139.5, so it reaches beyond the
    // page until it is turned.
    const double height = element->getDocumentSizeY();
    const double width = right - left;
    const QPointF centre((left + right) / 2, height / 2);
    CFTTextExt* text = DesignBuilder::addDataHolder(element,
        QRectF(centre.x() - height * 0.45, centre.y() - width / 2, height * 0.9, width), sample, kAllAlbums, style);
    DesignBuilder::turnFrame(text, -kPi / 2);
}

void musicDisc(CFTCDDocument* disc)
{
    const QRectF page = DesignBuilder::pageOf(disc);
    // The gradient goes in first as the ground for everything else. The circle over it is white at
    // alpha 60 of 255, so the gradient shows through.
    DesignBuilder::addGradient(disc, page, ctRectangle, fiRadialGradient, kTeal, kInk, 0.0);
    DesignBuilder::addShape(disc, part(page, 0.3, 0.3, 0.4, 0.4), kCircle, QColor(255, 255, 255, 60), Layer::Background);
    DesignBuilder::addDataHolder(disc, part(page, 0.15, 0.12, 0.7, 0.1), QStringLiteral("Album Title"), kAllAlbums,
        Style { 20, Qt::white, kCentre, true });
    DesignBuilder::addDataHolder(disc, part(page, 0.25, 0.22, 0.5, 0.06), QStringLiteral("Artist"), kAllArtists,
        Style { 11, kSand, kCentre, false });
    // Narrower than the title because a round disc tapers towards the bottom: at 0.92 of a square
    // page's height the disc spans only about 0.23 to 0.77 of the width, and this box keeps to 0.3
    // to 0.7.
    DesignBuilder::addDataHolder(disc, part(page, 0.3, 0.7, 0.4, 0.22), kSampleTracks, kTrackList,
        Style { 7, Qt::white, kLeft, false });
}

// Jewel-case booklet: the inside page (left) lists the tracks, the front
// (right) shows the artwork over the title.
void musicBooklet(CFTCDDocument* booklet)
{
    const QRectF page = DesignBuilder::pageOf(booklet);
    DesignBuilder::addShape(booklet, page, ctRectangle, kCream, Layer::Background);
    // Covers the right half of the cream ground, which decides the text colours: ink on the left,
    // white and sand on the right. The split is a fixed 0.5 and does not come from the fold lines.
    // Everything on the right is centred on 0.75, the middle of that half.
    DesignBuilder::addShape(booklet, part(page, 0.5, 0, 0.5, 1), ctRectangle, kInk, Layer::Background);
    DesignBuilder::addText(booklet, part(page, 0.05, 0.07, 0.4, 0.08), QStringLiteral("Tracks"),
        Style { 16, kInk, kLeft, true });
    DesignBuilder::addDataHolder(booklet, part(page, 0.05, 0.17, 0.4, 0.75), kSampleTracks, kTrackList,
        Style { 10, kInk, kLeft, false });
    DesignBuilder::addPlaceholderFrame(booklet, part(page, 0.56, 0.06, 0.38, 0.7), kTeal);
    DesignBuilder::addDataHolder(booklet, part(page, 0.53, 0.8, 0.44, 0.09), QStringLiteral("Album Title"), kAllAlbums,
        Style { 18, Qt::white, kCentre, true });
    DesignBuilder::addDataHolder(booklet, part(page, 0.53, 0.89, 0.44, 0.06), QStringLiteral("Artist"), kAllArtists,
        Style { 10, kSand, kCentre, false });
}

// Tray insert: the track list between the two spines, the title on each.
void musicTrayInsert(CFTCDDocument* tray)
{
    const QRectF page = DesignBuilder::pageOf(tray);
    DesignBuilder::addShape(tray, page, ctRectangle, kInk, Layer::Background);
    const std::vector<double> folds = verticalFolds(tray);
    // The outermost folds bound the middle panel. With fewer than two folds each spine gets 5% of
    // the page width instead, so the layout still works.
    const double left = folds.size() >= 2 ? folds.front() : page.width() * 0.05;
    const double right = folds.size() >= 2 ? folds.back() : page.width() * 0.95;
    // The cream panel covers only the space between the folds, leaving the ink ground visible at
    // both sides as the spines. That is why the spine titles are white while the text on the panel
    // is ink.
    DesignBuilder::addShape(tray, QRectF(left, 0, right - left, page.height()), ctRectangle, kCream, Layer::Background);
    const QRectF middle(left, 0, right - left, page.height());
    DesignBuilder::addDataHolder(tray, part(middle, 0.1, 0.08, 0.8, 0.1), QStringLiteral("Album Title"), kAllAlbums,
        Style { 16, kInk, kCentre, true });
    DesignBuilder::addDataHolder(tray, part(middle, 0.12, 0.22, 0.76, 0.7), kSampleTracks, kTrackList,
        Style { 10, kInk, kLeft, false });
    const Style spine { 8, Qt::white, kCentre, true };
    // The strips run from 0 to the first fold and from the last fold to the page width, so the
    // page is taken to begin at x = 0.
    spineTitle(tray, 0, left, QStringLiteral("Album Title"), spine);
    spineTitle(tray, right, page.width(), QStringLiteral("Album Title"), spine);
}

void photoCover(CFTCDDocument* cover)
{
    const QRectF page = DesignBuilder::pageOf(cover);
    DesignBuilder::addShape(cover, page, ctRectangle, kCream, Layer::Background);
    const QList<QColor> tints = { kTeal, kSand, kCoral, QColor(0x21, 0x9E, 0xBC) };
    // i % 2 picks the column and i / 2 the row, giving two by two frames: i = 3 lands at x = 0.51,
    // y = 0.41. The steps exceed the frame size by 0.02, which is the gap, and the lower row ends
    // at 0.75, just above the title at 0.78.
    for (int i = 0; i < 4; ++i)
        DesignBuilder::addPlaceholderFrame(
            cover, part(page, 0.06 + 0.45 * (i % 2), 0.05 + 0.36 * (i / 2), 0.43, 0.34), tints[i]);
    DesignBuilder::addText(cover, part(page, 0.06, 0.78, 0.88, 0.09), QStringLiteral("Our Photos"),
        Style { 22, kInk, kCentre, true });
    // The sample separates its titles with a comma and a space, as kPhotoTitles does.
    DesignBuilder::addDataHolder(cover, part(page, 0.06, 0.88, 0.88, 0.08),
        QStringLiteral("Beach, Mountains, Garden, Old Town"), kPhotoTitles,
        Style { 9, kTeal, kCentre, false });
}

void dataDisc(CFTCDDocument* disc)
{
    const QRectF page = DesignBuilder::pageOf(disc);
    DesignBuilder::addGradient(disc, page, ctRectangle, fiLinearGradient, QColor(0xED, 0xF2, 0xF4), QColor(0x8D, 0x99, 0xAE), 0.0);
    DesignBuilder::addText(disc, part(page, 0.15, 0.12, 0.7, 0.1), QStringLiteral("Data Backup"),
        Style { 20, kInk, kCentre, true });
    DesignBuilder::addText(disc, part(page, 0.25, 0.22, 0.5, 0.06), QStringLiteral("Disc 1"),
        Style { 11, kInk, kCentre, false });
    // Only the file list is a data holder with an import format; the title and the disc number
    // above it are plain text.
    DesignBuilder::addDataHolder(disc, part(page, 0.3, 0.69, 0.4, 0.22),
        QStringLiteral("Documents.zip\nPhotos 2024.zip\nProjects.tar\nNotes.txt"), kFileNames,
        Style { 7, kInk, kLeft, false });
}

// DVD cover: back on the left, the spine between the folds, the front on
// the right.
void dvdCover(CFTCDDocument* cover)
{
    const QRectF page = DesignBuilder::pageOf(cover);
    DesignBuilder::addShape(cover, page, ctRectangle, QColor(0x1B, 0x1B, 0x2F), Layer::Background);
    const std::vector<double> folds = verticalFolds(cover);
    // Picks the two folds around the middle, since a cover may have further folds outside the
    // spine: with two folds these are indexes 0 and 1, with four they are 1 and 2. Without a pair,
    // the spine is a strip of 4% of the width about the centre.
    const double left = folds.size() >= 2 ? folds[folds.size() / 2 - 1] : page.width() * 0.48;
    const double right = folds.size() >= 2 ? folds[folds.size() / 2] : page.width() * 0.52;
    // Both panels stop at the spine rather than at the middle of the page, so fractions of them
    // never reach into it, however wide it is.
    const QRectF back(0, 0, left, page.height());
    const QRectF front(right, 0, page.width() - right, page.height());
    DesignBuilder::addShape(cover, QRectF(left, 0, right - left, page.height()), ctRectangle, kCoral, Layer::Background);
    DesignBuilder::addPlaceholderFrame(cover, part(front, 0.06, 0.04, 0.88, 0.72), kCoral);
    DesignBuilder::addText(cover, part(front, 0.06, 0.8, 0.88, 0.1), QStringLiteral("Movie Title"),
        Style { 28, Qt::white, kCentre, true });
    DesignBuilder::addText(cover, part(front, 0.06, 0.9, 0.88, 0.06), QStringLiteral("A film by Someone"),
        Style { 12, kSand, kCentre, false });
    DesignBuilder::addText(cover, part(back, 0.1, 0.08, 0.8, 0.06), QStringLiteral("The Story"),
        Style { 16, kSand, kLeft, true });
    DesignBuilder::addText(cover, part(back, 0.1, 0.16, 0.8, 0.4),
        QStringLiteral("Write a few lines about the film here: what it tells, who plays in it and why it is worth "
                       "watching. Replace the picture on the front with a still of your own."),
        Style { 11, Qt::white, kLeft, false });
    DesignBuilder::addPlaceholderFrame(cover, part(back, 0.1, 0.6, 0.8, 0.3), kTeal);
    // Uses the same geometry as spineTitle, but as plain text: spineTitle would make a data holder
    // with the album format, and a film title has no such source here. The returned frame is kept
    // because it still has to be turned.
    CFTTextExt* spine = DesignBuilder::addText(cover,
        QRectF((left + right) / 2 - page.height() * 0.45, page.height() / 2 - (right - left) / 2, page.height() * 0.9,
            right - left),
        QStringLiteral("Movie Title"), Style { 12, Qt::white, kCentre, true });
    DesignBuilder::turnFrame(spine, -kPi / 2);
}

// The card's hole takes its middle: the name above it, the contact below.
void businessCardDisc(CFTCDDocument* card)
{
    const QRectF page = DesignBuilder::pageOf(card);
    DesignBuilder::addGradient(card, page, ctRectangle, fiLinearGradient, kInk, kTeal, 0.25);
    DesignBuilder::addText(card, part(page, 0.06, 0.03, 0.88, 0.16), QStringLiteral("Your Name"),
        Style { 14, Qt::white, kCentre, true });
    DesignBuilder::addText(card, part(page, 0.06, 0.18, 0.88, 0.1), QStringLiteral("Job Title"),
        Style { 7, kSand, kCentre, false });
    // The job title ends at 0.28 of the height and this box starts at 0.74, which leaves the band
    // between them free for the hole.
    DesignBuilder::addText(card, part(page, 0.06, 0.74, 0.88, 0.22),
        QStringLiteral("phone 0123 456 789\nname@example.com"), Style { 7, Qt::white, kCentre, false });
}

// The envelope's face is its middle third, between the flaps.
void envelope(CFTCDDocument* envelope)
{
    const QRectF page = DesignBuilder::pageOf(envelope);
    DesignBuilder::addShape(envelope, page, ctRectangle, kCream, Layer::Background);
    // Later positions are fractions of this face, not of the page. The lower stripe at 0.9 of the
    // face, for example, starts at 0.05 + 0.9 * 0.9 = 0.86 of the page height.
    const QRectF face = part(page, 1.0 / 3, 0.05, 1.0 / 3, 0.9);
    DesignBuilder::addShape(envelope, part(face, 0, 0, 1, 0.1), ctRectangle, kTeal, Layer::Background);
    DesignBuilder::addShape(envelope, part(face, 0, 0.9, 1, 0.1), ctRectangle, kTeal, Layer::Background);
    DesignBuilder::addText(envelope, part(face, 0.08, 0.22, 0.84, 0.2), QStringLiteral("For you"),
        Style { 30, kInk, kCentre, true });
    DesignBuilder::addText(envelope, part(face, 0.08, 0.5, 0.84, 0.3),
        QStringLiteral("Songs and pictures\nof our summer"), Style { 16, kTeal, kCentre, false });
}

// One row of the table. The category is held by reference, so it must name a string that outlives
// the row, as the LibraryFolders constants do; a temporary would leave it dangling. The name is
// read as Latin-1 and becomes the file name.
struct Template {
    const QString& category;
    const char* name;
    // kinds and elements run in parallel: the function at index i decorates the design made for
    // the kind at index i. Keep both lists in the same order and of equal length.
    std::vector<documentType> kinds;
    std::vector<std::function<void(CFTCDDocument*)>> elements;
};

// Builds the table anew on each call. The order of rows is also the order of the paths reported
// and of the packages written.
std::vector<Template> templates()
{
    return {
        { LibraryFolders::music, "Music Album", { dtMireltorDisc, dtMireltorDoubleCover, dtMireltorTrayInsert },
            { musicDisc, musicBooklet, musicTrayInsert } },
        { LibraryFolders::photos, "Photo Cover", { dtMireltorCover }, { photoCover } },
        { LibraryFolders::filesAndData, "Data Disc", { dtMireltorDisc }, { dataDisc } },
        { LibraryFolders::dvd, "DVD Movie Cover", { dtMireltorDVDCover }, { dvdCover } },
        { LibraryFolders::general, "Business Card Disc", { dtMireltorBusinessCard }, { businessCardDisc } },
        { LibraryFolders::general, "Envelope", { dtCDDVDEnvelope }, { envelope } },
    };
}

// Gives the path below the template folder, such as "Music/Music Album.tldoc". Both the reported
// list and the writing use it, so the two cannot drift apart.
QString pathOf(const Template& t)
{
    return t.category + QLatin1Char('/') + QString::fromLatin1(t.name) + QStringLiteral(".tldoc");
}

} // namespace

QStringList TemplateLibrary::templatePaths()
{
    QStringList paths;
    for (const Template& t : templates())
        paths << pathOf(t);
    return paths;
}

bool TemplateLibrary::write(ContentFiles& files)
{
    const QString folder = LibraryFolders::relative(LibraryFolders::templates());
    for (const Template& t : templates()) {
        // Each pass owns its document and frees it before the next one begins, so only one
        // template is held in memory at a time.
        std::unique_ptr<CCDDocument> document = DesignBuilder::documentOfKinds(t.kinds);
        // Runs over the functions rather than the kinds, so a kind without a function would be
        // saved undecorated.
        for (size_t i = 0; i < t.elements.size(); ++i)
            t.elements[i](document->designByIndex(int(i)));
        // Saved only after all its designs are decorated. A failure stops the loop, and packages
        // from earlier passes are not undone here.
        if (!files.writePackage(folder + QLatin1Char('/') + pathOf(t), *document))
            return false;
    }
    return true;
}
