/*
 * Checks how paper layouts and their labels are turned into dictionaries, saved in the user
 * settings file and read back. The custom layouts are shared state in CCDPaperFormats, so tests
 * that use them first take clean settings and then call loadCustomFormats, which replaces whatever
 * an earlier test left in memory. Most start from sampleLayout and compare what is in memory with
 * what is on disk. Loading prefers the settings file and turns to the preferences when the file
 * lacks the key.
 */
#include "FormatsTestResources.h"
#include "formats/CCDPaperFormats.h"
#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/PropertyList.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using TestSupport::LogCapture;

namespace {

// Makes a layout on custom paper with a disc label at index 0 and a rectangular insert at index 1;
// the tests rely on that order. Each call gives new objects, so a test may change its copy freely.
std::shared_ptr<CCDPaperFormat> sampleLayout()
{
    auto format = std::make_shared<CCDPaperFormat>();
    format->setManufacturer("Me");
    format->setId("My Sheet");
    format->setCustomPaperSize(NSMakeSize(300, 400));
    format->addPrinter("Printer X");
    auto disc = std::make_shared<CCDLabelFormat>();
    disc->setLabelType(3);
    disc->setX(72);
    disc->setY(36);
    // Width and height must agree for a disc, since its stored form has one "Diameter" for both.
    disc->setWidth(340);
    disc->setHeight(340);
    disc->setHoleDiameter(116);
    format->addLabel(disc);
    auto insert = std::make_shared<CCDLabelFormat>();
    insert->setLabelType(5);
    insert->setWidth(428);
    insert->setHeight(334);
    insert->setCornerRadius(2);
    insert->setEllipse(true);
    insert->setDescription("insert");
    insert->setFoldLines({{6.5, 1, 0, -2.0}, {0.5, 1, 1, 0.25}});
    format->addLabel(insert);
    return format;
}

// Reads the file anew on each call, so checks see what was saved and not the layouts in memory.
// The read's result is ignored, and a missing key shows up as an empty value.
QVariantMap readSettings()
{
    QVariantMap settings;
    readPropertyListFile(formatsUserSettingsPath(), &settings);
    return settings;
}

} // namespace

TEST(CustomPaperFormats, StoredFormOfLayoutsAndLabels)
{
    const auto format = sampleLayout();
    const QVariantMap d = CCDPaperFormat::dictionaryFromPaperFormat(format.get());
    EXPECT_EQ(d.value("PageSize").toString(), "Custom");
    EXPECT_EQ(d.value("CustomPageSize").toMap().value("Width").toDouble(), 300.0);
    EXPECT_FALSE(d.contains("DirectToDisc"));
    EXPECT_EQ(d.value("Models").toStringList(), QStringList({"Printer X"}));
    const QVariantList labels = d.value("Labels").toList();
    ASSERT_EQ(labels.size(), 2);
    const QVariantMap disc = labels[0].toMap();
    EXPECT_EQ(disc.value("LabelType").toString(), "CDDisc");
    // A disc is written with "Diameter" in place of "Width", and fold lines are left out when the
    // label has none. The insert below is the opposite case.
    EXPECT_EQ(disc.value("Diameter").toDouble(), 340.0);
    EXPECT_FALSE(disc.contains("Width"));
    EXPECT_FALSE(disc.contains("FoldLines"));
    const QVariantMap insert = labels[1].toMap();
    EXPECT_FALSE(insert.contains("Diameter"));
    EXPECT_EQ(insert.value("CornerRadius").toDouble(), 2.0);
    EXPECT_EQ(insert.value("FoldLines").toList().size(), 2);
    EXPECT_EQ(insert.value("FoldLines").toList()[1].toMap().value("Size Type").toInt(), 1);

    // With a paper size other than custom, the custom measurements are no longer written.
    format->setPaperSize(3);
    format->setDirectToDisc(true);
    const QVariantMap a4 = CCDPaperFormat::dictionaryFromPaperFormat(format.get());
    EXPECT_FALSE(a4.contains("CustomPageSize"));
    EXPECT_EQ(a4.value("DirectToDisc").toBool(), true);

    // The mail form holds millimetres.
    const QVariantMap mail = CCDPaperFormat::dictionaryForMailFromPaperFormat(sampleLayout().get());
    // Points become millimetres by 25.4 / 72, so the disc's X of 72 gives 25.4 and its Y of 36
    // gives 12.7.
    const QVariantMap mailDisc = mail.value("Labels").toList()[0].toMap();
    EXPECT_NEAR(mailDisc.value("X").toDouble(), 25.4, 1e-9);
    EXPECT_NEAR(mailDisc.value("Y").toDouble(), 12.7, 1e-9);
    EXPECT_NEAR(mail.value("CustomPageSize").toMap().value("Height").toDouble(), 400 * 25.4 / 72, 1e-9);
    // A fold line's size is left unconverted: 6.5 goes in and 6.5 comes out.
    EXPECT_EQ(mail.value("Labels").toList()[1].toMap().value("FoldLines").toList()[0].toMap().value("Size").toDouble(), 6.5);
}

