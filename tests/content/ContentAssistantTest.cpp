// The new-document assistant over the generated library, opened from a
// document window's Help ▸ "New Document Assistant…" under the offscreen
// platform: its categories in their order with each template's preview
// drawn, the music template finished from the import step over a canned
// music sheet of three tracks, and the photo and data templates over
// sheets of canned records.
#include "LibraryWindowTest.h"

#include "app/AssistantSheetDouble.h"
#include "app/AssistantSteps.h"
#include "import/ui/CannedMusicSheet.h"
#include "support/TestSupport.h"

#include "app/CCDApplicationShell.h"
#include "app/CCDAssDocPreview.h"
#include "app/CCDAssistantDesignView.h"
#include "app/CCDAssistantWindow.h"
#include "app/CCDMainWindowController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "import/CCDLaunchScriptController.h"
#include "import/ImportKeys.h"
#include "import/ImportTimeTexts.h"
#include "import/ui/CCDImportDialogView.h"
#include "import/ui/CCDImportRecordsTableView.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextExt.h"
#include "platform/CommandRouter.h"
#include "widgets/CCDPagesRadioMode.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace ContentLibrary;
using namespace AssistantSteps;

namespace {

// Relative to the library's root; ContentLibrary::path turns it into a full path.
const QString kTemplates = QStringLiteral("Tessaline/Templates 2");

// The base fixture supplies the shell and the window; this one adds the way through the assistant
// and cleans up the sheet makers.
class ContentAssistantTest : public LibraryWindowTest {
protected:
    void TearDown() override
    {
        // The makers are kept statically and may capture a test's local variables by reference, so
        // they must go before another test can call them.
        CCDImportSheetFactory::removeAllMakers();
        LibraryWindowTest::TearDown();
    }
    static CCDMainController& controller() { return CCDMainController::sharedController(); }

    // Help ▸ "New Document Assistant…" of the window, then the steps
    // on the assistant.
    void fromHelpMenu(const std::function<void(CCDAssistantWindow&)>& steps)
    {
        // Takes the real menu item, so the path from the menu to the assistant is tested as well.
        QAction* item = assistantMenuItem(*window);
        ASSERT_TRUE(item) << "the Help menu offers the assistant";
        // Brings the item's enabled state up to date before it is read; triggering a disabled
        // QAction does nothing.
        CommandRouter::shared().validateAction(item);
        ASSERT_TRUE(item->isEnabled());
        whileUp(
            *shell,
            [&] {
                // Opens the assistant; whileUp then runs the steps on it while it is up.
                item->trigger();
                return 0;
            },
            steps);
    }

