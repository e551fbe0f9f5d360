/*
 * Checks the library that the build script makes, first as files on disk and then through the
 * browser view that reads them. The build runs once for the whole suite, and its folder, log and
 * exit code are shared by the tests through static members. Before each test SetUp checks the exit
 * code and points the FTSharedContentLibraryPath setting at the library, which is where the
 * CAEnvironment paths then lead. External tools (identify, plistutil, swish-e) read the
 * thumbnails, category files and index independently of the program's own readers.
 */
#include "../ClipArtLibrary.h"
#include "catalog/ClipArtCategoryIndex.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCSearchField.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ClipArtLibrary;

namespace {

// The script's library over the fixture SVGs (a link, a name clash, a
// broken SVG), built once for these tests in a folder with a blank.
class ShippedLibrary : public ::testing::Test {
protected:
    // Only stores the exit code; SetUp asserts it, so after a failed build each test fails with
    // the build log in its message.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        root = new QString(dir->filePath(QStringLiteral("Quorvane Software")));
        log = new QByteArray;
        exitCode = buildLibrary(*root, log);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder with the built library, so this must
        // wait until the last test is done.
        delete dir;
        delete root;
        delete log;
    }
    void SetUp() override
    {
        ASSERT_EQ(exitCode, 0) << log->toStdString();
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), *root);
        // Clears the stored category so that a choice left by an earlier view does not decide
        // where a new one starts; the category test expects the view's own default.
        UserDefaults::removeObject(CCDPictBrowserView::categoryIndexKey);
        UserDefaults::removeObject(QStringLiteral("FTClipartViewItemId"));
    }
    void TearDown() override { UserDefaults::removeObject(QStringLiteral("FTSharedContentLibraryPath")); }
    static QStringList files(const QString& folder)
    {
        // Lists plain files only, sorted by name. "-" sorts before ".", so "cat-2.pdf" comes
        // before "cat.pdf" in the expected list.
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    // The suite's shared state is held by pointers so that TearDownTestSuite decides when it ends,
    // not the end of the program.
    static inline QTemporaryDir* dir = nullptr;
    static inline QString* root = nullptr;
    static inline QByteArray* log = nullptr;
    // Starts at -1, so a build that never ran does not pass for a successful one.
    static inline int exitCode = -1;
};

} // namespace

TEST_F(ShippedLibrary, FlatUniqueNamesThumbnailsWithin128AndTheBrokenOneNamed)
{
    // The pictures lie in one folder whatever their category, so the second "cat" had to get a
    // name of its own, "cat-2.pdf". The broken SVG leaves no file, only its line in the log.
    EXPECT_EQ(files(CAEnvironment::clipArtPath()),
        (QStringList { QStringLiteral("cat-2.pdf"), QStringLiteral("cat.pdf"), QStringLiteral("mouse.pdf"),
            QStringLiteral("red_bird.pdf"), QStringLiteral("star.pdf") }));
    EXPECT_TRUE(log->contains("skipped shapes/broken.svg")) << log->toStdString();
    const QStringList thumbs = files(CAEnvironment::thumbClipArtPath());
    EXPECT_EQ(thumbs.size(), 5);
    for (const QString& thumb : thumbs) {
        // identify prints format, width and height, as in "JPEG 128 96", which the split turns
        // into three parts.
        QByteArray out;
        ASSERT_EQ(run(QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%m %w %h"),
                      QDir(CAEnvironment::thumbClipArtPath()).filePath(thumb) }, {}, &out), 0);
        const QList<QByteArray> parts = out.trimmed().split(' ');
        ASSERT_EQ(parts.size(), 3) << out.toStdString();
        EXPECT_EQ(parts[0], "JPEG");
        EXPECT_LE(parts[1].toInt(), 128) << thumb.toStdString();
        EXPECT_LE(parts[2].toInt(), 128) << thumb.toStdString();
        // One side must be exactly 128, so the picture fills the limit: 128 by 90 passes, while
        // 100 by 90 fails although it is within it.
        EXPECT_TRUE(parts[1].toInt() == 128 || parts[2].toInt() == 128) << thumb.toStdString();
    }
}

