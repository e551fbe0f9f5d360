/*
 * Checks the project object that holds the document elements, keeps the index of the current one,
 * and stores and loads them all through an archive. Elements are handed over as raw pointers and
 * then belong to the project, even after DeleteDocument, which moves them to a pool from which
 * they can be added again. The same Serialize call both stores and loads; the first argument of
 * the archive's constructor decides, true for storing. The largest test stores a filled project,
 * loads it, stores it again and compares the two trees, then has Python read the written property
 * list.
 */
#include "../foundation/OutsideTools.h"
#include "ModelTestObjects.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns a stored archive into one for loading: the new archive is opened with false and given the
// dictionary of the first.
CDDArchive reader(const CDDArchive& storedArchive)
{
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(storedArchive.GetDictionary());
    return archive;
}

// Compares two archive trees key by key, naming the first path that differs.
void expectSameTree(const ArchiveValue& a, const ArchiveValue& b, const QString& path)
{
    ASSERT_EQ(a.type(), b.type()) << path.toStdString();
    // An ASSERT leaves only the current level of the recursion, so callers go on with the next key
    // and one run can name several differences. A path reads like "/Mireltor Pages/0/Front Side".
    if (a.isDictionary()) {
        const ArchiveDictionary& da = *a.toDictionary();
        const ArchiveDictionary& db = *b.toDictionary();
        for (const auto& [key, value] : da) {
            const auto it = db.find(key);
            ASSERT_TRUE(it != db.end()) << (path + "/" + key).toStdString() << " missing after the round trip";
            expectSameTree(value, it->second, path + "/" + key);
        }
        // The loop finds keys of a that b lacks; the size finds those that b has in addition.
        EXPECT_EQ(da.size(), db.size()) << path.toStdString();
    } else if (a.isArray()) {
        const ArchiveArray& aa = *a.toArray();
        const ArchiveArray& ab = *b.toArray();
        // Must be an ASSERT, since the loop below uses the indices of aa on ab.
        ASSERT_EQ(aa.size(), ab.size()) << path.toStdString();
        for (size_t i = 0; i < aa.size(); ++i)
            expectSameTree(aa[i], ab[i], path + "/" + QString::number(i));
    } else {
        EXPECT_TRUE(a == b) << path.toStdString() << ": " << a.toString().toStdString() << " / "
                            << b.toString().toStdString();
    }
}

// Builds an element with varied content for the round trip. The first two components go to one
// list and the third, added with true, to another; the caller takes over the raw pointer and
// passes it to a project.
CFTCDDocument* discWithContent()
{
    auto* disc = new CFTCDDocument();
    auto* shape = new ModelComponent(20, 10, 20, 30, 40);
    const CDDColor red(1, 0, 0, 1);
    shape->SetFillColor(&red);
    shape->SetHasShadow(true);
    shape->SetAngle(0.25);
    disc->AddObject(shape, 0, false, false, 0, nullptr);
    disc->AddObject(new ModelComponent(3, 1, 2, 3, 4), 0, false, false, 0, nullptr);
    disc->AddObject(new ModelComponent(6, 5, 5, 50, 50), 0, true, false, 0, nullptr);
    disc->setPaperFormatName(CDDString(QStringLiteral("A4 sheet")));
    disc->setInnerMarginDiameter(7.5);
    disc->getDefComponentBox()->setDimensionX(6);
    const CDDColor blue(0, 0, 1, 1);
    disc->getDefComponentText()->SetTextColor(&blue);
    return disc;
}

CFTCDDocument* cardWithFolds()
{
    auto* card = new CFTCDDocument();
    card->setDocumentType(dtMireltorTrayInsert);
    card->setDocumentSize(425.2, 332.6);
    card->setCornerRadius(2);
    card->setInnerDiameter(0);
    card->setDocumentHorizontal(false);
    card->setUnits(muInches);
    card->setLayoutID(CDDString(QStringLiteral("tray-1")));
    card->setDescription(CDDString(QStringLiteral("Tray insert")));
    // The two lines set different members and leave the others at their defaults, so stored values
    // of both kinds are compared.
    _foldLine a;
    a.size = 6.5;
    a.type = 1;
    a.position = -2;
    _foldLine b;
    b.size = 0.5;
    b.sizeType = 1;
    card->SetFoldLines({ a, b });
    card->AddObject(new ModelComponent(20, 0, 0, 425.2, 332.6), 0, true, false, 0, nullptr);
    return card;
}

} // namespace

TEST(Project, AddingAndDeletingElements)
{
    CFTCDDocumentController project;
    auto* a = new CFTCDDocument();
    auto* b = new CFTCDDocument();
    auto* c = new CFTCDDocument();
    EXPECT_EQ(project.AddDocument(a), 0);
    // An element already held is refused with -1, which keeps it from being in the list, and
    // deleted, twice.
    EXPECT_EQ(project.AddDocument(a), -1);
    EXPECT_EQ(project.getDocumentsCount(), 1);
    EXPECT_EQ(project.AddDocument(b), 1);
    EXPECT_EQ(project.AddDocument(c), 2);

    // The result is an index that still fits the shorter list: removing index 0 of three gives 0,
    // and removing index 2 further down gives 1, the new last one.
    EXPECT_EQ(project.DeleteDocument(a), 0);
    EXPECT_EQ(project.DeleteDocument(a), -1);
    EXPECT_EQ(project.releasedDocuments().size(), 1u);
    EXPECT_EQ(project.AddDocument(a), 2); // back from the pool
    EXPECT_TRUE(project.releasedDocuments().empty());
    EXPECT_EQ(project.DeleteDocument(a), 1); // the third of three
    EXPECT_EQ(project.getDocument(2), nullptr);
    EXPECT_EQ(project.getDocument(-1), nullptr);
    // The setter is not relied on to limit the index; it is the getter that must answer null when
    // no element is there.
    project.setCurrentIndex(7);
    EXPECT_EQ(project.getCurrentDocument(), nullptr);
    EXPECT_TRUE(project.getShowMargins());
    EXPECT_TRUE(project.getShowObjectBorders());
    // a stays in the pool and is deleted with the project (sanitizers).
}

