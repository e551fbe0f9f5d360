/*
 * Pins down the stored form of each value type in a CDDArchive and how tolerant the getters are
 * when reading it back. Values are written through a storing archive and compared as text, or raw
 * values are placed in a dictionary and read by a loading archive, which reaches input that the
 * setters would not write. A getter that finds nothing usable is expected to leave its output
 * alone. Further tests follow nested archives, open arrays and picture records up the tree, and
 * the state that copies share. The archive path override is static, so its test switches it off
 * again.
 */
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "kernel/foundation/PropertyListIO.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Shows the raw text below the getters, so a test can tell a wrong stored form from a wrong way of
// reading it.
QString stored(const CDDArchive& archive, const char* key)
{
    return archive.GetValue(key).toString();
}

// Puts the value into the dictionary directly and so bypasses the setters, which lets tests offer
// malformed or mistyped values to the getters.
CDDArchive loadingArchiveWith(const char* key, const ArchiveValue& value)
{
    auto dictionary = std::make_shared<ArchiveDictionary>();
    (*dictionary)[QString::fromUtf8(key)] = value;
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(dictionary);
    return archive;
}

CDDArchive withText(const char* key, const QString& text)
{
    return loadingArchiveWith(key, ArchiveValue::string(text));
}

} // namespace

TEST(CDDArchive, ValueEncodings)
{
    CDDArchive a(true, ptOrdinary);
    a.SetData("int", 42);
    a.SetData("negative", -7);
    a.SetData("long", 123456L);
    // Reals keep three decimals, so 1.23456 is stored as "1.235" and the further digits are lost
    // for good.
    a.SetData("double", 1.23456);
    a.SetData("float", 0.5f);
    a.SetData("yes", true);
    a.SetData("no", false);
    CDDPen pen;
    // A pen becomes its width with two decimals, a comma and the style number: 2.5 and 3 give
    // "2.50,3".
    pen.mWidth = 2.5;
    pen.mStyle = 3;
    a.SetData("pen", pen);
    a.SetRectData("rect", 10, 20, 100, 50);
    // Rectangle numbers use the shortest general form and not fixed decimals, so 1e7 appears as
    // "1e+07" and 3 without a fraction.
    a.SetRectData("fraction", 0.5, -1.25, 1e7, 3);
    a.SetPointData("point", NSMakePoint(3.5, -2));
    a.SetData("string", CDDString(QStringLiteral("Side A")));

    EXPECT_EQ(stored(a, "int"), "42");
    EXPECT_EQ(stored(a, "negative"), "-7");
    EXPECT_EQ(stored(a, "long"), "123456");
    EXPECT_EQ(stored(a, "double"), "1.235");
    EXPECT_EQ(stored(a, "float"), "0.500");
    EXPECT_EQ(stored(a, "yes"), "YES");
    EXPECT_EQ(stored(a, "no"), "NO");
    EXPECT_EQ(stored(a, "pen"), "2.50,3");
    EXPECT_EQ(stored(a, "rect"), "{{10, 20}, {100, 50}}");
    EXPECT_EQ(stored(a, "fraction"), "{{0.5, -1.25}, {1e+07, 3}}");
    EXPECT_EQ(stored(a, "point"), "{3.5, -2}");
    EXPECT_EQ(stored(a, "string"), "Side A");

    double d = 0;
    // Getters work on a storing archive too, so the values can be read back without a second one.
    ASSERT_TRUE(a.GetData("double", &d));
    // Real numbers pass through float even when a double is asked for. double(1.235f) is not equal
    // to 1.235, so comparing with the double literal would fail.
    EXPECT_EQ(d, double(1.235f)); // the single-precision value, widened
    float f = 0;
    ASSERT_TRUE(a.GetData("double", &f));
    EXPECT_EQ(f, 1.235f);
    int i = 0;
    long l = 0;
    ASSERT_TRUE(a.GetData("negative", &i));
    ASSERT_TRUE(a.GetData("long", &l));
    EXPECT_EQ(i, -7);
    EXPECT_EQ(l, 123456L);
    bool b = false;
    ASSERT_TRUE(a.GetData("yes", &b));
    EXPECT_TRUE(b);
    ASSERT_TRUE(a.GetData("no", &b));
    EXPECT_FALSE(b);
    CDDPen readPen;
    ASSERT_TRUE(a.GetData("pen", readPen));
    EXPECT_EQ(readPen.mWidth, 2.5);
    EXPECT_EQ(readPen.mStyle, 3);
    double x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(a.GetRectData("rect", &x, &y, &w, &h));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    ASSERT_TRUE(a.GetRectData("fraction", &x, &y, &w, &h));
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, -1.25);
    // Confirms that the reader understands the exponent form "1e+07" which the writer produces for
    // large numbers.
    EXPECT_EQ(w, 1e7);
    NSPoint p;
    ASSERT_TRUE(a.GetPointData("point", &p));
    EXPECT_EQ(p.x, 3.5f);
    EXPECT_EQ(p.y, -2.0f);
    CDDString s;
    ASSERT_TRUE(a.GetData("string", s));
    EXPECT_EQ(s.getData(), "Side A");
}