    // The template chosen, Next, `inStep` in the import step, then its
    // Finish: the document made.
    CCDDocument* finishFromImportStep(const QString& name, const std::function<void()>& inStep = {})
    {
        // The count beforehand is what shows later that Finish made exactly one document.
        const size_t before = controller().documents().size();
        fromHelpMenu([&](CCDAssistantWindow& w) {
            chooseTemplate(w, name);
            // The same button serves both steps: it reads "Next" while a template is chosen and
            // "Finish" in the import step, so its text is checked before each click.
            ASSERT_EQ(w.nextButton()->text(), "Next");
            w.nextButton()->click();
            ASSERT_TRUE(w.isImportStep());
            // The function may be empty, which is the default, and calling an empty std::function
            // throws.
            if (inStep)
                inStep();
            ASSERT_EQ(w.nextButton()->text(), "Finish");
            w.nextButton()->click();
        });
        EXPECT_EQ(controller().documents().size(), before + 1);
        // A failed ASSERT inside the steps leaves only that function, so control gets here even
        // then. The count is therefore tested again and null is returned unless exactly one
        // document was added. The controller keeps the ownership; the caller gets a plain pointer.
        return controller().documents().size() == before + 1 ? controller().documents().back().get() : nullptr;
    }

};

// What the data holders and picture frames of a document show: the texts
// by their format, the centre colour of each replaceable picture.
struct Filled {
    // The key is the format string of the data holder. Holders with the same format add their
    // texts in the order of the elements, so a repeated text shows how many holders were filled.
    QMap<QString, QStringList> texts;
    // One entry for each replaceable picture, in the order met, so positions can be compared with
    // the order of the pictures.
    QList<QRgb> pictures;
};

// Text data comes either as an AttributedString or as something a QVariant can turn into a string
// itself. The first is unwrapped by hand so that both can be compared as plain text.
QString plain(const CFTComponent* c)
{
    const QVariant data = c->GetTextData();
    return data.canConvert<AttributedString>() ? data.value<AttributedString>().string() : data.toString();
}

// A track of the canned library with its name, album, artist and length.
QVariantMap track(int i, const char* name, const char* album, const char* artist, int seconds)
{
    // Starts from the canned record, so the fields not replaced below keep usable values.
    QVariantMap record = CannedMusicSheet::track(i);
    record.insert(QLatin1String(ImportKeys::name), QLatin1String(name));
    record.insert(QLatin1String(ImportKeys::album), QLatin1String(album));
    record.insert(QLatin1String(ImportKeys::artist), QLatin1String(artist));
    // Both length fields are given the seconds times 1000: a length of 270 goes in as 270000 and
    // is expected as 4:30 in the track list.
    record.insert(QLatin1String(ImportKeys::totalTime), getSecondsStringMicroseconds(seconds * 1000));
    record.insert(QLatin1String(ImportKeys::totalTimeSeconds), qint64(seconds) * 1000);
    return record;
}

// The sum of the three channel differences, from 0 to 765, with alpha ignored. Pure red against
// pure blue gives 255 + 0 + 255 = 510.
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The box of the pixels that differ from the colour.
QRect boxOfPixelsOtherThan(const QImage& image, QRgb ground)
{
    // Starts as a null rectangle, and uniting that with a pixel's rectangle gives the pixel's. An
    // image of nothing but the ground returns it unchanged, with width and height 0.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colourDistance(image.pixel(x, y), ground) > 24)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The mean difference per channel of the picture, drawn over the ground
// into the box's size, from that box of the drawn image.
double meanDifference(const QImage& drawn, const QRect& box, const QImage& picture, QRgb ground)
{
    // The picture is laid over the same ground as in the drawn image, so its transparent parts
    // compare equal instead of counting as differences.
    QImage expected(box.size(), QImage::Format_RGB32);
    expected.fill(ground);
    {
        QPainter painter(&expected);
        // The stored preview is scaled to the size of the box; smooth scaling keeps the edges from
        // adding large differences of their own.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(expected.rect(), picture);
    }
    double sum = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            sum += colourDistance(drawn.pixel(box.left() + x, box.top() + y), expected.pixel(x, y));
    // Divided by the pixels and the three channels, the result lies between 0 and 255. The box
    // must not be empty, as that would divide by zero; the caller checks its size first.
    return sum / (3.0 * box.width() * box.height());
}

// Walks through the elements by index and sorts their components into texts and pictures. The
// tests compare the result with the records they gave to the import sheet.
Filled filledIn(CCDDocument& document)
{
    Filled filled;
    for (int i = 0; i < document.designElementsCount(); ++i)
        for (CFTComponent* c : document.designByIndex(i)->GetComponents(0, false, false, 0)) {
            if (auto* text = dynamic_cast<CFTTextExt*>(c)) {
                // A text without a format string is fixed lettering of the template and takes no
                // imported data, so it is left out.
                if (!text->GetFormatString().getData().isEmpty())
                    filled.texts[text->GetFormatString().getData()] << plain(text);
            } else if (auto* picture = dynamic_cast<CFTPicture*>(c); picture && picture->isReplaceable()) {
                const std::shared_ptr<PictureImage>& image = picture->picture().getData();
                // Covers a frame with no image at all as well as one whose image is not a bitmap;
                // either way bitmap() is not called.
                const bool bitmap = image && image->isBitmap();
                EXPECT_TRUE(bitmap) << "a picture frame without its picture";
                // A missing picture is entered as 0, so the frames after it keep their positions
                // in the list. The centre pixel is enough because the test pictures are told apart
                // by their colour.
                filled.pictures << (bitmap ? image->bitmap().pixel(image->bitmap().rect().center()) : 0);
            }
        }
    return filled;
}

// A record holding one picture of a single colour, so that the centre pixel read in filledIn
// identifies it whatever the scaling.
QVariantMap artwork(const QColor& colour)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    return { { QStringLiteral("image"), QVariant::fromValue(PictureImage::fromBitmap(image)) } };
}

} // namespace

