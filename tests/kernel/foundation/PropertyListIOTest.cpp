#include "OutsideTools.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <plist/plist.h>

namespace {

// A component-like tree with every kind of value the archive writes.
ArchiveDictionaryRef sampleTree()
{
    CDDArchive document(true, ptOrdinary);
    document.SetData("Current Page Number", 0);
    document.SetData("Name", CDDString(QStringLiteral("Café <Menu> & \"Specials\" ✓")));
    document.BeginArrayData();
    for (int n = 0; n < 3; ++n) {
        CDDArchive component(true, ptOrdinary);
        component.SetClassID(20);
        component.SetRectData("Bounds", 10 * n, 20, 100, 50.5);
        component.SetData("Angle", 0.785398);
        component.SetData("Color", CDDColor(1, 0.5f, 0, 1));
        document.SetData("", component);
    }
    document.EndArrayData("Components");
    CDDArchive empty(true, ptOrdinary);
    document.SetData("Empty", empty);
    return document.Dettach();
}

QByteArray write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QFile::encodeName(file.fileName());
}

QByteArray nested(int depth)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>k</key>");
    for (int i = 0; i < depth; ++i)
        xml += "<array>";
    for (int i = 0; i < depth; ++i)
        xml += "</array>";
    return xml + "</dict></plist>";
}

} // namespace

TEST(PropertyListIO, RoundTripAndIdenticalBytes)
{
    const ArchiveDictionaryRef tree = sampleTree();
    const QByteArray first = xmlPropertyListFromArchive(*tree);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(first.contains("<key>Class ID</key>"));
    EXPECT_TRUE(first.contains("<string>Filled Square Field</string>"));
    // Saving the same tree again, or its copy read back, gives the same bytes.
    EXPECT_EQ(xmlPropertyListFromArchive(*tree), first);
    const ArchiveDictionaryRef back = archiveFromPropertyList(first);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*back == *tree);
    EXPECT_EQ(xmlPropertyListFromArchive(*back), first);
}

TEST(PropertyListIO, OutsideReadersReadTheArchive)
{
    QTemporaryDir dir;
    const QByteArray xml = xmlPropertyListFromArchive(*sampleTree());
    const QString path = QFile::decodeName(write(dir, QStringLiteral("doc.thread"), xml));
    bool checked = false;
    if (OutsideTools::available(QStringLiteral("python3"))) {
        // Python's own reader: the Bounds of the third component and the
        // colour data, which must be a keyed archive.
        const auto result = OutsideTools::run(QStringLiteral("python3"),
            {"-c",
                "import plistlib,sys\n"
                "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                "c = d['Components'][2]\n"
                "a = plistlib.loads(c['Color'])\n"
                "print(c['Bounds'], d['Name'], a['$archiver'], sep='|')\n",
                path});
        EXPECT_EQ(result.exitCode, 0) << result.errors.constData();
        EXPECT_EQ(QString::fromUtf8(result.output).trimmed(),
            QStringLiteral("{{20, 20}, {100, 50.5}}|Café <Menu> & \"Specials\" ✓|NSKeyedArchiver"));
        checked = true;
    }
    if (OutsideTools::available(QStringLiteral("plistutil"))) {
        const QString binary = dir.filePath(QStringLiteral("doc.bin"));
        const auto result = OutsideTools::run(QStringLiteral("plistutil"), {"-i", path, "-o", binary, "-f", "bin"});
        EXPECT_EQ(result.exitCode, 0) << result.errors.constData();
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The binary form of the same tree reads back to the same tree.
        const ArchiveDictionaryRef fromBinary = archiveFromPropertyList(file.readAll());
        ASSERT_NE(fromBinary, nullptr);
        EXPECT_TRUE(*fromBinary == *sampleTree());
        checked = true;
    }
    if (!checked)
        GTEST_SKIP() << "neither python3 nor plistutil is installed";
}

TEST(PropertyListIO, CharactersXmlCannotCarryAreReplaced)
{
    auto tree = std::make_shared<ArchiveDictionary>();
    (*tree)[QStringLiteral("Name\x01")] = ArchiveValue::string(QStringLiteral("a\x02" "b\tc") + QChar(0xD800));
    const QByteArray xml = xmlPropertyListFromArchive(*tree);
    const ArchiveDictionaryRef back = archiveFromPropertyList(xml);
    ASSERT_NE(back, nullptr);
    const QString replacement(QChar(0xFFFD));
    ASSERT_EQ(back->count(QStringLiteral("Name") + replacement), 1u);
    EXPECT_EQ(back->at(QStringLiteral("Name") + replacement).toString(),
        QStringLiteral("a") + replacement + QStringLiteral("b\tc") + replacement);
    if (OutsideTools::available(QStringLiteral("python3"))) {
        QTemporaryDir dir;
        const QString path = QFile::decodeName(write(dir, QStringLiteral("c.plist"), xml));
        EXPECT_EQ(OutsideTools::run(QStringLiteral("python3"),
                      {"-c", "import plistlib,sys; plistlib.load(open(sys.argv[1],'rb'))", path})
                      .exitCode,
            0);
    }
}

