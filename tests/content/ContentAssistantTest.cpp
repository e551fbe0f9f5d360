// The new-document assistant over the generated library, opened from a
// document window's Help ▸ "New Document Assistant…" under the offscreen
// platform: its categories in their order with each template's preview
// drawn, and the music template finished from the import step over a
// canned music sheet of three tracks.
#include "ContentLibrary.h"

#include "app/AssistantSteps.h"
#include "document/AppTestSupport.h"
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

const QString kTemplates = QStringLiteral("Tessaline/Templates 2");

class ContentAssistantTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), root());
        shell = std::make_unique<CCDApplicationShell>();
        shell->quitApplication = [] {};
        CCDDocument* first = controller().makeUntitledDocument();
        window = shell->windowForDocument(first);
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override
    {
        CCDImportSheetFactory::removeAllMakers();
        shell.reset();
        AppTest::TearDown();
    }
    static CCDMainController& controller() { return CCDMainController::sharedController(); }

    // Help ▸ "New Document Assistant…" of the first window, then the steps
    // on the assistant.
    void fromHelpMenu(const std::function<void(CCDAssistantWindow&)>& steps)
    {
        QAction* item = assistantMenuItem(*window);
        ASSERT_TRUE(item) << "the Help menu offers the assistant";
        CommandRouter::shared().validateAction(item);
        ASSERT_TRUE(item->isEnabled());
        whileUp(
            *shell,
            [&] {
                item->trigger();
                return 0;
            },
            steps);
    }

    std::unique_ptr<CCDApplicationShell> shell;
    CCDMainWindowController* window = nullptr;
};

QString plain(const CFTComponent* c)
{
    const QVariant data = c->GetTextData();
    return data.canConvert<AttributedString>() ? data.value<AttributedString>().string() : data.toString();
}

// A track of the canned library with its name, album, artist and length.
QVariantMap track(int i, const char* name, const char* album, const char* artist, int seconds)
{
    QVariantMap record = CannedMusicSheet::track(i);
    record.insert(QLatin1String(ImportKeys::name), QLatin1String(name));
    record.insert(QLatin1String(ImportKeys::album), QLatin1String(album));
    record.insert(QLatin1String(ImportKeys::artist), QLatin1String(artist));
    record.insert(QLatin1String(ImportKeys::totalTime), getSecondsStringMicroseconds(seconds * 1000));
    record.insert(QLatin1String(ImportKeys::totalTimeSeconds), qint64(seconds) * 1000);
    return record;
}

int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The box of the pixels that differ from the colour.
QRect boxOfPixelsOtherThan(const QImage& image, QRgb ground)
{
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
    QImage expected(box.size(), QImage::Format_RGB32);
    expected.fill(ground);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(expected.rect(), picture);
    }
    double sum = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            sum += colourDistance(drawn.pixel(box.left() + x, box.top() + y), expected.pixel(x, y));
    return sum / (3.0 * box.width() * box.height());
}

} // namespace

TEST_F(ContentAssistantTest, TheAssistantListsTheCategoriesInOrderAndDrawsEachTemplatesPreview)
{
    fromHelpMenu([&](CCDAssistantWindow& w) {
        CCDAssistantDesignView& view = *w.designView();
        QStringList items;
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
        EXPECT_EQ(shown, QStringList({ "Music", "Music Album", "Photos", "Photo Cover", "Files & Data", "Data Disc",
                             "DVD", "DVD Movie Cover", "General", "Business Card Disc", "Envelope", "My Templates" }));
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
        for (const Case c : { Case { "Music", "Music Album", 3 }, Case { "Photos", "Photo Cover", 1 },
                 Case { "Files&Data", "Data Disc", 1 }, Case { "DVD", "DVD Movie Cover", 1 },
                 Case { "General", "Business Card Disc", 1 }, Case { "General", "Envelope", 1 } }) {
            SCOPED_TRACE(c.name);
            chooseTemplate(w, QString::fromLatin1(c.name));
            const QString package = ContentLibrary::path(kTemplates + '/' + c.folder + '/' + c.name + ".tldoc");
            ASSERT_EQ(view.design().documentPath(), package);
            EXPECT_EQ(view.designsView()->designElementMatrix()->pageCells().size(), c.elements);
            const QImage drawn = view.designsView()->preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb ground = drawn.pixel(2, 2);
            const QRect box = boxOfPixelsOtherThan(drawn, ground);
            ASSERT_TRUE(box.width() > drawn.width() * 0.6 || box.height() > drawn.height() * 0.6)
                << "the preview fills its pane: " << box.width() << "x" << box.height() << " of " << drawn.width()
                << "x" << drawn.height();
            const QImage stored(package + "/Preview/PreviewDElement1.png");
            ASSERT_FALSE(stored.isNull());
            EXPECT_NEAR(double(box.width()) / box.height(), double(stored.width()) / stored.height(), 0.03);
            EXPECT_LT(meanDifference(drawn, box, stored, ground), 6.0) << "the drawing is the stored preview";
        }
        w.cancel();
    });
}