// Checks the lists first, then chooses each template and compares what is drawn with the preview
// image stored in its package.
TEST_F(ContentAssistantTest, TheAssistantListsTheCategoriesInOrderAndDrawsEachTemplatesPreview)
{
    fromHelpMenu([&](CCDAssistantWindow& w) {
        CCDAssistantDesignView& view = *w.designView();
        QStringList items;
        // Separators have no text and are entered as "-", so their places are part of the
        // comparison.
        for (int i = 0; i < view.categoryPopUp()->count(); ++i)
            items << (view.categoryPopUp()->itemText(i).isEmpty() ? QStringLiteral("-") : view.categoryPopUp()->itemText(i));
        EXPECT_EQ(items, QStringList({ "All", "-", "Music", "Photos", "Files & Data", "DVD", "General", "-",
                             "My Templates", "Custom Folder..." }));
        EXPECT_EQ(view.categoryPopUp()->currentText(), "All");

        // "All": each folder's name over its templates, as the table shows them.
        QTableView* table = view.designTableView();
        QStringList shown;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            shown << table->model()->index(row, 0).data().toString();
        // Folder names are rows of the table too. My Templates comes last with nothing under it,
        // as the user has saved none.
        EXPECT_EQ(shown, QStringList({ "Music", "Music Album", "Photos", "Photo Cover", "Files & Data", "Data Disc",
                             "DVD", "DVD Movie Cover", "General", "Business Card Disc", "Envelope", "My Templates" }));
        // Row 0 is the folder name Music, so the selection has to begin with the row after it.
        EXPECT_EQ(view.design().documentPath(), ContentLibrary::path(kTemplates + "/Music/Music Album.tldoc"))
            << "the first template is chosen";

        // Each template in turn: its disc label (or, without one, its one
        // element) is drawn from its stored preview, one strip cell per
        // element.
        struct Case {
            const char* folder;
            const char* name;
            int elements;
        };
        // The folder is given as it is on disk: "Files&Data" there is "Files & Data" in the table.
        // The number is the count of elements, hence of cells in the strip.
        for (const Case c : { Case { "Music", "Music Album", 3 }, Case { "Photos", "Photo Cover", 1 },
                 Case { "Files&Data", "Data Disc", 1 }, Case { "DVD", "DVD Movie Cover", 1 },
                 Case { "General", "Business Card Disc", 1 }, Case { "General", "Envelope", 1 } }) {
            // Adds the template's name to failure messages, which would otherwise not tell which
            // round of the loop failed.
            SCOPED_TRACE(c.name);
            chooseTemplate(w, QString::fromLatin1(c.name));
            const QString package = ContentLibrary::path(kTemplates + '/' + c.folder + '/' + c.name + ".tldoc");
            ASSERT_EQ(view.design().documentPath(), package);
            EXPECT_EQ(view.designsView()->designElementMatrix()->pageCells().size(), c.elements);
            const QImage drawn = view.designsView()->preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // A pixel next to the corner is taken as the ground colour, so the drawing must not
            // reach that point.
            const QRgb ground = drawn.pixel(2, 2);
            const QRect box = boxOfPixelsOtherThan(drawn, ground);
            // One direction is enough: a drawing that keeps its proportions fills the pane in
            // width or in height, and a wide envelope leaves room above and below.
            ASSERT_TRUE(box.width() > drawn.width() * 0.6 || box.height() > drawn.height() * 0.6)
                << "the preview fills its pane: " << box.width() << "x" << box.height() << " of " << drawn.width()
                << "x" << drawn.height();
            const QImage stored(package + "/Preview/PreviewDElement1.png");
            ASSERT_FALSE(stored.isNull());
            // The ratio of width to height must match the stored image, so a stretched drawing
            // fails here before the pixels are compared.
            EXPECT_NEAR(double(box.width()) / box.height(), double(stored.width()) / stored.height(), 0.03);
            // The limit of 6 out of 255 per channel leaves room for scaling differences but not
            // for the preview of another template.
            EXPECT_LT(meanDifference(drawn, box, stored, ground), 6.0) << "the drawing is the stored preview";
        }
        // Nothing is finished in this test, so the assistant is dismissed here.
        w.cancel();
    });
}