// A known type name decides the kind by itself; an unknown one leaves it to the label's
// measurements.
TEST(CustomPaperFormats, StoredLabelsComeBackWithTheirKind)
{
    const struct {
        const char* labelType;
        double corner;
        double hole;
        double diameter;
        int kind;
        const char* name;
        double holeAfter;
    } cases[] = {
        {"Custom Name", 5, 22, 0, 18, "CDBusinessCard", 22},
        {"Custom Name", 5, 0, 0, 8, "CDSpine", 0},
        {"Custom Name", 0, 22, 117, 3, "CDDisc", 22},
        {"Custom Name", 0, 22, 0, 4, "CDCover", 0},
        {"DVDCover", 5, 22, 0, 10, "DVDCover", 22},
    };
    for (const auto& c : cases) {
        // Every row has a width of 85, so the disc's width of 117 can come only from its diameter.
        QVariantMap d{{"LabelType", c.labelType}, {"CornerRadius", c.corner}, {"HoleDiameter", c.hole},
                      {"Diameter", c.diameter}, {"Width", 85.0}, {"Height", 55.0}, {"X", 1.5}};
        const auto label = CCDLabelFormat::labelFromDictionary(d);
        EXPECT_EQ(label->labelType(), c.kind) << c.kind;
        EXPECT_EQ(label->name(), c.name) << c.kind;
        EXPECT_EQ(label->holeDiameter(), float(c.holeAfter)) << c.kind;
        EXPECT_EQ(label->x(), 1.5f);
        if (c.kind == 3) {
            EXPECT_EQ(label->width(), 117.0f);
            EXPECT_EQ(label->cornerRadius(), 0.0f);
        } else {
            EXPECT_EQ(label->width(), 85.0f);
        }
    }
    // An empty dictionary ends in the same fallback kind 4 as a label with no radius and no
    // diameter.
    const auto empty = CCDLabelFormat::labelFromDictionary({});
    EXPECT_EQ(empty->labelType(), 4);
    EXPECT_FALSE(empty->isEllipse());
}

TEST(CustomPaperFormats, SaveKeepsOtherKeysAndReloads)
{
    CleanUserSettings clean;
    FormatsTestResources resources;
    const QString path = formatsUserSettingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Another feature's key is put in the file first, to show that saving and removing layouts
    // leave it alone.
    ASSERT_TRUE(writePropertyListFile(path, {{"UserSizePresets", QVariantList{QVariantMap{{"Name", "Preset"}}}}}));

    CCDPaperFormats::loadCustomFormats();
    EXPECT_TRUE(CCDPaperFormats::sharedCustomFormats().isEmpty());
    auto custom = sampleLayout();
    // Type 41 and the name "Coaster" do not survive the round trip. With radius 5 and hole 10 the
    // label is read back by its measurements as kind 18, "CDBusinessCard", as in the first row of
    // the table above.
    custom->labelAtIndex(1)->setLabelType(41);
    custom->labelAtIndex(1)->setName("Coaster");
    custom->labelAtIndex(1)->setCornerRadius(5);
    custom->labelAtIndex(1)->setHoleDiameter(10);
    ASSERT_TRUE(CCDPaperFormats::addCustomPaperFormat(custom));

    const QVariantMap settings = readSettings();
    EXPECT_TRUE(settings.contains("UserSizePresets"));
    ASSERT_EQ(settings.value("FTCustomPaperFormats").toList().size(), 1);

    // The file is a property list the standard tool reads.
    const QString plistutil = QStandardPaths::findExecutable("plistutil");
    // The check is skipped on machines without the tool.
    if (!plistutil.isEmpty()) {
        QProcess tool;
        tool.start(plistutil, {"-i", path, "-f", "xml"});
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_EQ(tool.exitCode(), 0);
        const QByteArray out = tool.readAllStandardOutput();
        EXPECT_TRUE(out.contains("<key>FTCustomPaperFormats</key>"));
        EXPECT_TRUE(out.contains("<string>CDDisc</string>"));
    }

    CCDPaperFormats::loadCustomFormats();
    const auto reloaded = CCDPaperFormats::customFormatByID("My Sheet");
    ASSERT_TRUE(reloaded);
    // Loading builds new objects, so the values below come from the file and not from the layout
    // that was added.
    EXPECT_NE(reloaded.get(), custom.get());
    EXPECT_EQ(reloaded->paperSize(), 0);
    EXPECT_EQ(reloaded->customPaperSize(), NSMakeSize(300, 400));
    EXPECT_EQ(reloaded->printersArray(), QStringList({"Printer X"}));
    ASSERT_EQ(reloaded->labelCount(), 2);
    EXPECT_EQ(reloaded->labelAtIndex(0)->labelType(), 3);
    // The height comes back from the stored "Diameter".
    EXPECT_EQ(reloaded->labelAtIndex(0)->height(), 340.0f);
    EXPECT_EQ(reloaded->labelAtIndex(0)->holeDiameter(), 116.0f);
    const auto coaster = reloaded->labelAtIndex(1);
    EXPECT_EQ(coaster->labelType(), 18);
    EXPECT_EQ(coaster->name(), "CDBusinessCard");
    EXPECT_TRUE(coaster->isEllipse());
    EXPECT_EQ(coaster->description(), "insert");
    const std::vector<_foldLine> lines = coaster->getFoldLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (_foldLine{6.5, 1, 0, -2.0}));
    EXPECT_EQ(lines[1], (_foldLine{0.5, 1, 1, 0.25}));
    EXPECT_FALSE(CCDPaperFormats::customFormatByID("My"));   // custom ids match exactly

    // Removal saves at once: the key stays in the file with an empty list.
    ASSERT_TRUE(CCDPaperFormats::removeCustomPaperFormat(reloaded.get()));
    EXPECT_TRUE(CCDPaperFormats::sharedCustomFormats().isEmpty());
    EXPECT_TRUE(readSettings().value("FTCustomPaperFormats").toList().isEmpty());
    EXPECT_TRUE(readSettings().contains("UserSizePresets"));
}