// The stored forms never follow the user's locale: written and read under a
// locale with a decimal comma they are the same.
TEST(CDDArchive, EncodingsIgnoreADecimalCommaLocale)
{
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    // Compiles the locale into a temporary folder, so the test does not depend on which locales
    // the machine has set up.
    const int made = QProcess::execute(QStringLiteral("localedef"),
        {"-i", "de_DE", "-f", "UTF-8", locales.filePath(QStringLiteral("de_DE.UTF-8"))});
    // The locale data come with the "locales" package that set-up installs.
    ASSERT_EQ(made, 0) << "localedef could not make de_DE.UTF-8";
    // LOCPATH tells the C library where to look for compiled locales. The old value is kept to be
    // put back at the end.
    const QByteArray oldLocPath = qgetenv("LOCPATH");
    qputenv("LOCPATH", locales.path().toLocal8Bit());
    // Answers null if the locale cannot be set; the rest then runs under Qt's German locale alone.
    const char* c = std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QLocale previous;
    // Qt keeps its own default locale apart from the C library's, so both are switched to catch
    // number formatting through either.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Proves that the comma is really in force; otherwise the checks below could pass without
    // testing anything.
    if (c) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
        EXPECT_STREQ(buffer, "0,5"); // the C library now writes a comma
    }

    CDDArchive a(true, ptOrdinary);
    a.SetData("double", 1.23456);
    CDDPen pen;
    pen.mWidth = 2.5;
    pen.mStyle = 3;
    a.SetData("pen", pen);
    a.SetRectData("rect", 10.5, 20, 100, 50.25);
    EXPECT_EQ(stored(a, "double"), "1.235");
    EXPECT_EQ(stored(a, "pen"), "2.50,3");
    EXPECT_EQ(stored(a, "rect"), "{{10.5, 20}, {100, 50.25}}");
    double d = 0;
    ASSERT_TRUE(a.GetData("double", &d));
    EXPECT_EQ(d, double(1.235f));
    CDDColor color;
    // The comma separates the four numbers here, so reading it as a decimal sign would spoil the
    // colour.
    ASSERT_TRUE(withText("c", QStringLiteral("1, 0.5 ,0,1")).GetData("c", color));
    EXPECT_EQ(*color.getData(), QColor::fromRgbF(1, 0.5f, 0, 1));

    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    // isNull() tells an unset variable from one set to an empty text, so the earlier state is
    // restored exactly.
    if (oldLocPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldLocPath);
    // Comes last so that the checks made under Qt's locale still count and the settings are
    // restored before the test ends.
    if (!c)
        GTEST_SKIP() << "no locale with a decimal comma could be made; checked under Qt's German locale only";
}

