// The generated library's documents: every package reads back through the
// document reader without a log line, with one preview per design element,
// its pictures inside it and every text shown whole; the backgrounds cover
// their element from the background layer; the collages hold two to six
// replaceable frames; the templates stand in their category folders with
// data holders of the import's built-in formats and replaceable pictures,
// and the music track list filled from three tracks reads one line a track.
#include "ContentLibrary.h"

#include "document/CCDDocument.h"
#include "import/DataFormatExpansion.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextStorage.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

using namespace ContentLibrary;

namespace {

// These are relative to the library's root and go through path() before use. The templates have
// one more folder level, the category, between this folder and the packages.
const QString kBackgrounds = QStringLiteral("Tessaline/Backgrounds");
const QString kCollages = QStringLiteral("Tessaline/Collages 2");
const QString kTemplates = QStringLiteral("Tessaline/Templates 2");

// Gives null when the package cannot be read. The log lines are handed over in that case too,
// since they are stored before the result is decided.
std::unique_ptr<CCDDocument> opened(const QString& package, QStringList* log = nullptr)
{
    // Read as the document controller reads: into a document whose one
    // default element the stored ones replace.
    auto document = std::make_unique<CCDDocument>();
    // The work passed to logLinesDuring returns nothing, so the result comes out through this
    // captured variable.
    bool read = false;
    const QStringList lines = logLinesDuring([&] { read = document->readFromPath(package, nullptr); });
    if (log)
        *log = lines;
    // The conditional builds a new pointer from one of its two branches, so the document has to be
    // moved into it explicitly.
    return read ? std::move(document) : nullptr;
}

// Elements count from 0, and `back` picks the background layer instead of the front one. The tests
// keep the document alive for as long as they use these plain pointers.
std::vector<CFTComponent*> componentsOf(CCDDocument& document, int element, bool back)
{
    return document.designByIndex(element)->GetComponents(0, back, false, 0);
}

// Every component of every element, both layers.
std::vector<CFTComponent*> everyComponent(CCDDocument& document)
{
    std::vector<CFTComponent*> all;
    for (int i = 0; i < document.designElementsCount(); ++i)
        for (bool back : { false, true })
            for (CFTComponent* c : componentsOf(document, i, back))
                all.push_back(c);
    return all;
}

// The characters the text's frames show, laid out as the element draws
// them.
qsizetype shownLength(const CFTTextExt* text)
{
    // Adds up the character ranges that the layout placed in each frame. A text of 30 characters
    // with 20 in its first frame and 6 in its second gives 26, so 4 are cut off. The element must
    // have been drawn before, or the ranges do not reflect the drawing.
    const CCLayoutManager* manager = text->getLayoutManager();
    qsizetype shown = 0;
    for (CFTTextBlock* frame : text->textBlocks())
        shown += manager->characterRangeForTextContainer(frame->textContainer()).length;
    return shown;
}

// Keeps the order of the packages. For packages of one folder, sorted by full path, that is the
// order of their names, which is why callers compare the result with sorted().
QStringList names(const QStringList& packages)
{
    QStringList list;
    for (const QString& package : packages)
        list << QFileInfo(package).completeBaseName();
    return list;
}

} // namespace

TEST(ContentPackages, EveryPackageReadsBackWholeWithoutALogLine)
{
    const QStringList packages = packagesBelow(root());
    // Also keeps the loop from passing for want of anything to check, as it would with an empty or
    // absent library.
    ASSERT_EQ(packages.size(), 16) << "six backgrounds, four collages and six templates";
    for (const QString& package : packages) {
        SCOPED_TRACE(package.toStdString());
        QStringList log;
        std::unique_ptr<CCDDocument> document = opened(package, &log);
        // A failed ASSERT ends the whole test, not just this round, so the packages after an
        // unreadable one are not looked at.
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
        const int elements = document->designElementsCount();
        ASSERT_GE(elements, 1);

        // Preview files count from 1 while the elements count from 0, so a document of three
        // elements needs numbers 1 to 3. The list needs no sorting while the numbers have one
        // digit.
        QStringList previews;
        for (int i = 1; i <= elements; ++i)
            previews << QStringLiteral("PreviewDElement%1.png").arg(i);
        // The lists must be equal, so a preview left over from an element that no longer exists
        // fails as well.
        EXPECT_EQ(filesBelow(QDir(package).filePath(QStringLiteral("Preview"))), previews);
        for (const QString& preview : previews)
            EXPECT_FALSE(QImage(QDir(package).filePath(QStringLiteral("Preview/") + preview)).isNull());

        // Pictures are files of the package itself.
        for (CFTComponent* c : everyComponent(*document))
            if (auto* picture = dynamic_cast<CFTPicture*>(c)) {
                // The picture's reference is taken as a file path. Its folder must be the package
                // itself, so neither a file elsewhere on the disk nor one in a subfolder passes.
                const QFileInfo reference(picture->getDataRef().getData());
                EXPECT_EQ(reference.absolutePath(), QFileInfo(package).absoluteFilePath());
                EXPECT_TRUE(reference.isFile()) << reference.filePath().toStdString();
                EXPECT_TRUE(picture->hasImage());
            }
        // Every text shows all it holds where the element draws it.
        for (int i = 0; i < elements; ++i) {
            // Called for its effect, not its result: drawing the element lays out its texts, and
            // shownLength reads that layout afterwards. The image is dropped.
            CCDDocument::createImageWithftDocument(document->designByIndex(i), 72, false);
            for (CFTComponent* c : componentsOf(*document, i, false)) {
                if (const auto* text = dynamic_cast<const CFTTextExt*>(c)) {
                    // Fewer characters in the frames than in the storage means that the end of the
                    // text does not fit.
                    EXPECT_EQ(shownLength(text), text->getLayoutManager()->sharedTextStorage()->length())
                        << "element " << i << ": "
                        << text->getLayoutManager()->sharedTextStorage()->string().toStdString();
                }
            }
        }
    }
}