TEST(Project, EmptyProjectArchive)
{
    CFTCDDocumentController project;
    CDDArchive archive(true, ptOrdinary);
    EXPECT_TRUE(project.Serialize(archive));
    EXPECT_EQ(archive.GetValue("Current Page Number").toString(), "0");
    const ArchiveValue pages = archive.GetValue("Mireltor Pages");
    ASSERT_TRUE(pages.isArray());
    EXPECT_TRUE(pages.toArray()->empty());
}

TEST(Project, StoredCurrentPageIsKeptWithinTheElements)
{
    FactoryStandIns standIns;
    CFTCDDocumentController source;
    source.AddDocument(new CFTCDDocument());
    source.AddDocument(new CFTCDDocument());
    // With two elements, 5 is brought down to the last index 1 and -3 up to 0, while 1 is kept.
    for (const auto& [stored, expected] : { std::pair { 5, 1 }, std::pair { -3, 0 }, std::pair { 1, 1 } }) {
        CDDArchive archive(true, ptOrdinary);
        source.Serialize(archive);
        archive.SetData("Current Page Number", stored);
        CFTCDDocumentController loaded;
        CDDArchive loading = reader(archive);
        EXPECT_TRUE(loaded.Serialize(loading));
        EXPECT_EQ(loaded.getDocumentsCount(), 2);
        // The index is unsigned, so a -3 that slipped through would show up as 4294967293.
        EXPECT_EQ(loaded.getCurrentIndex(), uint32_t(expected)) << stored;
        EXPECT_TRUE(loaded.getCurrentDocument());
    }
    // Here the archive has no page array at all. Loading still succeeds, and the stored 4 falls
    // back to 0 because there is nothing to point at.
    CDDArchive none(true, ptOrdinary);
    none.SetData("Current Page Number", 4);
    CFTCDDocumentController empty;
    CDDArchive noneReader = reader(none);
    EXPECT_TRUE(empty.Serialize(noneReader));
    EXPECT_EQ(empty.getCurrentIndex(), 0u);
    EXPECT_EQ(empty.getCurrentDocument(), nullptr);
}

TEST(Project, RoundTripKeepsEveryStoredValue)
{
    FactoryStandIns standIns;
    CFTCDDocumentController project;
    project.AddDocument(discWithContent());
    project.AddDocument(cardWithFolds());
    project.AddDocument(new CFTCDDocument());
    project.setCurrentIndex(1);

    CDDArchive first(true, ptOrdinary);
    ASSERT_TRUE(project.Serialize(first));
    CFTCDDocumentController loaded;
    CDDArchive firstReader = reader(first);
    ASSERT_TRUE(loaded.Serialize(firstReader));
    ASSERT_EQ(loaded.getDocumentsCount(), 3);
    EXPECT_EQ(loaded.getCurrentIndex(), 1u);
    // Comparing the trees alone would miss a value left out in both passes, so some members of the
    // loaded objects are checked directly.
    auto* card = dynamic_cast<CFTCDDocument*>(loaded.getDocument(1));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getDocumentType(), dtMireltorTrayInsert);
    EXPECT_EQ(card->getFoldLines().size(), 2u);
    EXPECT_EQ(card->GetComponents(0, true, false, 0).size(), 1u);
    EXPECT_EQ(loaded.getDocument(0)->GetComponents(0, false, false, 0).size(), 2u);

    CDDArchive second(true, ptOrdinary);
    ASSERT_TRUE(loaded.Serialize(second));
    expectSameTree(
        ArchiveValue::dictionary(first.GetDictionary()), ArchiveValue::dictionary(second.GetDictionary()), QString());

    // Python's plistlib reads the written form back.
    if (!OutsideTools::available("python3"))
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("project.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xmlPropertyListFromArchive(*second.GetDictionary()));
    // Closed before the script starts, so that buffered data has reached the file the other
    // process opens.
    file.close();
    const QString script
        = QStringLiteral("import plistlib, sys\n"
                         "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                         "p = d['Mireltor Pages']\n"
                         "print(d['Current Page Number'], len(p), p[1]['Document Type'], "
                         "len(p[1]['key_FoldLinesArray']['FoldLineLeft']),\n"
                         "      p[0]['Front Side']['Components'][0]['Class ID'], p[0]['PredefMargineInnerDiameter'],\n"
                         "      'Back Components' in p[2]['Front Side'])\n");
    const OutsideTools::Result result = OutsideTools::run("python3", { "-c", script, path });
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    // In order: current index, number of pages, type and left fold count of the card, class and
    // inner margin of the disc, and whether the empty element has back components. The margin 7.5
    // prints as 7.500 because it is stored as text with three decimals.
    EXPECT_EQ(result.output.trimmed().toStdString(), "1 3 MireltorTrayInsert 2 Filled Square Field 7.500 False");
}
