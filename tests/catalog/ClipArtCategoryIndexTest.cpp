/*
 * Checks how a folder of clip-art index files becomes a sorted list of categories, how one such
 * file becomes its picture entries, and how the archive reader turns a keyed archive into nested
 * maps and lists. Most tests state their input as JSON, which the helpers hand to a Python script
 * that writes the archives into the test's own temporary folder. They therefore need python3 and
 * the TL_SOURCE_DIR variable, and each write is asserted before anything is read back.
 */
#include "ClipArtLibrary.h"
#include "catalog/ClipArtCategoryIndex.h"
#include "kernel/foundation/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ClipArtLibrary;

namespace {

QStringList names(const std::vector<ClipArtCategoryIndex::Category>& list)
{
    QStringList out;
    for (const auto& c : list)
        out << c.catName;
    return out;
}

} // namespace

TEST(ClipArtCategoryIndex, CategoriesAreIdxFilesAtAnyDepthSortedByTitleIgnoringCase)
{
    QTemporaryDir dir;
    const QByteArray one = categoryTree({ { QStringLiteral("a.pdf"), QStringLiteral("A") } });
    std::vector<std::pair<QString, QByteArray>> files;
    // Three of the seven may be listed. The suffix counts in lower case only, so x.IDX is out; a
    // leading dot rules out files and folders alike, so neither .x.idx nor Deep.idx inside .hidden
    // appears.
    for (const char* file : { "zebras.idx", "Animals.idx", "Animals/birds.idx", "x.IDX", ".x.idx", "notes.txt", ".hidden/Deep.idx" })
        files.push_back({ dir.filePath(QLatin1String(file)), one });
    ASSERT_TRUE(writeCategoryFiles(files));
    const auto list = ClipArtCategoryIndex::getClipArtCategoriesList(dir.path());
    EXPECT_EQ(names(list), (QStringList { QStringLiteral("Animals"), QStringLiteral("Animals/birds"), QStringLiteral("zebras") }));
    // Without a translation the title is the name.
    EXPECT_EQ(list[1].catTitle, QStringLiteral("Animals/birds"));
    // A subfolder's category is read from that subfolder.
    const auto values = ClipArtCategoryIndex::readCategoryFile(ClipArtCategoryIndex::pathOfCategory(dir.path(), list[1].catName));
    // Stops the test before an optional without a value is dereferenced.
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->at(0).name, QStringLiteral("a.pdf"));
    EXPECT_EQ(values->at(0).hint, QStringLiteral("A"));
}

TEST(ClipArtCategoryIndex, AnEmptyFolderIsLogged)
{
    QTemporaryDir dir;
    TestSupport::LogCapture log;
    EXPECT_TRUE(ClipArtCategoryIndex::getClipArtCategoriesList(dir.path()).empty());
    EXPECT_TRUE(log.contains(QStringLiteral("No categories index found in '%1'").arg(dir.path())));
}

TEST(ClipArtCategoryIndex, PathNamesAreSkippedAndTheRestKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mixed.idx"));
    // Written out by hand because categoryTree gives every entry both a name and a hint, while
    // this needs an entry without a hint and a stray key beside the list.
    ASSERT_TRUE(writeCategoryFile(path,
        R"({"values": [{"name": "good.pdf", "hint": "Good"}, {"name": "../../etc/passwd", "hint": "x"},
            {"name": "/abs.pdf", "hint": "x"}, {"name": "sub/dir.pdf", "hint": "x"},
            {"name": "nohint.pdf"}, {"name": "last.pdf", "hint": ""}], "other": "ignored"})"));
    TestSupport::LogCapture log;
    const auto values = ClipArtCategoryIndex::readCategoryFile(path);
    ASSERT_TRUE(values);
    // Of six entries the three with a slash in the name are dropped singly; the others keep their
    // order, so last.pdf, sixth in the file, is at index 2.
    ASSERT_EQ(values->size(), 3u);
    EXPECT_EQ(values->at(0).name, QStringLiteral("good.pdf"));
    EXPECT_EQ(values->at(1).name, QStringLiteral("nohint.pdf"));
    EXPECT_FALSE(values->at(1).hint.has_value());
    // A hint that is present differs from a missing one: an optional without a value would not
    // equal this string.
    EXPECT_EQ(values->at(2).hint, QString());
    for (const char* bad : { "../../etc/passwd", "/abs.pdf", "sub/dir.pdf" })
        EXPECT_TRUE(log.contains(QStringLiteral("the picture name '%1' is no single file name").arg(QLatin1String(bad)))) << bad;
}