// Three tracks of one album go from a canned sheet through the import step into all elements of
// the template.
TEST_F(ContentAssistantTest, FinishFromTheImportStepFillsAnUntitledDocumentFromTheMusicTemplate)
{
    const QString package = ContentLibrary::path(kTemplates + "/Music/Music Album.tldoc");
    // Read before the assistant opens and compared after Finish, to show that the template's own
    // archive was not written to.
    const QByteArray templateArchive = readFile(package + "/doc.thread");
    ASSERT_FALSE(templateArchive.isEmpty());
    // A plain pointer that owns nothing, set by the maker below. It is used only during the import
    // step, while the sheet is there.
    CannedMusicSheet* sheet = nullptr;
    CCDImportSheetFactory::setMaker(ImportSourceTag::iTunes, [&] {
        auto made = std::make_unique<CannedMusicSheet>(QList<QVariantMap> { track(0, "A", "Coastline", "Band", 180),
            track(1, "B", "Coastline", "Band", 270), track(2, "C", "Coastline", "Band", 60) });
        // Taken before the move, since the unique_ptr is empty afterwards.
        sheet = made.get();
        return std::unique_ptr<CCDImportDialogController>(std::move(made));
    });
    CCDDocument* made = finishFromImportStep("Music Album", [&] {
        ASSERT_TRUE(sheet) << "the music library's sheet is in the step";
        // The import does not end within the call that starts it, so the step waits for the sheet
        // to report its import and for the launch script to finish. Finish would otherwise be
        // pressed with records still missing.
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            return sheet->isImported() && !CCDLaunchScriptController::sharedLaunchScriptController().isProgressLaunching();
        }));
        EXPECT_TRUE(sheet->getView()->isVisible());
        EXPECT_EQ(sheet->recordsTable()->records().count(), 3);
    });
    ASSERT_TRUE(made);
    // The file name must be empty, so that a first save cannot go over the template.
    EXPECT_TRUE(made->fileName().isEmpty()) << "an untitled document, not the template's file";
    EXPECT_EQ(readFile(package + "/doc.thread"), templateArchive) << "the template is left as it was";
    ASSERT_TRUE(shell->windowForDocument(made));
    ASSERT_EQ(made->designElementsCount(), 3);

    // Every data holder of the three elements shows the tracks, and the
    // booklet's picture frame the album's cover.
    const Filled filled = filledIn(*made);
    // One line per track in the form of the format string: number, name and length. 180, 270 and
    // 60 seconds become 3:00, 4:30 and 1:00.
    const QString tracks = QStringLiteral("1.\tA\t(3:00)\n2.\tB\t(4:30)\n3.\tC\t(1:00)");
    EXPECT_EQ(filled.texts.value("#NO.\t#SN\t(#SD)"), QStringList({ tracks, tracks, tracks }))
        << "the disc's, the booklet's and the tray insert's track lists";
    // The album's title appears once per holder and not once per track: five holders give five
    // equal texts, although there are three tracks.
    EXPECT_EQ(filled.texts.value("#GP#SL"), QStringList(5, QStringLiteral("Coastline")))
        << "the album titles, two on the tray insert's spines";
    EXPECT_EQ(filled.texts.value("#GP#SA"), QStringList({ "Band", "Band" }));
    ASSERT_EQ(filled.pictures.size(), 1);
    // The three channel differences together may reach 5, so the colour need not match to the last
    // bit.
    EXPECT_LT(colourDistance(filled.pictures.front(), CannedMusicSheet::albumColour("Coastline").rgb()), 6);
}

// The same steps with two other sources: one brings pictures along with its records, the other
// records alone.
TEST_F(ContentAssistantTest, ThePhotoAndDataTemplatesTakeTheirImportStepsRecordsAndPictures)
{
    for (const ImportSourceTag source : { ImportSourceTag::iPhoto, ImportSourceTag::Finder })
        CCDImportSheetFactory::setMaker(source, [source] {
            // The maker holds its own copy of the source, because the loop variable is gone by the
            // time the assistant asks for a sheet.
            auto sheet = std::make_unique<AssistantSheetDouble>(source);
            if (source == ImportSourceTag::iPhoto) {
                sheet->records = { QVariantMap { { "Title", "Beach" } }, QVariantMap { { "Title", "Dunes" } } };
                // As many pictures as records, and fewer than the frames of the template, so some
                // have to be used again.
                sheet->artworks = { artwork(Qt::red), artwork(Qt::blue) };
            } else {
                sheet->records = { QVariantMap { { "File Name With Ext", "notes.txt" } },
                    QVariantMap { { "File Name With Ext", "backup.zip" } } };
            }
            return std::unique_ptr<CCDImportDialogController>(std::move(sheet));
        });

    // The cover's four frames take the two pictures in turn.
    CCDDocument* photos = finishFromImportStep("Photo Cover");
    ASSERT_TRUE(photos);
    const Filled cover = filledIn(*photos);
    // The single text holder lists both titles in one line with a comma between them, not one per
    // line as the file names below.
    EXPECT_EQ(cover.texts.value("#PN"), QStringList({ "Beach, Dunes" }));
    // With two pictures for four frames, frames 0 and 2 show the first and frames 1 and 3 the
    // second.
    EXPECT_EQ(cover.pictures, QList<QRgb>({ qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 0, 255) }));

    // A second pass through the assistant in the same window. The helper counts the documents
    // afresh, so the photo document made before does not disturb it.
    CCDDocument* files = finishFromImportStep("Data Disc");
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->fileName().isEmpty());
    // The one holder gets a line for each file, in the order of the records, with the suffixes
    // kept.
    EXPECT_EQ(filledIn(*files).texts.value("#FE"), QStringList({ "notes.txt\nbackup.zip" }));
}