TEST(PropertyListIO, ForeignValuesSurvive)
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\"><dict>"
                           "<key>i</key><integer>-5</integer><key>r</key><real>2.5</real>"
                           "<key>t</key><true/><key>d</key><data>\n\tAAEC\n\t</data>"
                           "<key>a</key><array><string>x</string><dict/></array>"
                           "</dict></plist>";
    const ArchiveDictionaryRef tree = archiveFromPropertyList(xml);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->at("i").toInteger(), -5);
    EXPECT_EQ(tree->at("r").toReal(), 2.5);
    EXPECT_TRUE(tree->at("t").toBoolean());
    EXPECT_EQ(tree->at("d").toData(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(tree->at("a").toArray()->size(), 2u);
    const ArchiveDictionaryRef again = archiveFromPropertyList(xmlPropertyListFromArchive(*tree));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(*again == *tree);

    // A stored integer is no archive text: the getter declines it.
    TestSupport::LogCapture log;
    CDDArchive reader(false, ptOrdinary);
    reader.Attach(tree);
    int i = 0;
    EXPECT_FALSE(reader.GetData("i", &i));
    EXPECT_TRUE(log.contains(QStringLiteral("Archive value \"i\" is no number")));
}

TEST(PropertyListIO, MalformedInputGivesNoTree)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"no plist", "<dict><key>a</key><string>b</string></dict>"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>b"},
        {"root array", "<plist><array/></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>b</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>"},
        {"bad base64", "<plist><dict><key>a</key><data>!!!</data></dict></plist>"},
        {"bad integer", "<plist><dict><key>a</key><integer>1x</integer></dict></plist>"},
        {"nested element in string", "<plist><dict><key>a</key><string><b/></string></dict></plist>"},
        {"too deep", nested(maximumArchiveDepth + 1)},
        {"binary garbage", QByteArray("bplist00") + QByteArray(40, '\xff')},
    };
    for (const auto& [name, bytes] : cases) {
        TestSupport::LogCapture log;
        EXPECT_EQ(archiveFromPropertyList(bytes), nullptr) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("Property list not readable"))) << name;
    }
    EXPECT_NE(archiveFromPropertyList(nested(maximumArchiveDepth - 1)), nullptr);
}

// The writer refuses what the reader would refuse: trees nested too deep,
// also those that hold themselves.
TEST(PropertyListIO, WriterAndReaderShareTheDepthLimit)
{
    auto chain = [](int collections) {
        auto root = std::make_shared<ArchiveDictionary>();
        ArchiveDictionaryRef level = root;
        for (int i = 1; i < collections; ++i) {
            auto next = std::make_shared<ArchiveDictionary>();
            (*level)[QStringLiteral("k")] = ArchiveValue::dictionary(next);
            level = next;
        }
        return root;
    };
    const QByteArray deepest = xmlPropertyListFromArchive(*chain(maximumArchiveDepth));
    ASSERT_FALSE(deepest.isEmpty());
    EXPECT_NE(archiveFromPropertyList(deepest), nullptr);
    TestSupport::LogCapture log;
    EXPECT_TRUE(xmlPropertyListFromArchive(*chain(maximumArchiveDepth + 1)).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Archive not written: nested deeper than 512 levels")));

    auto cyclic = std::make_shared<ArchiveDictionary>();
    auto inner = std::make_shared<ArchiveArray>();
    (*cyclic)[QStringLiteral("self")] = ArchiveValue::array(inner);
    inner->push_back(ArchiveValue::dictionary(cyclic));
    EXPECT_TRUE(xmlPropertyListFromArchive(*cyclic).isEmpty());
    inner->clear(); // no cycle left behind
}

TEST(PropertyListIO, BinaryListsWithCyclesOrSharedObjects)
{
    // A dictionary whose array holds itself: rejected, not followed for ever.
    plist_t root = plist_new_dict();
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_string("x"));
    plist_dict_set_item(root, "a", array);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray bin(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    ASSERT_NE(archiveFromPropertyList(bin), nullptr);
    // The objects are: root dict, key "a", array, "x" (in some order); point
    // the array's member at the array itself.
    const int refSize = bin.at(bin.size() - 32 + 7);
    ASSERT_EQ(refSize, 1);
    const qsizetype arrayAt = bin.indexOf('\xA1');
    ASSERT_GT(arrayAt, 0);
    const int offsetSize = bin.at(bin.size() - 32 + 6);
    const qsizetype tableAt = qsizetype(quint8(bin.at(bin.size() - 1)));
    int arrayIndex = -1;
    for (int k = 0; k < 4; ++k)
        if (quint8(bin.at(tableAt + k * offsetSize)) == arrayAt)
            arrayIndex = k;
    ASSERT_GE(arrayIndex, 0);
    bin[arrayAt + 1] = char(arrayIndex);
    TestSupport::LogCapture log;
    EXPECT_EQ(archiveFromPropertyList(bin), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Property list not readable")));
}
