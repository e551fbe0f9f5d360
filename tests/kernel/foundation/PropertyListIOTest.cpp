/*
 * Checks the conversion between archive trees and property lists in both directions:
 * xmlPropertyListFromArchive writes XML, archiveFromPropertyList reads XML or binary bytes and
 * gives a null tree for what it refuses. Trees built here go through writer and reader and are
 * compared by value, while python3, plistutil and the plist library serve as independent judges of
 * the bytes. Malformed, cyclic and too deeply nested input has to be refused with a log message,
 * and the writer and reader must agree on the depth limit.
 */
#include "OutsideTools.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <limits>

namespace {

// A component-like tree with every kind of value the archive writes.
ArchiveDictionaryRef sampleTree()
{
    // The flag true opens the archive for writing; the reader further down passes false and
    // attaches a finished tree instead.
    CDDArchive document(true, ptOrdinary);
    document.SetData("Current Page Number", 0);
    document.SetData("Name", CDDString(QStringLiteral("Café <Menu> & \"Specials\" ✓")));
    // Items set with an empty key between the begin and end calls become members of the array,
    // which gets its own key at the end, here Components.
    document.BeginArrayData();
    for (int n = 0; n < 3; ++n) {
        CDDArchive component(true, ptOrdinary);
        component.SetClassID(20);
        // The third component, with n = 2, has the bounds {{20, 20}, {100, 50.5}}, which the
        // Python check looks for. The fraction shows that sizes are not rounded.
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

// The file is closed and flushed when it goes out of scope at the return, so other programs can
// read it at once. The path is valid as long as the caller keeps dir alive.
QByteArray write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QFile::encodeName(file.fileName());
}

// Puts depth arrays inside one root dictionary, so the text nests depth + 1 collections. The limit
// tests count on this extra level.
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
    // The class was given as the number 20 but is stored under a readable name, so this text is
    // part of the file format.
    EXPECT_TRUE(first.contains("<string>Filled Square Field</string>"));
    // Saving the same tree again, or its copy read back, gives the same bytes.
    EXPECT_EQ(xmlPropertyListFromArchive(*tree), first);
    const ArchiveDictionaryRef back = archiveFromPropertyList(first);
    ASSERT_NE(back, nullptr);
    // The comparison is by content, through the dereferenced pointers; back and tree are separate
    // objects.
    EXPECT_TRUE(*back == *tree);
    EXPECT_EQ(xmlPropertyListFromArchive(*back), first);
}

TEST(PropertyListIO, OutsideReadersReadTheArchive)
{
    QTemporaryDir dir;
    const QByteArray xml = xmlPropertyListFromArchive(*sampleTree());
    const QString path = QFile::decodeName(write(dir, QStringLiteral("doc.thread"), xml));
    // One outside reader is enough for the test to count; it is skipped just when neither tool is
    // there.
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
        // Converts the XML written above to the binary form, so that the reader also meets binary
        // input produced by another program.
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
    // The key holds U+0001, the text U+0002 and a lone surrogate, none of which XML 1.0 allows;
    // each turns into U+FFFD, while the allowed tab stays. Since the key changes too, the tree
    // read back differs from the one written. The text literal is split after \x02 because the hex
    // escape would otherwise take in the letter b.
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
    // A list in the usual Apple form, with a document type and with value kinds that sampleTree
    // does not contain, such as integers and booleans. The line breaks and tabs around the base64
    // text must be ignored.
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
    // AAEC decodes to the bytes 0, 1, 2. The length is given explicitly because the first byte is
    // zero and would end a plain C string.
    EXPECT_EQ(tree->at("d").toData(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(tree->at("a").toArray()->size(), 2u);
    // Integers, reals, booleans and data must keep their kind through the writer, not merely their
    // text, for the trees to compare equal.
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
    // Each entry breaks one rule, from missing input over wrong structure and bad values to
    // excessive depth. The name is there to identify the case in a failure message.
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
        // A fresh capture for each case, so that the message of an earlier case cannot satisfy the
        // check of a later one.
        TestSupport::LogCapture log;
        EXPECT_EQ(archiveFromPropertyList(bytes), nullptr) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("Property list not readable"))) << name;
    }
    // With the root dictionary this makes exactly maximumArchiveDepth collections, the deepest
    // nesting that must still be read.
    EXPECT_NE(archiveFromPropertyList(nested(maximumArchiveDepth - 1)), nullptr);
}