TEST_F(ShippedLibrary, CategoryFilesAreKeyedArchivesTheBrowserReads)
{
    const auto list = ClipArtCategoryIndex::getClipArtCategoriesList(CAEnvironment::clipArtCategoriesIndexPath());
    QStringList names;
    for (const auto& c : list)
        names << c.catName;
    // Subcategories are entries of their own, named with their parent's path and listed right
    // after it.
    EXPECT_EQ(names, (QStringList { QStringLiteral("Animals"), QStringLiteral("Animals/Birds"), QStringLiteral("Computer"),
                         QStringLiteral("Computer/Keyboard"), QStringLiteral("Shapes") }));
    for (const QString& name : std::as_const(names)) {
        const QString path = ClipArtCategoryIndex::pathOfCategory(CAEnvironment::clipArtCategoriesIndexPath(), name);
        QByteArray xml;
        // plistutil turns the file into XML, where the archiver's name can be looked for as plain
        // text; the program's own reader is tried on the same file afterwards.
        ASSERT_EQ(run(QStringLiteral("plistutil"), { QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("xml") },
                      {}, &xml),
            0)
            << name.toStdString();
        EXPECT_TRUE(xml.contains("<string>NSKeyedArchiver</string>"));
        const auto values = ClipArtCategoryIndex::readCategoryFile(path);
        // An unreadable file gives no value, so this must hold before the loop dereferences it.
        ASSERT_TRUE(values) << name.toStdString();
        // Every picture a category lists exists.
        for (const CatalogItemDescriptor& item : *values)
            EXPECT_TRUE(QFileInfo::exists(QDir(CAEnvironment::clipArtPath()).filePath(item.name))) << item.name.toStdString();
    }
    // The first level lists every picture below it once; the link shares
    // its target's picture.
    const auto computer = ClipArtCategoryIndex::readCategoryFile(
        ClipArtCategoryIndex::pathOfCategory(CAEnvironment::clipArtCategoriesIndexPath(), QStringLiteral("Computer")));
    QStringList listed;
    for (const CatalogItemDescriptor& item : *computer)
        listed << item.name + QLatin1Char('|') + item.hint.value_or(QString());
    // Sorted so that the comparison does not depend on the order within the category file. Name
    // and caption are joined with "|", so a picture with the wrong caption fails too.
    listed.sort();
    EXPECT_EQ(listed, (QStringList { QStringLiteral("cat-2.pdf|Keyboard cat"), QStringLiteral("mouse.pdf|Mouse"),
                          QStringLiteral("red_bird.pdf|Red bird") }));

    // The browser shows them: five categories, the fifth first.
    CCDPictBrowserView view;
    // Shapes is the fifth category and stands at index 6, so two entries come before the
    // categories and index 2 is Animals.
    EXPECT_EQ(view.categoryPopupButton()->currentIndex(), 6);
    EXPECT_EQ(view.categoryPopupButton()->currentText(), QStringLiteral("Shapes"));
    EXPECT_EQ(view.pictCatalog()->imagesCount(), 1);
    view.categoryPopupButton()->setCurrentIndex(2);
    // QComboBox does not send activated() for setCurrentIndex as it does for a user's choice, so
    // the test calls the handler itself.
    view.categoryPopup();
    EXPECT_EQ(view.pictCatalog()->imagesCount(), 2);
}

TEST_F(ShippedLibrary, TheIndexFindsKeywordsCaptionsAndCategoryWords)
{
    const QString index = CAEnvironment::clipArtIndexPath();
    QByteArray out;
    // Asks the index with the swish-e program before any view is made, so a fault in the index
    // shows up apart from one in the browser. "-H 0" leaves out the header lines.
    ASSERT_EQ(run(QStringLiteral("swish-e"), { QStringLiteral("-f"), index, QStringLiteral("-w"), QStringLiteral("hardware"),
                  QStringLiteral("-H"), QStringLiteral("0") }, {}, &out), 0);
    EXPECT_TRUE(out.contains("mouse.pdf,Mouse")) << out.toStdString();

    CCDPictBrowserView view;
    ASSERT_NE(view.swishIndex(), nullptr);
    // Sends one keyword through the view and joins name and caption, so each check covers the
    // picture found and the caption stored in the index.
    const auto found = [&](const QString& text) {
        QStringList names;
        for (const CatalogItemDescriptor& d : view.pathsForKeywords({ text }))
            names << d.name + QLatin1Char('|') + d.hint.value_or(QString());
        return names;
    };
    // A keyword, the caption without its "Clipart by … - ", a caption
    // whose comma became a blank, and a folder's words.
    EXPECT_EQ(found(QStringLiteral("feather")), QStringList { QStringLiteral("red_bird.pdf|Red bird") });
    EXPECT_EQ(found(QStringLiteral("sitting")), QStringList { QStringLiteral("cat.pdf|Cat sitting") });
    EXPECT_EQ(found(QStringLiteral("keyboard")), QStringList { QStringLiteral("cat-2.pdf|Keyboard cat") });
    EXPECT_EQ(found(QStringLiteral("nobody")), QStringList());
    // The search fills the catalog.
    view.searchField()->setText(QStringLiteral("Kitten"));
    // Passes the field as the sender, so the whole way from its text through the index to the
    // catalog's cells is tried.
    view.searchText(view.searchField());
    // Must hold before cell 0 is used on the next line.
    ASSERT_EQ(view.pictCatalog()->imagesCount(), 1);
    EXPECT_EQ(view.pictCatalog()->cellAtIndex(0)->imageRef(), QStringLiteral("cat.pdf"));
}