TEST_F(ContentAssistantTest, FinishFromTheImportStepFillsAnUntitledDocumentFromTheMusicTemplate)
{
    const QString package = ContentLibrary::path(kTemplates + "/Music/Music Album.tldoc");
    const QByteArray templateArchive = readFile(package + "/doc.thread");
    ASSERT_FALSE(templateArchive.isEmpty());
    CannedMusicSheet* sheet = nullptr;
    CCDImportSheetFactory::setMaker(ImportSourceTag::iTunes, [&] {
        auto made = std::make_unique<CannedMusicSheet>(QList<QVariantMap> { track(0, "A", "Coastline", "Band", 180),
            track(1, "B", "Coastline", "Band", 270), track(2, "C", "Coastline", "Band", 60) });
        sheet = made.get();
        return std::unique_ptr<CCDImportDialogController>(std::move(made));
    });
    const size_t before = controller().documents().size();
    fromHelpMenu([&](CCDAssistantWindow& w) {
        chooseTemplate(w, "Music Album");
        ASSERT_EQ(w.nextButton()->text(), "Next");
        w.nextButton()->click();
        ASSERT_TRUE(w.isImportStep());
        ASSERT_TRUE(sheet) << "the music library's sheet is in the step";
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            return sheet->isImported() && !CCDLaunchScriptController::sharedLaunchScriptController().isProgressLaunching();
        }));
        EXPECT_TRUE(sheet->getView()->isVisible());
        EXPECT_EQ(sheet->recordsTable()->records().count(), 3);
        ASSERT_EQ(w.nextButton()->text(), "Finish");
        w.nextButton()->click();
    });
    ASSERT_EQ(controller().documents().size(), before + 1);
    CCDDocument* made = controller().documents().back().get();
    EXPECT_TRUE(made->fileName().isEmpty()) << "an untitled document, not the template's file";
    EXPECT_EQ(readFile(package + "/doc.thread"), templateArchive) << "the template is left as it was";
    ASSERT_TRUE(shell->windowForDocument(made));
    ASSERT_EQ(made->designElementsCount(), 3);

    // Every data holder of the three elements shows the tracks, and the
    // booklet's picture frame the album's cover.
    QMap<QString, QStringList> texts;
    QList<QRgb> covers;
    for (int i = 0; i < made->designElementsCount(); ++i)
        for (CFTComponent* c : made->designByIndex(i)->GetComponents(0, false, false, 0)) {
            if (auto* text = dynamic_cast<CFTTextExt*>(c)) {
                if (!text->GetFormatString().getData().isEmpty())
                    texts[text->GetFormatString().getData()] << plain(text);
            } else if (auto* picture = dynamic_cast<CFTPicture*>(c); picture && picture->isReplaceable()) {
                const std::shared_ptr<PictureImage>& image = picture->picture().getData();
                ASSERT_TRUE(image && image->isBitmap());
                covers << image->bitmap().pixel(image->bitmap().rect().center());
            }
        }
    const QString tracks = QStringLiteral("1.\tA\t(3:00)\n2.\tB\t(4:30)\n3.\tC\t(1:00)");
    EXPECT_EQ(texts.value("#NO.\t#SN\t(#SD)"), QStringList({ tracks, tracks, tracks }))
        << "the disc's, the booklet's and the tray insert's track lists";
    EXPECT_EQ(texts.value("#GP#SL"), QStringList(5, QStringLiteral("Coastline")))
        << "the album titles, two on the tray insert's spines";
    EXPECT_EQ(texts.value("#GP#SA"), QStringList({ "Band", "Band" }));
    ASSERT_EQ(covers.size(), 1);
    EXPECT_LT(colourDistance(covers.front(), CannedMusicSheet::albumColour("Coastline").rgb()), 6);
}