TEST(ClipArtCategoryIndex, BrokenFilesAndOtherTreesAnswerNothing)
{
    QTemporaryDir dir;
    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {
        { R"(["not", "a", "dictionary"])", "root is an array" },
        { R"({"values": "text"})", "values is no list" },
        { R"({"other": []})", "no values" },
        { R"({"values": [{"$class": "NSSet"}]})", "another class" },
        { R"({"values": [{"name": 7, "hint": "x"}]})", "a number is no plain tree" },
    };
    std::vector<std::pair<QString, QByteArray>> files;
    for (const Case& c : cases)
        files.push_back({ dir.filePath(QStringLiteral("%1.idx").arg(files.size())), c.json });
    ASSERT_TRUE(writeCategoryFiles(files));
    for (size_t i = 0; i < files.size(); ++i) {
        const Case& c = cases[i];
        // New for each case, so a message left by the case before cannot satisfy the check.
        QString failure;
        EXPECT_FALSE(ClipArtCategoryIndex::readCategoryFile(files[i].first, &failure)) << c.why;
        EXPECT_FALSE(failure.isEmpty()) << c.why;
    }
    QString failure;
    EXPECT_FALSE(ClipArtCategoryIndex::readCategoryData("bplist00 broken", QStringLiteral("x"), &failure));
    EXPECT_FALSE(ClipArtCategoryIndex::readCategoryFile(dir.filePath(QStringLiteral("missing.idx")), &failure));
}

TEST(KeyedUnarchiverPlainTree, DictionariesArraysAndStringsNest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.idx"));
    ASSERT_TRUE(writeCategoryFile(path, R"({"a": ["x", {"b": "y"}], "c": "z", "d": []})"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    KeyedUnarchiver archive;
    ASSERT_TRUE(archive.read(file.readAll()));
    const std::optional<QVariant> tree = archive.decodePlainTree(archive.rootUid());
    ASSERT_TRUE(tree);
    const QVariantMap map = tree->toMap();
    EXPECT_EQ(map.value(QStringLiteral("c")).toString(), QStringLiteral("z"));
    const QVariantList a = map.value(QStringLiteral("a")).toList();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[1].toMap().value(QStringLiteral("b")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(map.value(QStringLiteral("d")).toList().isEmpty());
    // toList also answers an empty list for a value that is no list, so only the type tells an
    // empty array from a lost one.
    EXPECT_EQ(map.value(QStringLiteral("d")).typeId(), QMetaType::QVariantList);
}

TEST(KeyedUnarchiverPlainTree, NestingBeyondTheLimitIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.idx"));
    QByteArray json;
    // Two levels more than the limit; the second loop must close as many as this one opens, or the
    // JSON is malformed.
    for (int i = 0; i < KeyedUnarchiver::maximumDepth + 2; ++i)
        json += '[';
    json += "\"x\"";
    for (int i = 0; i < KeyedUnarchiver::maximumDepth + 2; ++i)
        json += ']';
    ASSERT_TRUE(writeCategoryFile(path, json));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    KeyedUnarchiver archive;
    // The archive itself still loads; the refusal comes only when the tree is decoded.
    ASSERT_TRUE(archive.read(file.readAll()));
    EXPECT_FALSE(archive.decodePlainTree(archive.rootUid()));
    EXPECT_TRUE(archive.failure().contains(QStringLiteral("nested deeper")));
}