TEST(CDDArchive, ReadingStoredTexts)
{
    struct IntCase {
        const char* text;
        int value;
    };
    // Reading skips leading blanks, takes an optional sign and stops at the first character that
    // is not a digit: "12abc" gives 12 and "3.9" gives 3. Without digits the result is 0, and
    // numbers beyond the range stop at INT_MAX or INT_MIN.
    for (const IntCase& t : {IntCase {"12abc", 12}, IntCase {"  -5", -5}, IntCase {"+8", 8}, IntCase {"abc", 0},
             IntCase {"99999999999", INT_MAX}, IntCase {"-99999999999", INT_MIN}, IntCase {"3.9", 3}}) {
        // No case expects -1, so an output that was not written would show up.
        int v = -1;
        // The getter answers true even for "abc": true means that a text was there, not that it
        // was a number.
        EXPECT_TRUE(withText("k", QString::fromLatin1(t.text)).GetData("k", &v)) << t.text;
        EXPECT_EQ(v, t.value) << t.text;
    }
    struct RealCase {
        const char* text;
        float value;
    };
    // Units after the number are ignored, as in "2.5mm". Texts for infinity or no number, and the
    // empty text, give 0, while a finite number that is too large stops at FLT_MAX.
    for (const RealCase& t : {RealCase {"2.5mm", 2.5f}, RealCase {" -.25", -0.25f}, RealCase {"1e2", 100.0f},
             RealCase {"nan", 0.0f}, RealCase {"inf", 0.0f}, RealCase {"", 0.0f}, RealCase {"1e999", FLT_MAX}}) {
        float v = -1;
        EXPECT_TRUE(withText("k", QString::fromLatin1(t.text)).GetData("k", &v)) << t.text;
        EXPECT_EQ(v, t.value) << t.text;
    }

    // Only "YES" and "NO" are booleans.
    bool b = true;
    // A refused text must leave the output alone. The test tries it with true and then with false,
    // so a getter that wrote a fixed value would be caught.
    EXPECT_FALSE(withText("k", QStringLiteral("yes")).GetData("k", &b));
    EXPECT_TRUE(b);
    b = false;
    EXPECT_FALSE(withText("k", QStringLiteral("1")).GetData("k", &b));
    EXPECT_FALSE(b);

    CDDPen pen;
    // A text without a comma holds only the width, and the style becomes 0.
    ASSERT_TRUE(withText("k", QStringLiteral("4")).GetData("k", pen));
    EXPECT_EQ(pen.mWidth, 4.0);
    EXPECT_EQ(pen.mStyle, 0);

    // The older colour form: four numbers, each trimmed.
    CDDColor color;
    ASSERT_TRUE(withText("k", QStringLiteral("1, 0.5 ,0,1")).GetData("k", color));
    EXPECT_EQ(*color.getData(), QColor::fromRgbF(1, 0.5f, 0, 1));
    // Numbers after the fourth are ignored, here the 9.
    ASSERT_TRUE(withText("k", QStringLiteral("0.2,0.4,0.6,0.8,9")).GetData("k", color));
    EXPECT_EQ(*color.getData(), QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.8f));
    TestSupport::LogCapture log;
    const CDDColor before = color;
    // Two numbers are too few for a colour; the read fails, logs the key and keeps the previous
    // colour.
    EXPECT_FALSE(withText("k", QStringLiteral("1, 0.5")).GetData("k", color));
    EXPECT_EQ(color, before);
    EXPECT_TRUE(log.contains(QStringLiteral("Archive value \"k\" is no colour")));
}

TEST(CDDArchive, AbsentKeysLeaveOutputs)
{
    const CDDArchive a(false, ptOrdinary); // no dictionary at all
    auto dictionary = std::make_shared<ArchiveDictionary>();
    CDDArchive b(false, ptOrdinary);
    b.Attach(dictionary);
    // A missing dictionary and an empty one must behave alike, so both archives run through the
    // same checks.
    for (const CDDArchive* archive : std::initializer_list<const CDDArchive*> {&a, &b}) {
        // The outputs start with values that no getter would set by default, so any write to them
        // becomes visible.
        int i = 7;
        long l = 7;
        double d = 7;
        float f = 7;
        bool flag = true;
        CDDColor color(0.1f, 0.2f, 0.3f, 1);
        CDDPen pen;
        pen.mWidth = 9;
        CDDString s(QStringLiteral("kept"));
        AttributedString storage(QStringLiteral("kept"));
        CDDArchive nested(false, ptOrdinary);
        double x = 1, y = 2, w = 3, h = 4;
        NSPoint p {5, 6};
        int classID = 3;
        documentType type = dtLabel;
        EXPECT_FALSE(archive->GetData("k", &i));
        EXPECT_FALSE(archive->GetData("k", &l));
        EXPECT_FALSE(archive->GetData("k", &d));
        EXPECT_FALSE(archive->GetData("k", &f));
        EXPECT_FALSE(archive->GetData("k", &flag));
        EXPECT_FALSE(archive->GetData("k", color));
        EXPECT_FALSE(archive->GetData("k", pen));
        EXPECT_FALSE(archive->GetData("k", s));
        EXPECT_FALSE(archive->GetData("k", storage));
        EXPECT_FALSE(archive->GetData("k", nested));
        EXPECT_FALSE(archive->GetRectData("k", &x, &y, &w, &h));
        EXPECT_FALSE(archive->GetPointData("k", &p));
        EXPECT_FALSE(archive->GetClassID(&classID));
        EXPECT_FALSE(archive->GetDocumentType(&type));
        EXPECT_EQ(i, 7);
        EXPECT_EQ(l, 7);
        EXPECT_EQ(d, 7);
        EXPECT_EQ(f, 7);
        EXPECT_TRUE(flag);
        EXPECT_EQ(color, CDDColor(0.1f, 0.2f, 0.3f, 1));
        EXPECT_EQ(pen.mWidth, 9);
        EXPECT_EQ(s.getData(), "kept");
        EXPECT_EQ(storage.string(), "kept");
        EXPECT_EQ(nested.GetDictionary(), nullptr);
        // The four outputs started as 1, 2, 3 and 4, so their sum is still 10 when none was
        // written.
        EXPECT_EQ(x + y + w + h, 10);
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(classID, 3);
        EXPECT_EQ(type, dtLabel);

        // The font getter answers true even then.
        QFont font(QStringLiteral("DejaVu Sans"), 9);
        // This result cannot tell whether a font was stored; the caller's font simply stays as it
        // was.
        EXPECT_TRUE(archive->GetData("k", &font));
        EXPECT_EQ(font.pointSize(), 9);
    }
    // The point getter gives up without an output, even for a stored point.
    CDDArchive s(true, ptOrdinary);
    s.SetPointData("p", NSMakePoint(1, 2));
    EXPECT_FALSE(s.GetPointData("p", nullptr));
}