TEST(ContentGalleries, SixBackgroundsCoverTheirElementFromTheBackgroundLayer)
{
    const QStringList packages = packagesBelow(path(kBackgrounds));
    EXPECT_EQ(names(packages),
        sorted({ "Ocean Gradient", "Sunset Gradient", "Stripes", "Polka Dots", "Paper", "Linen" }));
    for (const QString& package : packages) {
        SCOPED_TRACE(package.toStdString());
        std::unique_ptr<CCDDocument> document = opened(package);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->designElementsCount(), 1);
        // A background has nothing in the front layer; what it draws comes from the back layer
        // checked next.
        EXPECT_TRUE(componentsOf(*document, 0, false).empty());
        const std::vector<CFTComponent*> back = componentsOf(*document, 0, true);
        // Must stop the test when the layer is empty, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(back.empty());
        const CFTCDDocument* element = document->designByIndex(0);
        const QRectF page(0, 0, element->getDocumentSizeX(), element->getDocumentSizeY());
        const CFTComponent* ground = back.front();
        // The ground is widened by 0.01 on each side before the test, so an edge at 0.005 instead
        // of 0 still counts as covering the page.
        EXPECT_TRUE(QRectF(ground->GetOriginX(), ground->GetOriginY(), ground->GetSizeX(), ground->GetSizeY())
                        .adjusted(-0.01, -0.01, 0.01, 0.01)
                        .contains(page));
        // The preview shows colour on the ring.
        const QImage preview(QDir(package).filePath(QStringLiteral("Preview/PreviewDElement1.png")));
        // Samples the middle of the width an eighth of the way down, which is row 50 of a preview
        // 400 high. That lies well above the centre, where a disc has its hole. White would give
        // 255.
        EXPECT_LT(qGray(preview.pixel(preview.width() / 2, preview.height() / 8)), 250);
    }
}

TEST(ContentGalleries, FourCollagesOfTwoToSixReplaceableFramesForADiscAndABooklet)
{
    const QStringList packages = packagesBelow(path(kCollages));
    EXPECT_EQ(names(packages), sorted({ "Disc Duo", "Disc Quartet", "Booklet Trio", "Booklet Six" }));
    // A multiset keeps duplicates and ignores the order of insertion, so two discs and two
    // booklets can be checked without caring which package gave which.
    std::multiset<int> kinds;
    for (const QString& package : packages) {
        SCOPED_TRACE(package.toStdString());
        std::unique_ptr<CCDDocument> document = opened(package);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->designElementsCount(), 1);
        const CFTCDDocument* element = document->designByIndex(0);
        kinds.insert(element->getDocumentType());
        const QRectF page(0, 0, element->getDocumentSizeX(), element->getDocumentSizeY());
        const std::vector<CFTComponent*> frames = componentsOf(*document, 0, false);
        // The same limits hold for each collage; the number that a name suggests is not compared
        // with its frames.
        EXPECT_GE(frames.size(), 2u);
        EXPECT_LE(frames.size(), 6u);
        for (const CFTComponent* frame : frames) {
            ASSERT_NE(dynamic_cast<const CFTPicture*>(frame), nullptr);
            EXPECT_TRUE(frame->isReplaceable());
            // No tolerance is given here, but a frame that lies flush with the page's edge still
            // counts as inside.
            EXPECT_TRUE(page.contains(QRectF(frame->GetOriginX(), frame->GetOriginY(), frame->GetSizeX(), frame->GetSizeY())));
        }
    }
    EXPECT_EQ(kinds, (std::multiset<int> { dtMireltorDisc, dtMireltorDisc, dtMireltorDoubleCover, dtMireltorDoubleCover }));
}