// The writer refuses what the reader would refuse: trees nested too deep,
// also those that hold themselves.
TEST(PropertyListIO, WriterAndReaderShareTheDepthLimit)
{
    // Builds a chain of nested dictionaries. The root counts as one of them, so the loop starts at
    // 1 and adds collections - 1 more: chain(3) is a root holding a dictionary that holds an empty
    // one.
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
    // The boundary is tested from both sides: a tree exactly at the limit must be written and read
    // again, one level more must give empty bytes.
    const QByteArray deepest = xmlPropertyListFromArchive(*chain(maximumArchiveDepth));
    ASSERT_FALSE(deepest.isEmpty());
    EXPECT_NE(archiveFromPropertyList(deepest), nullptr);
    TestSupport::LogCapture log;
    EXPECT_TRUE(xmlPropertyListFromArchive(*chain(maximumArchiveDepth + 1)).isEmpty());
    // The number is spelled out in this text, so a change of the limit that alters the message has
    // to be followed here.
    EXPECT_TRUE(log.contains(QStringLiteral("Archive not written: nested deeper than 512 levels")));

    auto cyclic = std::make_shared<ArchiveDictionary>();
    auto inner = std::make_shared<ArchiveArray>();
    (*cyclic)[QStringLiteral("self")] = ArchiveValue::array(inner);
    // Dictionary and array now hold each other through shared pointers. The writer would never
    // reach an end here, so the depth limit is what stops it. The reference counts cannot fall to
    // zero by themselves either, which is why the array is emptied at the end.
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
    // The containers take over the nodes put into them, so freeing the root later frees the array
    // and its string too.
    plist_dict_set_item(root, "a", array);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // This constructor copies the bytes, which lets the library's buffer be released right away.
    QByteArray bin(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    // The list has to be readable before it is altered; otherwise the refusal at the end would
    // prove nothing about the cycle.
    ASSERT_NE(archiveFromPropertyList(bin), nullptr);
    // The objects are: root dict, key "a", array, "x" (in some order); point
    // the array's member at the array itself.
    const int refSize = bin.at(bin.size() - 32 + 7);
    // A binary property list ends in a trailer of 32 bytes, which holds the size of an offset at
    // byte 6, the size of an object reference at byte 7 and the position of the offset table in
    // the last eight bytes. References must be one byte wide here because the change below
    // overwrites a single byte.
    ASSERT_EQ(refSize, 1);
    // 0xA1 marks an array with one member: the high half says array, the low half is the count.
    // The byte after it is the reference to that member.
    const qsizetype arrayAt = bin.indexOf('\xA1');
    ASSERT_GT(arrayAt, 0);
    const int offsetSize = bin.at(bin.size() - 32 + 6);
    // The position is a big-endian number, so its last byte is enough while the table starts below
    // 256, as it does in a list this small.
    const qsizetype tableAt = qsizetype(quint8(bin.at(bin.size() - 1)));
    int arrayIndex = -1;
    // The offset table has one entry per object, in the order of the object numbers. The entry
    // equal to the array's position therefore gives the number by which the array can be referred
    // to.
    for (int k = 0; k < 4; ++k)
        if (quint8(bin.at(tableAt + k * offsetSize)) == arrayAt)
            arrayIndex = k;
    ASSERT_GE(arrayIndex, 0);
    // The reference to the string is replaced by the array's own number, so following the member
    // leads back to the array without end.
    bin[arrayAt + 1] = char(arrayIndex);
    TestSupport::LogCapture log;
    EXPECT_EQ(archiveFromPropertyList(bin), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Property list not readable")));
}

namespace {

// The property-list library's own XML text of the tree, made from its own
// tree of the same values in the same order.
plist_t libraryNode(const ArchiveValue& value)
{
    switch (value.type()) {
    case ArchiveValue::Type::String:
        // The temporary byte array lives until the end of the statement, and the library makes its
        // own copy of the text.
        return plist_new_string(value.toString().toUtf8().constData());
    case ArchiveValue::Type::Data:
        return plist_new_data(value.toData().constData(), uint64_t(value.toData().size()));
    case ArchiveValue::Type::Integer:
        // The cast keeps the 64-bit pattern: -1 is passed as 2^64 - 1.
        return plist_new_uint(uint64_t(value.toInteger()));
    case ArchiveValue::Type::Real:
        return plist_new_real(value.toReal());
    case ArchiveValue::Type::Boolean:
        return plist_new_bool(value.toBoolean() ? 1 : 0);
    case ArchiveValue::Type::Dictionary: {
        plist_t node = plist_new_dict();
        // Goes through the entries in the order of the archive's own dictionary, since the byte
        // comparison depends on the order of the keys. Each child is built recursively and then
        // belongs to the node it is put into.
        for (const auto& [key, item] : *value.toDictionary())
            plist_dict_set_item(node, key.toUtf8().constData(), libraryNode(item));
        return node;
    }
    case ArchiveValue::Type::Array: {
        plist_t node = plist_new_array();
        for (const ArchiveValue& item : *value.toArray())
            plist_array_append_item(node, libraryNode(item));
        return node;
    }
    // A value without a type has no counterpart in a property list; it becomes an empty string,
    // and the archive's writer must do the same for the entry named none.
    case ArchiveValue::Type::None:
        break;
    }
    return plist_new_string("");
}

QByteArray libraryXml(const ArchiveDictionaryRef& tree)
{
    plist_t root = libraryNode(ArchiveValue::dictionary(tree));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    // The text is copied before the library's buffer and the tree are freed.
    QByteArray result(xml, qsizetype(length));
    plist_to_xml_free(xml);
    plist_free(root);
    return result;
}

} // namespace

// The archive's own writer gives the very bytes the property-list library
// gives for the same tree: every kind of value, markup in keys and texts,
// data of every length at every depth (the base64 lines narrow with the
// indent down to eight tabs), numbers of every form, empty collections.
TEST(PropertyListIO, WrittenBytesAreThoseOfThePropertyListLibrary)
{
    std::vector<ArchiveDictionaryRef> trees { sampleTree(), std::make_shared<ArchiveDictionary>() };

    auto values = std::make_shared<ArchiveDictionary>();
    (*values)[QStringLiteral("")] = ArchiveValue::string(QStringLiteral("no key"));
    (*values)[QStringLiteral("<&> key")] = ArchiveValue::string(QStringLiteral("a < b && c > d; \"quoted\" 'single' é ✓ 𝄞"));
    (*values)[QStringLiteral("empty text")] = ArchiveValue::string(QString());
    (*values)[QStringLiteral("empty data")] = ArchiveValue::data(QByteArray());
    (*values)[QStringLiteral("empty dictionary")] = ArchiveValue::dictionary(std::make_shared<ArchiveDictionary>());
    (*values)[QStringLiteral("empty array")] = ArchiveValue::array(std::make_shared<ArchiveArray>());
    (*values)[QStringLiteral("none")] = ArchiveValue();
    // The reals cover negative zero, fractions without an exact binary form, very large and very
    // small exponents, NaN and both infinities; the integers include both ends of the 64-bit
    // range. These are the values whose text form is easiest to get wrong.
    auto numbers = std::make_shared<ArchiveArray>();
    for (const double r : { 0.0, -0.0, 2.0, -3.25, 0.1, 0.3, 1e-5, 123456789.0, 1e22, 1e300, -1e-300,
             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity() })
        numbers->push_back(ArchiveValue::real(r));
    for (const qint64 i : { qint64(0), qint64(-1), qint64(42), std::numeric_limits<qint64>::min(),
             std::numeric_limits<qint64>::max() })
        numbers->push_back(ArchiveValue::integer(i));
    numbers->push_back(ArchiveValue::boolean(true));
    numbers->push_back(ArchiveValue::boolean(false));
    (*values)[QStringLiteral("numbers")] = ArchiveValue::array(numbers);
    trees.push_back(values);

    // Data of 0 … 160 bytes at depths 1 … 11.
    auto deep = std::make_shared<ArchiveDictionary>();
    ArchiveDictionaryRef level = deep;
    QByteArray bytes;
    // Since 37 is odd, the 160 values are all different modulo 256, so a shifted or swapped byte
    // shows up in the base64 text.
    for (int i = 0; i < 160; ++i)
        bytes.append(char(i * 37 + 11));
    for (int depth = 1; depth <= 11; ++depth) {
        auto lengths = std::make_shared<ArchiveArray>();
        // The first level tries each length from 0 to 160, so each possible end of a line and each
        // kind of base64 padding occurs. Deeper levels take steps of 17, giving ten lengths from 0
        // to 153, which still cover all three remainders modulo 3.
        for (qsizetype n = 0; n <= bytes.size(); n += depth == 1 ? 1 : 17)
            lengths->push_back(ArchiveValue::data(bytes.left(n)));
        (*level)[QStringLiteral("data")] = ArchiveValue::array(lengths);
        // Each round adds one dictionary level and with it one more step of indentation; the
        // dictionary made in the last round stays empty.
        auto inner = std::make_shared<ArchiveDictionary>();
        (*level)[QStringLiteral("inner")] = ArchiveValue::dictionary(inner);
        level = inner;
    }
    trees.push_back(deep);

    for (size_t i = 0; i < trees.size(); ++i) {
        // Names the tree's position in the list if one of the checks below fails.
        SCOPED_TRACE(i);
        const QByteArray ours = xmlPropertyListFromArchive(*trees[i]);
        const QByteArray library = libraryXml(trees[i]);
        ASSERT_FALSE(ours.isEmpty());
        if (ours != library) {
            // Two long texts would be unreadable in a failure message, so the first differing byte
            // is located and up to 80 bytes around it are shown, starting 40 before. If one text
            // is a prefix of the other, the search stops at the end of the shorter one.
            qsizetype at = 0;
            while (at < ours.size() && at < library.size() && ours[at] == library[at])
                ++at;
            FAIL() << "differs at byte " << at << ":\nours:    " << ours.mid(std::max<qsizetype>(0, at - 40), 80).toStdString()
                   << "\nlibrary: " << library.mid(std::max<qsizetype>(0, at - 40), 80).toStdString();
        }
    }
}
