/*
 * Tests the codecs that turn colours, fonts, attributed texts and images into keyed archives and
 * back. Values are written and read again, archives in the platform's own forms are put together
 * with the builder and read, and outside programs look at the written bytes, so that an error
 * shared by writer and reader does not go unseen. The last test feeds in damaged archives and
 * expects a failed result and a log line. One sample text with five runs serves the text round
 * trip, the outside conversion and the damage cases.
 */
#include "KeyedArchiveBuilder.h"
#include "OutsideTools.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using B = KeyedArchiveBuilder;

// The file closes when the function returns, so its contents are flushed before another program
// opens the path. The directory must outlive the use of that path, and a second call with the same
// directory overwrites the first file.
QString saved(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("archive.bin"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Python's plistlib describes a keyed archive: the archiver, the version,
// the first object, and the class names of the root and of every object
// that has one.
QString describedByPython(const QByteArray& bytes, const char* extra = "")
{
    QTemporaryDir dir;
    // The extra code runs after the first print in the same script, so it can use o (the object
    // table), root and cls. Its output follows on further lines.
    const auto result = OutsideTools::run(QStringLiteral("python3"),
        {"-c",
            QStringLiteral("import plistlib,sys\n"
                           "a = plistlib.load(open(sys.argv[1], 'rb'))\n"
                           "o = a['$objects']\n"
                           "def cls(x): return o[x['$class'].data]['$classname']\n"
                           "root = o[a['$top']['root'].data]\n"
                           "names = sorted({cls(x) for x in o if isinstance(x, dict) and '$class' in x})\n"
                           "print(a['$archiver'], a['$version'], o[0], cls(root), ','.join(names), sep='|')\n")
                + QString::fromLatin1(extra),
            saved(dir, bytes)});
    EXPECT_EQ(result.exitCode, 0) << result.errors.constData();
    return QString::fromUtf8(result.output).trimmed();
}

// Makes five runs from four different attribute sets, as both list markers use the same one. The
// title paragraph sets many fields to unusual values, among them a negative tail indent and a
// fractional tab position, so that a field lost or mixed up by the codec shows in the comparison.
AttributedString styledText(std::shared_ptr<CCTextList> list)
{
    ParagraphStyle centred;
    centred.alignment = ParagraphStyle::CenterAlignment;
    centred.lineSpacing = 2;
    centred.paragraphSpacing = 6;
    centred.paragraphSpacingBefore = 3;
    centred.headIndent = 10;
    centred.tailIndent = -12;
    centred.firstLineHeadIndent = 4;
    centred.minimumLineHeight = 14;
    centred.maximumLineHeight = 30;
    centred.lineHeightMultiple = 1.5;
    centred.defaultTabInterval = 36;
    centred.lineBreakMode = ParagraphStyle::TruncatingTail;
    // Four alignments, two stops with an option and two without, so that both forms have to
    // survive.
    centred.tabStops = {{ParagraphStyle::TextTab::RightTab, 20, {{QStringLiteral("FTTextListTab"), true}}},
        {ParagraphStyle::TextTab::LeftTab, 26, {{QStringLiteral("FTTextListTab"), true}}},
        {ParagraphStyle::TextTab::CenterTab, 100, {}}, {ParagraphStyle::TextTab::DecimalTab, 150.5, {}}};
    ParagraphStyle plain;
    // A paragraph style with no tab stops at all has to come back that way too.
    plain.tabStops.clear();

    AttributeSet title;
    QFont bold(QStringLiteral("DejaVu Sans"), 18);
    bold.setBold(true);
    title.font = bold;
    title.foregroundColor = QColor::fromRgbF(0.8f, 0.1f, 0.1f, 1);
    title.paragraphStyle = centred;
    title.kern = 1.5;
    title.underlineStyle = 1;

    AttributeSet marker;
    marker.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    marker.textList = list;
    marker.paragraphStyle = plain;
    // The item keeps the marker's font and paragraph style and drops its list, so membership of
    // the list is what ends at this run.
    AttributeSet item = marker;
    item.textList.reset();
    item.textTag = CCTextTagAttribute(13); // a song artist data field
    item.backgroundColor = QColor::fromRgbF(1, 1, 0, 0.5f);
    item.anchorText = true;
    AttributeSet shadowed = item;
    shadowed.textTag = CCTextTagAttribute(27 + 4);
    shadowed.baselineOffset = -2.25;
    shadowed.ligature = 0; // a field with its ligatures turned off
    shadowed.shadow = PlatformShadow {3, -4, 2.5f, QColor::fromRgbF(0, 0, 0, 0.5f)};

    AttributedString text(QStringLiteral("Greatest Hits ✓\n"), title);
    text.append(QStringLiteral("\t1.\t"), marker);
    text.append(QStringLiteral("Artist"), item);
    text.append(QStringLiteral("\n\t2.\t"), marker);
    // The emoji takes two UTF-16 units, so this run is 12 units long although it shows 11
    // characters.
    text.append(QStringLiteral("Column 04 😀"), shadowed);
    return text;
}

} // namespace

TEST(KeyedArchive, ColourRoundTripAndForm)
{
    // The samples include half and zero alpha and a colour given as HSV. The archive holds RGB, so
    // the last one is compared after toRgb().
    for (const QColor& color : {QColor::fromRgbF(0.25f, 0.5f, 0.75f, 0.5f), QColor::fromRgbF(0, 0, 0, 1),
             QColor::fromRgbF(1, 1, 1, 0), QColor(Qt::red), QColor::fromHsvF(0.3f, 0.5f, 0.5f, 1)}) {
        const QByteArray data = keyedArchiveDataFromColor(&color);
        ASSERT_TRUE(data.startsWith("bplist00"));
        std::optional<QColor> read;
        ASSERT_TRUE(colorFromKeyedArchiveData(data, &read));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, color.toRgb());
    }
    // No colour at all is the archive of the null object.
    std::optional<QColor> none = QColor(Qt::red);
    ASSERT_TRUE(colorFromKeyedArchiveData(keyedArchiveDataFromColor(nullptr), &none));
    EXPECT_FALSE(none.has_value());

    // The skip comes after the round trips, so those still run on a machine without Python.
    if (!OutsideTools::available(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is not installed";
    const QColor c = QColor::fromRgbF(1, 0.5f, 0, 1);
    // QColor keeps 16 bits per channel: 0.5 becomes 32768 of 65535, which prints as 0.500008. The
    // components are text ended by a NUL, and this writer includes the alpha of 1 even for an
    // opaque colour.
    EXPECT_EQ(describedByPython(keyedArchiveDataFromColor(&c),
                  "print(root['NSColorSpace'], root['NSRGB'])\n"
                  "print(o[root['$class'].data]['$classes'])\n"),
        QStringLiteral("NSKeyedArchiver|100000|$null|NSColor|NSColor\n"
                       "1 b'1 0.500008 0 1\\x00'\n"
                       "['NSColor', 'NSObject']"));
}

TEST(KeyedArchive, ColoursThePlatformWrites)
{
    struct Case {
        int space;
        const char* key;
        QByteArray components;
        QColor expected;
    };
    // The components are numbers in text, with or without a NUL at the end, and the explicit
    // lengths keep that NUL in the data. Alpha is 1 when its number is absent, so "1 0 0" is
    // opaque red while "1 0.5" is white at half alpha. The CMYK values 0 1 1 0 take away all green
    // and blue and leave red.
    const Case cases[] = {
        {1, "NSRGB", QByteArray("1 0 0\0", 6), QColor::fromRgbF(1, 0, 0, 1)}, // opaque: no alpha written
        {2, "NSRGB", "0 0.5 1 0.25", QColor::fromRgbF(0, 0.5f, 1, 0.25f)},
        {3, "NSWhite", QByteArray("0.5\0", 4), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1)},
        {4, "NSWhite", "1 0.5", QColor::fromRgbF(1, 1, 1, 0.5f)},
        {5, "NSCMYK", "0 1 1 0", QColor::fromRgbF(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        B b;
        const uint64_t cls = b.classNamed({"NSColor", "NSObject"});
        const uint64_t root = b.object(cls, {{"NSColorSpace", B::integer(c.space)}, {c.key, B::data(c.components)}});
        std::optional<QColor> read;
        ASSERT_TRUE(colorFromKeyedArchiveData(b.bytes(root), &read)) << c.space;
        EXPECT_EQ(*read, c.expected) << c.space;
    }
    // A catalog colour carries its value as a second colour.
    B b;
    const uint64_t cls = b.classNamed({"NSColor", "NSObject"});
    const uint64_t value = b.object(cls, {{"NSColorSpace", B::integer(1)}, {"NSRGB", B::data("0 0 1")}});
    // The outer colour has no components of its own. The reader has to follow NSColor to the inner
    // object, and the result is that object's blue.
    const uint64_t named = b.object(cls,
        {{"NSColorSpace", B::integer(6)}, {"NSCatalogName", B::string("System")},
            {"NSColorName", B::string("controlColor")}, {"NSColor", B::uid(value)}});
    std::optional<QColor> read;
    ASSERT_TRUE(colorFromKeyedArchiveData(b.bytes(named), &read));
    EXPECT_EQ(*read, QColor::fromRgbF(0, 0, 1, 1));
}

TEST(KeyedArchive, FontsByPlatformName)
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    // An archived font stores a name rather than separate weight and italic fields, so these pairs
    // check that both survive the trip through the name. The size of 11.5 checks that fractions
    // are kept.
    for (const auto& [weight, italic] : {std::pair {QFont::Normal, false}, std::pair {QFont::Bold, true},
             std::pair {QFont::Light, false}, std::pair {QFont::Black, true}}) {
        font.setWeight(weight);
        font.setItalic(italic);
        font.setPointSizeF(11.5);
        const std::optional<QFont> read = fontFromKeyedArchiveData(keyedArchiveDataFromFont(font));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, font) << weight;
    }
    struct Name {
        const char* stored;
        const char* family;
        QFont::Weight weight;
        bool italic;
    };
    // The part after the hyphen gives weight and slant, with Oblique and Italic both read as
    // italic. The endings PS and MT are dropped from the family, so TimesNewRomanPS-ItalicMT gives
    // TimesNewRoman in italic. A suffix that is no known style stays part of the family, as in
    // Some-Family.
    for (const Name& n : {Name {"Helvetica-BoldOblique", "Helvetica", QFont::Bold, true},
             Name {"TimesNewRomanPS-ItalicMT", "TimesNewRoman", QFont::Normal, true},
             Name {"ArialMT", "Arial", QFont::Normal, false}, Name {"DejaVuSans-Bold", "DejaVu Sans", QFont::Bold, false},
             Name {"HelveticaNeue-Light", "HelveticaNeue", QFont::Light, false},
             Name {"Some-Family", "Some-Family", QFont::Normal, false}}) {
        B b;
        const uint64_t cls = b.classNamed({"NSFont", "NSObject"});
        const uint64_t name = b.add(B::string(n.stored));
        const uint64_t root = b.object(cls, {{"NSName", B::uid(name)}, {"NSSize", B::real(13)}, {"NSfFlags", B::integer(16)}});
        const std::optional<QFont> read = fontFromKeyedArchiveData(b.bytes(root));
        ASSERT_TRUE(read.has_value()) << n.stored;
        EXPECT_EQ(read->family(), QString::fromLatin1(n.family)) << n.stored;
        EXPECT_EQ(read->weight(), n.weight) << n.stored;
        EXPECT_EQ(read->italic(), n.italic) << n.stored;
        EXPECT_EQ(read->pointSizeF(), 13.0) << n.stored;
    }
    if (OutsideTools::available(QStringLiteral("python3"))) {
        // The stored name has no space, DejaVuSans, although the family is DejaVu Sans. The size
        // is written as a real number, which Python prints as 12.0.
        EXPECT_EQ(describedByPython(keyedArchiveDataFromFont(QFont(QStringLiteral("DejaVu Sans"), 12)),
                      "print(o[root['NSName'].data], root['NSSize'], root['NSfFlags'])\n"),
            QStringLiteral("NSKeyedArchiver|100000|$null|NSFont|NSFont\nDejaVuSans 12.0 16"));
    }
}

TEST(KeyedArchive, AttributedTextKeepsEveryAttribute)
{
    const auto list = std::make_shared<CCTextList>(ltNumbers);
    const AttributedString text = styledText(list);
    // At least five runs are needed, or the checks below would not cover both markers and the text
    // between them.
    ASSERT_GE(text.runs().size(), 5u);
    const QByteArray data = keyedArchiveDataFromAttributedString(text);
    const std::optional<AttributedString> read = attributedStringFromKeyedArchiveData(data);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->string(), text.string());
    ASSERT_EQ(read->runs().size(), text.runs().size());
    for (size_t i = 0; i < text.runs().size(); ++i) {
        const AttributeSet& want = text.runs()[i].attributes;
        AttributeSet got = read->runs()[i].attributes;
        EXPECT_EQ(read->runs()[i].range, text.runs()[i].range) << i;
        // Reading makes a new list object, so here it only matters that a list is present on the
        // same runs. The pointer is then replaced, which leaves the comparison to the other
        // attributes.
        EXPECT_EQ(bool(got.textList), bool(want.textList)) << i;
        got.textList = want.textList; // identity is checked below
        EXPECT_TRUE(got == want) << i << " " << got.names().join(',').toStdString();
    }
    // Both list markers carry one and the same list object again.
    const std::shared_ptr<CCTextList> first = read->attributesAt(16).textList;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->listType(), ltNumbers);
    EXPECT_EQ(read->attributesAt(read->string().indexOf(QStringLiteral("\t2."))).textList, first);

    // A NUL, which property-list strings cannot hold, keeps its place.
    AttributedString withNul(QStringLiteral("a"), text.runs().front().attributes);
    // The NUL comes back as U+FFFD, which is also one UTF-16 unit. The text keeps its length of
    // three, and the boundary between the two runs stays after the first character.
    withNul.append(QString(QChar(0)) + QStringLiteral("b"), text.runs().back().attributes);
    const std::optional<AttributedString> nul
        = attributedStringFromKeyedArchiveData(keyedArchiveDataFromAttributedString(withNul));
    ASSERT_TRUE(nul.has_value());
    EXPECT_EQ(nul->string(), QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b"));
    EXPECT_EQ(nul->runs().size(), 2u);

    // An empty text and a text of one run.
    EXPECT_EQ(attributedStringFromKeyedArchiveData(keyedArchiveDataFromAttributedString(AttributedString())),
        AttributedString());
    const AttributedString single(QStringLiteral("One run"), text.runs().front().attributes);
    EXPECT_EQ(attributedStringFromKeyedArchiveData(keyedArchiveDataFromAttributedString(single)), single);

    if (!OutsideTools::available(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is not installed";
    // The run table: base-128 (length, attribute set) pairs over UTF-16 units.
    EXPECT_EQ(describedByPython(data,
                  "info = o[root['NSAttributeInfo'].data]\n"
                  "sets = o[root['NSAttributes'].data]['NS.objects']\n"
                  "print(list(info), len(sets), o[root['NSString'].data]['NS.string'][:5])\n"),
        QStringLiteral("NSKeyedArchiver|100000|$null|NSMutableAttributedString|CCTextList,CCTextTagAttribute,"
                       "NSArray,NSColor,NSDictionary,NSFont,NSMutableAttributedString,NSMutableDictionary,"
                       "NSMutableString,NSParagraphStyle,NSShadow,NSTextTab\n"
                       "[16, 0, 4, 1, 6, 2, 5, 1, 12, 3] 4 Great"));
}

TEST(KeyedArchive, OutsideToolConvertsTheData)
{
    if (!OutsideTools::available(QStringLiteral("plistutil")))
        GTEST_SKIP() << "plistutil is not installed";
    QTemporaryDir dir;
    const QString in = saved(dir, keyedArchiveDataFromAttributedString(styledText(std::make_shared<CCTextList>())));
    const QString out = dir.filePath(QStringLiteral("archive.xml"));
    // The XML form shows references under the key CF$UID, so finding it proves that the references
    // were written as real UIDs and not as plain integers.
    const auto result = OutsideTools::run(QStringLiteral("plistutil"), {"-i", in, "-o", out, "-f", "xml"});
    ASSERT_EQ(result.exitCode, 0) << result.errors.constData();
    QFile xml(out);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    EXPECT_TRUE(text.contains("<string>NSKeyedArchiver</string>"));
    EXPECT_TRUE(text.contains("<key>CF$UID</key>"));
    EXPECT_TRUE(text.contains("<string>FTTextTag</string>"));
}

TEST(KeyedArchive, ImagesHoldTiffData)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 255));
    image.setPixelColor(1, 2, QColor(255, 0, 0, 128));
    // 150 dots per inch are about 5905.5 dots per metre, rounded up here. Four pixels at that
    // density are 4 * 72 / 150 = 1.92 points, the width expected of the representation below.
    image.setDotsPerMeterX(5906); // 150 dots per inch
    image.setDotsPerMeterY(5906);
    const QByteArray data = keyedArchiveDataFromImage(image);
    const std::optional<KeyedUnarchiver::Image> rep = imageRepresentationFromKeyedArchiveData(data);
    ASSERT_TRUE(rep.has_value());
    // A TIFF file starts with II or MM, depending on its byte order, and both are accepted.
    EXPECT_TRUE(rep->representation.startsWith("II*") || rep->representation.startsWith("MM"));
    EXPECT_NEAR(rep->size.width(), 4 * 72.0 / 150.0, 0.01);
    const QImage back = imageFromKeyedArchiveData(data);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixelColor(0, 0), QColor(10, 200, 30, 255));
    // The pixel has alpha 128. Its red must still be 255 and not the 128 it would be after
    // multiplication by alpha.
    EXPECT_EQ(back.pixelColor(1, 2).red(), 255);

    // The platform's form with a bitmap representation object.
    B b;
    const uint64_t array = b.classNamed({"NSMutableArray", "NSArray", "NSObject"});
    const uint64_t bitmap = b.classNamed({"NSBitmapImageRep", "NSImageRep", "NSObject"});
    const uint64_t imageClass = b.classNamed({"NSImage", "NSObject"});
    const uint64_t tiff = b.add(B::data(rep->representation));
    const uint64_t repObject = b.object(bitmap, {{"NSTIFFRepresentation", B::uid(tiff)}});
    const uint64_t zero = b.add(B::integer(0));
    // NSReps is an array of arrays, in which the inner one pairs a number with the representation.
    // The reader must get past the zero to find the object holding the TIFF data.
    const uint64_t inner = b.object(array, {{"NS.objects", B::uidArray({zero, repObject})}});
    const uint64_t outer = b.object(array, {{"NS.objects", B::uidArray({inner})}});
    const uint64_t root = b.object(imageClass, {{"NSReps", B::uid(outer)}, {"NSSize", B::string("{4, 3}")}});
    EXPECT_EQ(imageFromKeyedArchiveData(b.bytes(root)).size(), QSize(4, 3));
}