TEST(ContentTemplates, EachCategoryHoldsItsTemplatesWithTheBuiltInFormatsAndReplaceablePictures)
{
    const QString library = path(kTemplates);
    // Lists just the folders directly below, so an extra category fails even if it holds no
    // template.
    EXPECT_EQ(sorted(QDir(library).entryList(QDir::Dirs | QDir::NoDotAndDotDot)),
        sorted({ "Music", "Photos", "Files&Data", "DVD", "General" }));
    // Each template's element kinds and its replaceable pictures.
    const std::map<QString, std::pair<std::vector<int>, int>> expected = {
        { "Music/Music Album.tldoc", { { dtMireltorDisc, dtMireltorDoubleCover, dtMireltorTrayInsert }, 1 } },
        { "Photos/Photo Cover.tldoc", { { dtMireltorCover }, 4 } },
        { "Files&Data/Data Disc.tldoc", { { dtMireltorDisc }, 0 } },
        { "DVD/DVD Movie Cover.tldoc", { { dtMireltorDVDCover }, 2 } },
        { "General/Business Card Disc.tldoc", { { dtMireltorBusinessCard }, 0 } },
        { "General/Envelope.tldoc", { { dtCDDVDEnvelope }, 0 } },
    };
    // The relative path keeps the category, as in "Music/Music Album.tldoc", so a template in the
    // wrong folder fails although its name is right.
    QStringList found;
    for (const QString& package : packagesBelow(library))
        found << QDir(library).relativeFilePath(package);
    QStringList listed;
    for (const auto& [name, kinds] : expected)
        listed << name;
    ASSERT_EQ(found, sorted(listed));

    // Gathers pairs of format and delimiter over the whole set of templates. A pair used by
    // several holders is kept once, and it is enough that one template has it.
    std::set<std::pair<QString, QString>> formats;
    for (const auto& [name, what] : expected) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<CCDDocument> document = opened(QDir(library).filePath(name));
        ASSERT_NE(document, nullptr);
        std::vector<int> kinds;
        for (int i = 0; i < document->designElementsCount(); ++i)
            kinds.push_back(document->designByIndex(i)->getDocumentType());
        // Compares the kinds in order: the music template must have the disc first, then the
        // double cover, then the tray insert.
        EXPECT_EQ(kinds, what.first);
        int replaceable = 0;
        for (CFTComponent* c : everyComponent(*document)) {
            if (const auto* text = dynamic_cast<const CFTTextExt*>(c); text && !text->GetFormatString().isEmpty())
                formats.emplace(text->GetFormatString().getData(), text->GetDelimiterString().getData());
            // Adds 1 for a picture that is replaceable and 0 for anything else. Both layers count,
            // since everyComponent walks through both.
            replaceable += dynamic_cast<CFTPicture*>(c) && c->isReplaceable();
        }
        EXPECT_EQ(replaceable, what.second);
    }
    // Format and delimiter must match together: a holder with "#PN" joined by a line break instead
    // of a comma would not do. Further formats in the templates are allowed.
    for (const auto& format : std::vector<std::pair<QString, QString>> { { "#NO.\t#SN\t(#SD)", "\n" },
             { "#GP#SL", "\n" }, { "#PN", ", " }, { "#FE", "\n" } })
        EXPECT_TRUE(formats.count(format)) << format.first.toStdString();
}

TEST(ContentTemplates, TheMusicHoldersFilledFromThreeTracksReadOneLineATrackAndTheAlbumOnce)
{
    std::unique_ptr<CCDDocument> document = opened(path(kTemplates + QStringLiteral("/Music/Music Album.tldoc")));
    ASSERT_NE(document, nullptr);
    QVariantList tracks;
    // Name and time differ from track to track while album and artist stay the same, which is what
    // lets the title check below tell one mention from three.
    for (const auto& [name, time] : { std::pair { "A", "3:00" }, { "B", "4:30" }, { "C", "1:00" } })
        tracks << QVariantMap { { "Name", name }, { "Total Time", time }, { "Album", "Summer" }, { "Artist", "Band" } };
    int trackLists = 0, titles = 0;
    for (CFTComponent* c : everyComponent(*document)) {
        const auto* text = dynamic_cast<const CFTTextExt*>(c);
        if (!text)
            continue;
        const QString format = text->GetFormatString().getData();
        // Expands the holder's own format and delimiter directly; the text inside the document is
        // not changed.
        const QString filled = DataFormatExpansion::formatList(tracks, format, text->GetDelimiterString().getData()).string();
        if (format == QLatin1String("#NO.\t#SN\t(#SD)")) {
            ++trackLists;
            // The second track turns the format into "2.", a tab, "B", a tab and "(4:30)". The
            // delimiter stands between the lines, so there is none after the third.
            EXPECT_EQ(filled, QStringLiteral("1.\tA\t(3:00)\n2.\tB\t(4:30)\n3.\tC\t(1:00)"));
        } else if (format == QLatin1String("#GP#SL")) {
            ++titles;
            // Three tracks of the same album give its name once, not three lines of it.
            EXPECT_EQ(filled, QStringLiteral("Summer"));
        }
    }
    // The counts are needed because the checks in the loop run just for holders with these
    // formats; a template without them would otherwise pass unchecked.
    EXPECT_EQ(trackLists, 3) << "on the disc, in the booklet and on the tray insert";
    EXPECT_EQ(titles, 5) << "the disc, the booklet's front, the tray insert and its two spines";
}