TEST(CDDArchive, MistypedValuesAreLoggedAndLeaveOutputs)
{
    auto nestedDictionary = ArchiveValue::dictionary(std::make_shared<ArchiveDictionary>());
    TestSupport::LogCapture log;
    int i = 7;
    // The bytes "12" look like a number but are data and not text, and they are not converted.
    EXPECT_FALSE(loadingArchiveWith("k", ArchiveValue::data("12")).GetData("k", &i));
    CDDColor color(0.1f, 0.2f, 0.3f, 1);
    EXPECT_FALSE(loadingArchiveWith("k", nestedDictionary).GetData("k", color));
    // Two different mismatches for a colour: a value of the wrong kind, and data that cannot be
    // decoded as a keyed archive.
    EXPECT_FALSE(loadingArchiveWith("k", ArchiveValue::data("no archive")).GetData("k", color));
    CDDString s(QStringLiteral("kept"));
    EXPECT_FALSE(loadingArchiveWith("k", nestedDictionary).GetData("k", s));
    CDDArchive nested(false, ptOrdinary);
    EXPECT_FALSE(loadingArchiveWith("k", ArchiveValue::string("x")).GetData("k", nested));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(color, CDDColor(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(s.getData(), "kept");
    EXPECT_TRUE(log.contains(QStringLiteral("Archive value \"k\" is no number")));
    EXPECT_TRUE(log.contains(QStringLiteral("Keyed-archive data of a colour not readable")));
    EXPECT_TRUE(log.contains(QStringLiteral("Archive value \"k\" is no nested archive")));
}

TEST(CDDArchive, ColoursFontsAndTextStoragesAsKeyedArchiveData)
{
    CDDArchive a(true, ptOrdinary);
    a.SetData("Color", CDDColor(0.25f, 0.5f, 0.75f, 0.5f));
    // The cast selects the pointer form; a null colour is a value of its own and differs from
    // having no entry.
    a.SetData("No Color", CDDColor(static_cast<const QColor*>(nullptr)));
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    font.setBold(true);
    a.SetData("Font", &font);
    // A null font and an empty text storage leave no entry, as the isNone() checks below confirm,
    // so reading them later is like reading an absent key.
    a.SetData("No Font", static_cast<const QFont*>(nullptr));
    AttributeSet red;
    red.foregroundColor = QColor(Qt::red);
    a.SetData("Storage", AttributedString(QStringLiteral("Track 1"), red));
    a.SetData("Empty Storage", AttributedString());
    EXPECT_TRUE(a.GetValue("Color").isData());
    EXPECT_TRUE(a.GetValue("Font").isData());
    EXPECT_TRUE(a.GetValue("No Font").isNone());
    EXPECT_TRUE(a.GetValue("Empty Storage").isNone());

    CDDColor color;
    ASSERT_TRUE(a.GetData("Color", color));
    EXPECT_EQ(color, CDDColor(0.25f, 0.5f, 0.75f, 0.5f));
    // The read succeeds and replaces the colour from the line before with null, so true does not
    // guarantee a colour behind getData().
    ASSERT_TRUE(a.GetData("No Color", color));
    EXPECT_EQ(color.getData(), nullptr);
    QFont read;
    ASSERT_TRUE(a.GetData("Font", &read));
    EXPECT_EQ(read.family(), "DejaVu Sans");
    EXPECT_EQ(read.pointSizeF(), 14.0);
    EXPECT_TRUE(read.bold());
    AttributedString storage;
    ASSERT_TRUE(a.GetData("Storage", storage));
    // The comparison covers the attributes as well as the text, so a lost red foreground would
    // fail here.
    EXPECT_EQ(storage, AttributedString(QStringLiteral("Track 1"), red));
}

TEST(CDDArchive, ClassAndDocumentTypeNames)
{
    CDDArchive a(true, ptOrdinary);
    EXPECT_TRUE(a.SetClassID(26));
    EXPECT_EQ(stored(a, "Class ID"), "Group");
    int classID = -1;
    EXPECT_TRUE(a.GetClassID(&classID));
    EXPECT_EQ(classID, 26);
    // Numbers on either side of the table are refused, and the "Group" stored before stays in
    // place.
    EXPECT_FALSE(a.SetClassID(27));
    EXPECT_FALSE(a.SetClassID(-1));
    EXPECT_EQ(stored(a, "Class ID"), "Group");
    // Runs through the whole table in both directions, so two classes with the same name would be
    // noticed: the second would read back as the first.
    for (int n = 0; n < classStringKeyCount; ++n) {
        a.SetClassID(n);
        ASSERT_TRUE(a.GetClassID(&classID));
        EXPECT_EQ(classID, n);
    }
    EXPECT_EQ(QString::fromLatin1(classStringKeys[20]), "Filled Square Field");
    classID = 5;
    // An unknown name answers false and keeps the caller's number.
    EXPECT_FALSE(withText("Class ID", QStringLiteral("Gadget")).GetClassID(&classID));
    EXPECT_EQ(classID, 5);

    documentType type = dtLabel;
    EXPECT_TRUE(withText("Document Type", QStringLiteral("VeravFullLong")).GetDocumentType(&type));
    EXPECT_EQ(type, 39);
    EXPECT_TRUE(a.SetDocumentType(documentType(29)));
    EXPECT_EQ(stored(a, "Document Type"), "DiscT@2");
    EXPECT_TRUE(a.GetDocumentType(&type));
    EXPECT_EQ(type, 29);
    type = dtEnvelope;
    EXPECT_FALSE(withText("Document Type", QStringLiteral("Vinyl")).GetDocumentType(&type));
    EXPECT_EQ(type, dtEnvelope);
    // Document types end at 44, so 45 is the first number that cannot be stored.
    EXPECT_FALSE(a.SetDocumentType(documentType(45)));
    // The lookup by name answers 45 for an unknown text. Callers have to compare with that instead
    // of expecting a negative number.
    EXPECT_EQ(documentTypeBydocumentSerializationKey(QStringLiteral("Vinyl")), 45);
    EXPECT_EQ(documentTypeBydocumentSerializationKey(QStringLiteral("MireltorBlu-RayCover")), 14);
    EXPECT_EQ(documentSerializationKeyBydocumentType(documentType(44)), "Reserved2");
    EXPECT_TRUE(documentSerializationKeyBydocumentType(documentType(45)).isNull());
    // Each type from 0 to 44 must have a name of its own, because a shared or missing name would
    // not lead back to the same number.
    for (int k = 0; k <= 44; ++k)
        EXPECT_EQ(documentTypeBydocumentSerializationKey(documentSerializationKeyBydocumentType(documentType(k))), k);
}

TEST(CDDArchive, NestedArchivesAndArrays)
{
    CDDArchive top(true, ptOrdinary);
    CDDArchive frame(true, ptOrdinary);
    frame.SetRectData("Bounds", 1, 2, 3, 4);
    top.SetData("Frame", frame);

    // From here until EndArrayData() archives passed to SetData() are collected in the open array
    // and not stored under a key.
    top.BeginArrayData();
    for (int n = 0; n < 3; ++n) {
        CDDArchive member(true, ptOrdinary);
        member.SetData("Index", n);
        top.SetData("ignored key", member); // appended, the key is not used
    }
    // Closes the array and stores it under this key; until then the members are not in the
    // dictionary.
    top.EndArrayData("Components");
    EXPECT_TRUE(top.GetValue("ignored key").isNone());
    EXPECT_EQ(top.GetValue("Components").toArray()->size(), 3u);

    // Read back through the XML property list.
    CDDArchive reader(false, ptOrdinary);
    // Dettach() gives up the dictionary, which is written as XML and parsed again, so the checks
    // below work on a new tree and not on the objects stored above.
    reader.Attach(archiveFromPropertyList(xmlPropertyListFromArchive(*top.Dettach())));
    CDDArchive nested(false, ptOrdinary);
    ASSERT_TRUE(reader.GetData("Frame", nested));
    double x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(nested.GetRectData("Bounds", &x, &y, &w, &h));
    EXPECT_EQ(h, 4);
    nested.Dettach();

    // Deliberately of another package type than the reader: the elements below take theirs from
    // the list.
    CDDArchive list(false, ptPackage);
    // When the stored value is an array, the receiving archive becomes a list that is read by
    // index.
    ASSERT_TRUE(reader.GetData("Components", list));
    ASSERT_EQ(list.GetArrayCount(), 3);
    for (int n = 0; n < list.GetArrayCount(); ++n) {
        CDDArchive element = list.objectAtIndexInArray(n);
        EXPECT_EQ(element.GetPackageType(), ptPackage);
        EXPECT_FALSE(element.IsStoring());
        int index = -1;
        EXPECT_TRUE(element.GetData("Index", &index));
        EXPECT_EQ(index, n);
        element.Dettach();
    }
    TestSupport::LogCapture log;
    // Index 3 is one past the end of three elements. The call still returns an archive, but one
    // without a dictionary, and logs the range.
    CDDArchive outside = list.objectAtIndexInArray(3);
    EXPECT_EQ(outside.GetDictionary(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Archive array has no element 3 of 3")));
    // Once the array is taken out the list counts 0 elements, so even index 0 is out of range.
    EXPECT_NE(list.DettachArray(), nullptr);
    EXPECT_EQ(list.GetArrayCount(), 0);
    EXPECT_EQ(list.objectAtIndexInArray(0).GetDictionary(), nullptr);

    // Nothing to store: a loading archive without a dictionary, or the
    // archive itself (which would make the tree a cycle).
    CDDArchive empty(false, ptOrdinary);
    EXPECT_FALSE(reader.SetData("x", empty));
    EXPECT_FALSE(reader.SetData("x", reader));
    EXPECT_TRUE(reader.GetValue("x").isNone());
    // No BeginArrayData() came before this on `reader`, so there is nothing to store and only the
    // log tells.
    reader.EndArrayData("y");
    EXPECT_TRUE(log.contains(QStringLiteral("No array open to store under \"y\"")));
}

TEST(CDDArchive, PictureFileRecordsMergeUpward)
{
    CDDArchive document(true, ptPackage);
    // Only a storing package archive has a record list, and it has one from the start; the other
    // two kinds answer null.
    ASSERT_NE(document.GetPictureFileList(), nullptr);
    EXPECT_EQ(CDDArchive(true, ptOrdinary).GetPictureFileList(), nullptr);
    EXPECT_EQ(CDDArchive(false, ptPackage).GetPictureFileList(), nullptr);

    CDDArchive element(true, ptPackage);
    CDDArchive picture(true, ptPackage);
    EXPECT_TRUE(picture.AddPictureFileRecord("TIFF bytes", QStringLiteral("si1-1.tif")));
    element.BeginArrayData();
    // Storing into an open array also passes the nested archive's picture records on to the one
    // around it.
    element.SetData("", picture);
    element.EndArrayData("Components");
    element.AddPictureFileRecord("PDF bytes", QStringLiteral("si1-2.pdf"));
    // Hands the element's two records to the document, which is how the list of the outermost
    // archive comes to cover the whole tree.
    document.SetData("Element", element);

    const ArchiveArrayRef records = document.GetPictureFileList();
    // The order follows the calls: si1-1.tif reached the element with the nested picture, before
    // si1-2.pdf was added to it directly.
    ASSERT_EQ(records->size(), 2u);
    const ArchiveDictionaryRef first = (*records)[0].toDictionary();
    EXPECT_EQ(first->at("data").toData(), "TIFF bytes");
    EXPECT_EQ(first->at("dataRef").toString(), "si1-1.tif");
    EXPECT_EQ((*records)[1].toDictionary()->at("dataRef").toString(), "si1-2.pdf");

    // An ordinary archive collects none, whatever its nested archives hold.
    CDDArchive clipboard(true, ptOrdinary);
    EXPECT_FALSE(clipboard.AddPictureFileRecord("x", QStringLiteral("x.tif")));
    // Storing succeeds although the element carries records; they are simply not taken over.
    EXPECT_TRUE(clipboard.SetData("Element", element));
    EXPECT_EQ(clipboard.GetPictureFileList(), nullptr);
}

TEST(CDDArchive, CopiesShareTheTree)
{
    CDDArchive a(true, ptPackage);
    a.SetArchivePath(CDDString(QStringLiteral("/docs/a.tessaline")));
    a.BeginArrayData();
    CDDArchive b(a);
    // Written through the copy and read through the original: both hold the same dictionary, so a
    // copy is no way to protect an archive from changes.
    b.SetData("Written by the copy", 1);
    EXPECT_EQ(stored(a, "Written by the copy"), "1");
    EXPECT_EQ(b.GetPictureFileList(), a.GetPictureFileList());
    EXPECT_EQ(b.GetArrayCount(), 0);
    EXPECT_EQ(b.GetArchivePath().getData(), "/docs/a.tessaline");
    CDDArchive c(false, ptOrdinary);
    // Assignment takes over the mode and the package type too, so a loading archive turns into a
    // storing one.
    c = a;
    EXPECT_TRUE(c.IsStoring());
    EXPECT_EQ(c.GetPackageType(), ptPackage);
    EXPECT_EQ(c.GetDictionary(), a.GetDictionary());
}

TEST(CDDArchive, GlobalArchivePathOverride)
{
    CDDArchive a(false, ptPackage);
    a.SetArchivePath(CDDString(QStringLiteral("/docs/own")));
    CDDArchive::SetGlobalArchivePath(CDDString(QStringLiteral("/docs/global")));
    // Setting a global path has no effect by itself; the archive's own path counts until the
    // override is switched on.
    EXPECT_EQ(a.GetArchivePath().getData(), "/docs/own");
    CDDArchive::SetOverrideGlobalArchivePath(true);
    EXPECT_EQ(a.GetArchivePath().getData(), "/docs/global");
    const CDDArchive copy(a); // takes the path as it is answered now
    // The switch is static and would otherwise change the path answered by archives in later
    // tests.
    CDDArchive::SetOverrideGlobalArchivePath(false);
    EXPECT_EQ(a.GetArchivePath().getData(), "/docs/own");
    // The copy keeps the global path as its own, since that was the answer at the time of copying.
    EXPECT_EQ(copy.GetArchivePath().getData(), "/docs/global");
}

TEST(CDDArchive, BundleVersionAsInteger)
{
    CDDArchive a(true, ptOrdinary);
    // Called with a key alone, SetData() stores the program's version.
    EXPECT_TRUE(a.SetData("Version"));
    // "0.1.0" and the like are read as the integer they start with.
    const QString version = CAEnvironment::bundleVersion();
    QString digits;
    // Collects the leading digits as the stored form does: "0.1.0" gives "0" and "12.3" would give
    // "12". With no leading digit, toInt() on the empty text gives 0.
    for (QChar c : version) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    EXPECT_EQ(stored(a, "Version"), QString::number(digits.toInt()));
}

TEST(CDDArchive, DefaultCaptionsOfTextCategories)
{
    // Besides the categories with a caption the table tries 0, a gap in the numbering (13), a
    // large number and a negative one; these answer the text "none" and not an empty string.
    const std::pair<int, const char*> captions[] = {{1, "First Name, Last Name"}, {2, "Company"}, {3, "Activity"},
        {4, "Title"}, {5, "Address"}, {6, "City, State, ZIP"}, {7, "Phone"}, {8, "Fax"}, {9, "Mobile"},
        {10, "E-mail"}, {11, "URL"}, {12, "Custom"}, {19, "Prefix"}, {20, "Department"}, {24, "Suffix"},
        {25, "Counter"}, {26, "File Data"}, {0, "none"}, {13, "none"}, {128, "none"}, {-1, "none"}};
    for (const auto& [category, caption] : captions)
        EXPECT_EQ(CDDArchive::defStringForCategory(textCategory(category)), QString::fromUtf8(caption)) << category;
}