// Damaged or foreign data: nothing, a log line, no crash.
TEST(KeyedArchive, BadDataGivesNothing)
{
    // These two archives are sound. They are cut short below to make damaged ones, or handed whole
    // to a reader of another type.
    const QColor blue(Qt::blue);
    const QByteArray color = keyedArchiveDataFromColor(&blue);
    const QByteArray text = keyedArchiveDataFromAttributedString(styledText(std::make_shared<CCTextList>()));

    // Builds an archive whose root is a colour with just the given fields, so each case can leave
    // one out or give it a wrong type.
    auto colorArchive = [](std::initializer_list<std::pair<const char*, plist_t>> fields, const char* archiver = "NSKeyedArchiver") {
        B b;
        const uint64_t cls = b.classNamed({"NSColor", "NSObject"});
        return b.bytes(b.object(cls, fields), archiver);
    };
    // Builds a text archive with a run table of the caller's choice. All attribute sets are
    // references to one empty dictionary, as the cases depend on how many sets there are and not
    // on their contents.
    auto textArchive = [](const char* string, QByteArray table, int sets) {
        B b;
        const uint64_t textClass = b.classNamed({"NSAttributedString", "NSObject"});
        const uint64_t arrayClass = b.classNamed({"NSArray", "NSObject"});
        const uint64_t dictClass = b.classNamed({"NSDictionary", "NSObject"});
        const uint64_t empty = b.object(dictClass, {});
        std::vector<uint64_t> members(size_t(sets), empty);
        plist_t list = plist_new_array();
        for (uint64_t m : members)
            plist_array_append_item(list, B::uid(m));
        const uint64_t attributes = b.object(arrayClass, {{"NS.objects", list}});
        const uint64_t s = b.add(B::string(string));
        const uint64_t info = b.add(B::data(table));
        return b.bytes(b.object(textClass,
            {{"NSString", B::uid(s)}, {"NSAttributes", B::uid(attributes)}, {"NSAttributeInfo", B::uid(info)}}));
    };
    // A chain of catalog colours, each naming the next: deeper than allowed.
    auto deepColor = [](int depth) {
        B b;
        const uint64_t cls = b.classNamed({"NSColor", "NSObject"});
        uint64_t next = b.object(cls, {{"NSColorSpace", B::integer(1)}, {"NSRGB", B::data("1 1 1")}});
        for (int i = 0; i < depth; ++i)
            next = b.object(cls, {{"NSColorSpace", B::integer(6)}, {"NSColor", B::uid(next)}});
        return b.bytes(next);
    };
    // A catalog colour naming itself.
    B cyclic;
    const uint64_t cyclicClass = cyclic.classNamed({"NSColor", "NSObject"});
    // The object must be in the table before its UID is known, so an empty one holds the place
    // until the node that refers to itself is ready.
    const uint64_t self = cyclic.object(cyclicClass, {});
    plist_t selfNode = plist_new_dict();
    plist_dict_set_item(selfNode, "$class", B::uid(cyclicClass));
    plist_dict_set_item(selfNode, "NSColorSpace", B::integer(6));
    plist_dict_set_item(selfNode, "NSColor", B::uid(self));
    cyclic.replace(self, selfNode);
    const QByteArray cycle = cyclic.bytes(self);
    B foreign;
    const QByteArray unknownClass = foreign.bytes(foreign.object(foreign.classNamed({"NSView", "NSObject"}), {}));
    B outOfRange;
    // The builder holds nothing but the null object, so UID 99 lies past the end of the table.
    const QByteArray rootOutOfRange = outOfRange.bytes(99);

    // The hand-built entries stay close to a readable colour and differ in the point that the
    // label names. For example, "components as text" holds the same "1 0 0" as a good archive, but
    // as a string where data is expected.
    const std::pair<const char*, QByteArray> colours[] = {
        {"empty", QByteArray()},
        {"not a property list", "garbage"},
        {"truncated", color.left(color.size() / 2)},
        {"one byte short", color.chopped(1)},
        {"other archiver", colorArchive({{"NSColorSpace", B::integer(1)}, {"NSRGB", B::data("1 0 0")}}, "NSArchiver")},
        {"root out of range", rootOutOfRange},
        {"unknown class", unknownClass},
        {"text instead of colour", text},
        {"components as text", colorArchive({{"NSColorSpace", B::integer(1)}, {"NSRGB", B::string("1 0 0")}})},
        {"too few components", colorArchive({{"NSColorSpace", B::integer(1)}, {"NSRGB", B::data("1 0")}})},
        {"not numbers", colorArchive({{"NSColorSpace", B::integer(1)}, {"NSRGB", B::data("red green blue")}})},
        {"nan", colorArchive({{"NSColorSpace", B::integer(1)}, {"NSRGB", B::data("nan 0 0")}})},
        {"pattern space", colorArchive({{"NSColorSpace", B::integer(10)}})},
        {"huge space", colorArchive({{"NSColorSpace", B::real(3.5e11)}})},
        {"no space", colorArchive({{"NSRGB", B::data("1 0 0")}})},
        {"cycle", cycle},
        {"deep", deepColor(KeyedUnarchiver::maximumDepth + 1)},
    };
    for (const auto& [name, bytes] : colours) {
        TestSupport::LogCapture log;
        // A failed read must leave the caller's value alone, so green has to be there afterwards.
        // The log capture is made anew for each case, so a message from an earlier one cannot
        // satisfy the check.
        std::optional<QColor> read = QColor(Qt::green);
        EXPECT_FALSE(colorFromKeyedArchiveData(bytes, &read)) << name;
        EXPECT_EQ(read, QColor(Qt::green)) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("Keyed-archive data of a colour not readable"))) << name;
    }
    // The counterpart to the "deep" case: a chain a little below the limit must still be read,
    // which shows that nesting as such is allowed.
    std::optional<QColor> shallow;
    EXPECT_TRUE(colorFromKeyedArchiveData(deepColor(KeyedUnarchiver::maximumDepth - 2), &shallow));

    // The text "abc" has three units and the lengths in the table must add up to exactly that: 4
    // is too many and 2 too few. With one set, index 1 is out of range. In the zero length case
    // the second pair alone would be correct, so the empty run is what fails. The byte 0x83 has
    // its high bit set, which announces a further byte that is not there.
    const std::pair<const char*, QByteArray> texts[] = {
        {"run beyond the text", textArchive("abc", QByteArray("\x04\x00", 2), 1)},
        {"runs short of the text", textArchive("abc", QByteArray("\x02\x00", 2), 1)},
        {"set index out of range", textArchive("abc", QByteArray("\x03\x01", 2), 1)},
        {"zero length run", textArchive("abc", QByteArray("\x00\x00\x03\x00", 4), 1)},
        {"truncated number", textArchive("abc", QByteArray("\x83", 1), 1)},
        {"colour instead of text", color},
        {"truncated text", text.left(text.size() - 40)},
    };
    for (const auto& [name, bytes] : texts) {
        TestSupport::LogCapture log;
        EXPECT_FALSE(attributedStringFromKeyedArchiveData(bytes).has_value()) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("Keyed-archive data of a text not readable"))) << name;
    }
    // The same helper with a correct table: one unit with set 0 and two with set 1 make three.
    // This shows that the failures above come from their tables and not from the way the archive
    // is built.
    EXPECT_TRUE(attributedStringFromKeyedArchiveData(textArchive("abc", QByteArray("\x01\x00\x02\x01", 4), 2)).has_value());

    TestSupport::LogCapture log;
    // A sound archive of another type is refused as well, and for the font the log names the class
    // that was found instead.
    EXPECT_FALSE(fontFromKeyedArchiveData(color).has_value());
    EXPECT_TRUE(imageFromKeyedArchiveData(text).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Keyed-archive data of a font not readable: unexpected class NSColor")));
    EXPECT_TRUE(log.contains(QStringLiteral("Keyed-archive data of an image not readable")));
}