TEST(CustomPaperFormats, PreferencesServeWhenTheFileLacksTheKey)
{
    CleanUserSettings clean;
    FormatsTestResources resources;
    setFormatsPreference("FTCustomPaperFormats",
                         QVariantList{CCDPaperFormat::dictionaryFromPaperFormat(sampleLayout().get())});
    CCDPaperFormats::loadCustomFormats();
    ASSERT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats()[0]->idString(), "My Sheet");

    // The registry's kind lookup includes the custom layouts already loaded.
    CCDPaperFormats registry;
    // Kind 5 is the insert of the sample layout.
    EXPECT_EQ(registry.paperFormatByDesignElementType(5)->idString(), "My Sheet");

    // Once the file holds the key, the preferences are not read.
    ASSERT_TRUE(writePropertyListFile(formatsUserSettingsPath(), {{"FTCustomPaperFormats", QVariantList()}}));
    CCDPaperFormats::loadCustomFormats();
    EXPECT_TRUE(CCDPaperFormats::sharedCustomFormats().isEmpty());
    EXPECT_FALSE(registry.paperFormatByDesignElementType(5));
}

// A failed save returns false but keeps the new layout in memory, so a later save can still write
// it.
TEST(CustomPaperFormats, FailedSavesAreReportedAndLoseNothing)
{
    CleanUserSettings clean;
    FormatsTestResources resources;
    const QString path = formatsUserSettingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    CCDPaperFormats::loadCustomFormats();

    // An existing file that is no property list is never overwritten.
    {
        // The inner scope closes the file, so its text is on disk before the save looks at it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a property list");
    }
    {
        LogCapture log;
        EXPECT_FALSE(CCDPaperFormats::addCustomPaperFormat(sampleLayout()));
        EXPECT_FALSE(log.lines().isEmpty());
        EXPECT_FALSE(CCDPaperFormats::updateCustomFormats());
    }
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);   // kept in memory
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "not a property list");
    }

    // A settings path that cannot be written is reported too.
    QFile::remove(path);
    // A folder standing at the file's own path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(path));
    {
        LogCapture log;
        EXPECT_FALSE(CCDPaperFormats::saveCustomFormats());
    }
    QDir(path).removeRecursively();
    // With the folder gone, the layout kept since the first failed save is written, and updating
    // still leaves exactly one.
    EXPECT_TRUE(CCDPaperFormats::saveCustomFormats());
    EXPECT_TRUE(CCDPaperFormats::updateCustomFormats());
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);
}

// The sample has labels 0 and 1, so 2 is the first index past the end. A bad index gives null and
// a log line naming it.
TEST(CustomPaperFormats, LabelIndexOutOfRangeIsLogged)
{
    const auto format = sampleLayout();
    LogCapture log;
    EXPECT_FALSE(format->labelAtIndex(2));
    EXPECT_FALSE(format->labelAtIndex(-1));
    EXPECT_TRUE(log.contains("Invalid label index =2"));
    EXPECT_TRUE(log.contains("Invalid label index =-1"));
}
