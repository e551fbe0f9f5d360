// The size presets: the bundle's predefined list, the user's list in the
// user-settings file (read back with plistutil), the queries, the names and
// the one-time migration of the older custom design elements.
#include "FormatsTestResources.h"
#include "formats/CCDCustomElementList.h"
#include "formats/CCDSizePresets.h"
#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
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

// A private resource folder and user settings for one test; the preset
// lists are forgotten before and after.
struct PresetsFixture {
    // The members are built before this body runs, so the lists are dropped once the private
    // settings and resources are in place, and the next query loads from those.
    PresetsFixture() { CCDSizePresets::releaseSizePresets(); }
    // This body runs before the members are destroyed, so the lists read from the private files
    // are gone before those files are.
    ~PresetsFixture() { CCDSizePresets::releaseSizePresets(); }
    CleanUserSettings clean;
    FormatsTestResources resources;
};

// A missing list and an empty one both give no names here; a test that must tell them apart checks
// the optional itself.
QStringList namesOf(const std::optional<CCDSizePresets::List>& list)
{
    QStringList names;
    if (list)
        for (const auto& preset : *list)
            names << preset->getName();
    return names;
}

// Only the name and kind are set; everything else keeps the defaults of a new record.
CCDSizePresets::Preset preset(const QString& name, int type)
{
    auto p = std::make_shared<CCDSizePresets>();
    p->setName(name);
    p->setDesignType(type);
    return p;
}

// The user-settings file as plistutil turns it into XML.
QString settingsAsPlistutilReadsThem()
{
    QProcess run;
    run.start(QStringLiteral("plistutil"), { QStringLiteral("-i"), formatsUserSettingsPath(), QStringLiteral("-f"),
                                               QStringLiteral("xml"), QStringLiteral("-o"), QStringLiteral("-") });
    // waitForFinished() also returns false when the program could not be started, so a missing
    // plistutil gives an empty string instead of a failure here.
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Reads the file itself rather than the lists in memory, so a test sees what was really saved.
QVariantMap settingsFile()
{
    QVariantMap settings;
    readPropertyListFile(formatsUserSettingsPath(), &settings);
    return settings;
}

} // namespace

// Tag names are matched in any case (ID and id, Width and WIDTH), and unknown tags are ignored. A
// missing or unknown kind falls back to the disc. The resource has six elements but gives five
// presets, since the empty one is left out.
TEST(SizePresets, ResourceValuesAreReadWithTheirUnits)
{
    PresetsFixture f;
    f.resources.writeRoot("SizePresets", R"(
  <Preset><ID>CDCover</ID><Name>Inch</Name><Width>4.75i</Width><Height>120</Height><IsHorizontal>0</IsHorizontal></Preset>
  <Preset><id>CDCover</id><name>Metric</name><WIDTH>120</WIDTH><Height>5i</Height><CornerRadius>3</CornerRadius>
    <Comment>ignored</Comment><Unknown>7</Unknown></Preset>
  <Preset><Name>No kind</Name><InnerDiameter>41</InnerDiameter><OuterDiameter>120</OuterDiameter></Preset>
  <Preset><ID>NoSuchKind</ID><Name>Unknown kind</Name><LeftIndent>1</LeftIndent><SkewLength>2</SkewLength></Preset>
  <Preset><ID>CDTrayInsert</ID><Name>Folds</Name><FoldLines>
    <FoldLine><Type>1</Type><Size>10</Size></FoldLine>
    <FoldLine><Position>-3.7</Position></FoldLine>
    <FoldLine><Size>5</Size><Position>-1</Position></FoldLine>
    <FoldLine><Position>-2</Position><Comment>x</Comment></FoldLine>
    <FoldLine/>
  </FoldLines></Preset>
  <Empty/>)");
    const CCDSizePresets::List& list = CCDSizePresets::sharedSizePresets();
    ASSERT_EQ(list.size(), 5);

    // A plain number is in millimetres and a trailing "i" means inches: 4.75 * 72 = 342 points,
    // and 120 mm is about 340.1575 points. The units follow the width alone, so "Inch" has 1 and
    // "Metric" 0. A preset that does not mention IsHorizontal is horizontal.
    const struct {
        const char* name;
        int type;
        double width, height;
        int units;
        bool horizontal;
    } rows[] = {
        { "Inch", dtMireltorCover, 342.0, 340.1575012207031, 1, false },
        { "Metric", dtMireltorCover, 340.1575012207031, 360.0, 0, true },   // the mark on "Height" leaves the units
        { "No kind", dtMireltorDisc, 0, 0, 0, true },
        { "Unknown kind", dtMireltorDisc, 0, 0, 0, true },
    };
    for (int i = 0; i < 4; ++i) {
        const auto& p = *list.at(i);
        EXPECT_EQ(p.getName(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(p.getDesignType(), rows[i].type) << rows[i].name;
        EXPECT_DOUBLE_EQ(p.getWidth(), rows[i].width) << rows[i].name;
        EXPECT_DOUBLE_EQ(p.getHeight(), rows[i].height) << rows[i].name;
        EXPECT_EQ(p.getUnits(), rows[i].units) << rows[i].name;
        EXPECT_EQ(p.isHorizontal(), rows[i].horizontal) << rows[i].name;
    }
    // The lengths pass through single precision, so the expected value is rounded to float in the
    // same way; the unrounded double would not compare equal.
    EXPECT_DOUBLE_EQ(list.at(1)->getCornerRadius(), double(float(3 * kPointsPerMillimetre)));
    EXPECT_DOUBLE_EQ(list.at(2)->getInnerDiameter(), double(float(41 * kPointsPerMillimetre)));
    EXPECT_DOUBLE_EQ(list.at(2)->getOuterDiameter(), double(float(120 * kPointsPerMillimetre)));
    EXPECT_DOUBLE_EQ(list.at(3)->getLeftIndent(), double(float(kPointsPerMillimetre)));
    EXPECT_DOUBLE_EQ(list.at(3)->getSkewLength(), double(float(2 * kPointsPerMillimetre)));
    EXPECT_FALSE(list.at(0)->isRectangular());

    // Each fold line repeats what it leaves out; negative positions are
    // whole numbers, −1 and −2 exact.
    const std::vector<_foldLine>& lines = list.at(4)->getFoldLines();
    ASSERT_EQ(lines.size(), 4u);
    // The second line gives only a position, so it keeps size 10 and type 1, and its -3.7 is cut
    // to -3, not rounded to -4. The fourth keeps size 5 from the third. The first gives no
    // position and is expected at 10, like its size. The empty fifth element adds no line.
    const struct {
        double size;
        int type;
        double position;
    } folds[] = { { 10, 1, 10 }, { 10, 1, -3 }, { 5, 1, -1 }, { 5, 1, -2 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(lines[i].size, folds[i].size, 1e-5) << i;
        EXPECT_EQ(lines[i].type, folds[i].type) << i;
        // Negative positions must match exactly; the others are lengths that may carry a small
        // rounding error.
        if (folds[i].position < 0)
            EXPECT_EQ(lines[i].position, folds[i].position) << i;
        else
            EXPECT_NEAR(lines[i].position, folds[i].position, 1e-5) << i;
    }
}

// Walks through three failures: no resource at the first load, a broken one, and one that has
// disappeared. The first leaves an empty list, the later two leave the list loaded in between.
TEST(SizePresets, AMissingOrBrokenResourceIsLoggedAndKeepsTheList)
{
    PresetsFixture f;
    {
        // Each step has its own capture; otherwise the last check for "Format XML was not found"
        // could be met by the message logged here.
        LogCapture log;
        EXPECT_TRUE(CCDSizePresets::sharedSizePresets().isEmpty());
        EXPECT_TRUE(log.contains("Format XML was not found"));
        // With no presets the query returns no list at all, not an empty one.
        EXPECT_FALSE(CCDSizePresets::predefinedSizePresetsWithDocumentType(dtMireltorDisc));
    }
    f.resources.writeRoot("SizePresets", "<P><Name>One</Name></P>");
    // The shared list was already asked for above, so the new resource has to be loaded
    // explicitly.
    CCDSizePresets::loadSizePresets();
    ASSERT_EQ(CCDSizePresets::sharedSizePresets().size(), 1);

    // The Root element is never closed, so the parser must reject the file although the preset
    // inside it is complete.
    f.resources.write("SizePresets", "<?xml version=\"1.0\"?><Root><P><Name>Two</Name></P>");
    {
        LogCapture log;
        CCDSizePresets::loadSizePresets();
        EXPECT_TRUE(log.contains("Invalid XML file"));
    }
    ASSERT_EQ(CCDSizePresets::sharedSizePresets().size(), 1);
    EXPECT_EQ(CCDSizePresets::sharedSizePresets().at(0)->getName(), "One");

    QFile::remove(f.resources.path() + "/SizePresets.xml");
    {
        LogCapture log;
        CCDSizePresets::loadSizePresets();
        EXPECT_TRUE(log.contains("Format XML was not found"));
    }
    EXPECT_EQ(CCDSizePresets::sharedSizePresets().size(), 1);
}

// Uses the shipped resource, so it clears the root override instead of taking PresetsFixture with
// its private folder. The release comes after that, and the capture before the first query,
// because that query does the loading.
TEST(SizePresets, TheShippedPresetsLoadQuietly)
{
    CleanUserSettings clean;
    BundleResources::setRootOverride({});
    CCDSizePresets::releaseSizePresets();
    LogCapture log;
    const CCDSizePresets::List& list = CCDSizePresets::sharedSizePresets();
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_GE(list.size(), 10);
    // Every kind keyword was known: hubs, mini discs, business cards and
    // inserts are all there.
    for (int type : { dtMireltorDisc, dtMireltorMiniDisc, dtMireltorBusinessCard, dtMireltorTrayInsert })
        EXPECT_TRUE(CCDSizePresets::predefinedSizePresetsWithDocumentType(type)) << type;
    for (const auto& p : list) {
        EXPECT_FALSE(p->getName().isEmpty());
        EXPECT_GT(p->getWidth(), 0) << p->getName().toStdString();
        EXPECT_GT(p->getHeight(), 0) << p->getName().toStdString();
    }
    const auto cards = CCDSizePresets::predefinedSizePresetsWithDocumentType(dtMireltorBusinessCard);
    ASSERT_TRUE(cards);
    EXPECT_GT(cards->at(0)->getInnerDiameter(), 0);
    EXPECT_GT(cards->at(0)->getCornerRadius(), 0);
    // Drops the shipped presets so that they do not stay in the shared list after this test.
    CCDSizePresets::releaseSizePresets();
}

// A query for one disc label kind returns the presets of the whole group (disc, mini disc and the
// two Verav kinds), while removal looks at the exact kind.
TEST(SizePresets, QueriesGroupTheDiscLabelKindsAndRemovalDoesNot)
{
    PresetsFixture f;
    f.resources.writeRoot("SizePresets", R"(
  <P><ID>CDMini</ID><Name>a17</Name></P>
  <P><ID>CDCover</ID><Name>b4</Name></P>
  <P><ID>VeravSuperCD</ID><Name>c34</Name></P>
  <P><ID>CDDisc</ID><Name>d3</Name></P>
  <P><ID>VeravVinylCD</ID><Name>e33</Name></P>
  <P><ID>CDBusinessCard</ID><Name>f18</Name></P>)");
    // The query names the mini disc but gets all four disc label kinds, in the order of the
    // resource; the cover and the business card are left out.
    EXPECT_EQ(namesOf(CCDSizePresets::predefinedSizePresetsWithDocumentType(dtMireltorMiniDisc)),
        QStringList({ "a17", "c34", "d3", "e33" }));
    EXPECT_EQ(namesOf(CCDSizePresets::predefinedSizePresetsWithDocumentType(dtMireltorCover)), QStringList({ "b4" }));
    EXPECT_FALSE(CCDSizePresets::predefinedSizePresetsWithDocumentType(dtMireltorDVDCover)) << "none, not empty";
    EXPECT_FALSE(CCDSizePresets::userSizePresetsWithDocumentType(dtMireltorDisc));

    // saveAsUserPreset() adds without looking for an equal name, so the three calls leave three
    // presets called "Same", two of them even of one kind.
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(preset("Same", dtMireltorDisc)));
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(preset("Same", dtMireltorMiniDisc)));
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(preset("Same", dtMireltorDisc)));
    // No stored preset is of this kind; all three are found because it belongs to the same group.
    EXPECT_EQ(CCDSizePresets::userSizePresetsWithDocumentType(dtVeravSuperCD)->size(), 3);
    // Of the three equal names only the mini disc goes, and both discs stay. Removing by group
    // would have taken them too.
    EXPECT_TRUE(CCDSizePresets::removeUserPreset("Same", dtMireltorMiniDisc));
    const CCDSizePresets::List& users = CCDSizePresets::userSizePresets();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0)->getDesignType(), dtMireltorDisc);
    EXPECT_EQ(users.at(1)->getDesignType(), dtMireltorDisc);
    // Removing the second kind-17 preset finds none and still saves.
    QFile::remove(formatsUserSettingsPath());
    EXPECT_TRUE(CCDSizePresets::removeUserPreset("Same", dtMireltorMiniDisc));
    EXPECT_EQ(CCDSizePresets::userSizePresets().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(formatsUserSettingsPath())) << "every mutation saves";
    // A null name is refused, unlike a name that merely matches nothing, for which the call above
    // returned true.
    EXPECT_FALSE(CCDSizePresets::removeUserPreset(QString(), dtMireltorDisc));
}

// A proposed name is the base plus the first number from 1 that is free for that kind. "Standard",
// an empty base and a null base all become "Custom".
TEST(SizePresets, ProposedNamesAreFreeAndNeverTheBaseAlone)
{
    PresetsFixture f;
    f.resources.writeRoot("SizePresets", R"(<P><ID>CDMini</ID><Name>Mini</Name></P><P><ID>CDCover</ID><Name>Free 1</Name></P>)");
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName("Standard", dtMireltorCover), "Custom 1");
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName("", dtMireltorCover), "Custom 1");
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName(QString(), dtMireltorCover), "Custom 1");
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(preset("Custom 1", dtMireltorCover)));
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName("", dtMireltorCover), "Custom 2");
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName("", dtMireltorSpine), "Custom 1") << "another kind";
    // "Own" is free by itself, yet the number is still added.
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName("Own", dtMireltorCover), "Own 1");
    // The predefined cover "Free 1" counts as taken, so names are checked against the predefined
    // list as well as the user's.
    EXPECT_EQ(CCDSizePresets::getUniquePresetNameWithName("Free", dtMireltorCover), "Free 2");

    // A name is refused if it is "Standard", or if a predefined or user preset of the same kind or
    // disc group has it. An empty name passes, but a null one does not.
    const struct {
        QString name;
        int type;
        bool valid;
    } names[] = {
        { "Standard", dtMireltorSpine, false },
        { "Mini", dtMireltorDisc, false },      // a disc-label kind's preset
        { "Mini", dtMireltorCover, true },
        { "Custom 1", dtMireltorCover, false }, // a user preset
        { "Custom 1", dtMireltorDisc, true },
        { "", dtMireltorCover, true },
        { QString(), dtMireltorCover, false },
    };
    for (const auto& n : names)
        EXPECT_EQ(CCDSizePresets::isValidPresetName(n.name, n.type), n.valid)
            << n.name.toStdString() << " " << n.type;
}

TEST(SizePresets, UserPresetsAreStoredBesideTheOtherSettings)
{
    PresetsFixture f;
    // Another setting is put into the file first, to show that saving presets keeps the keys it
    // does not own.
    ASSERT_TRUE(writePropertyListFile(formatsUserSettingsPath(),
        { { "FTCustomPaperFormats", QVariantList { QVariantMap { { "ID", "Mine" } } } } }));
    auto p = preset("Wrap", dtMireltorDVDCover);
    p->setWidth(273 * kPointsPerMillimetre);
    p->setHeight(183 * kPointsPerMillimetre);
    p->setCornerRadius(2);
    p->setInnerDiameter(3);
    p->setOuterDiameter(4);
    // Units, orientation, left indent and skew height are not stored. They get values other than
    // the defaults here, so that the read-back below can show they were lost.
    p->setUnits(1);
    p->setHorizontal(false);
    p->setLeftIndent(5);
    p->setSkewHeight(6);
    p->setFoldLines({ _foldLine { 14, 1, 0, -1 }, _foldLine { 0.5, 0, 1, 0 } });
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(p));

    const QString xml = settingsAsPlistutilReadsThem();
    // The helper returns an empty string when the tool is missing, so this has to come before the
    // text is examined. GTEST_SKIP also returns from the test, and the checks further down then do
    // not run.
    if (QStandardPaths::findExecutable("plistutil").isEmpty())
        GTEST_SKIP() << "plistutil missing";
    for (const char* key : { "<key>UserSizePresets</key>", "<key>Name</key>", "<string>Wrap</string>",
             "<key>Design Type</key>", "<integer>10</integer>", "<key>Corner Radius</key>", "<key>Inner Diameter</key>",
             "<key>Outer Diameter</key>", "<key>Fold Lines</key>", "<key>Size Type</key>", "<key>Position</key>",
             "<key>FTCustomPaperFormats</key>", "<string>Mine</string>" })
        EXPECT_TRUE(xml.contains(QLatin1String(key))) << key;
    EXPECT_FALSE(xml.contains("<key>Units</key>"));

    // Read back: what is not stored comes back as the record's defaults.
    CCDSizePresets::releaseSizePresets();
    const CCDSizePresets::List& users = CCDSizePresets::userSizePresets();
    ASSERT_EQ(users.size(), 1);
    const CCDSizePresets& back = *users.at(0);
    EXPECT_EQ(back.getName(), "Wrap");
    EXPECT_EQ(back.getDesignType(), dtMireltorDVDCover);
    // 273 mm is no exact float in points, so the expected value is rounded as the stored one is;
    // the small whole numbers below survive unchanged.
    EXPECT_DOUBLE_EQ(back.getWidth(), double(float(273 * kPointsPerMillimetre)));
    EXPECT_DOUBLE_EQ(back.getCornerRadius(), 2);
    EXPECT_DOUBLE_EQ(back.getInnerDiameter(), 3);
    EXPECT_DOUBLE_EQ(back.getOuterDiameter(), 4);
    EXPECT_EQ(back.getUnits(), 0);
    EXPECT_TRUE(back.isHorizontal());
    EXPECT_EQ(back.getLeftIndent(), 0);
    EXPECT_EQ(back.getSkewHeight(), 0);
    ASSERT_EQ(back.getFoldLines().size(), 2u);
    EXPECT_EQ(back.getFoldLines()[0], (_foldLine { 14, 1, 0, -1 }));
    EXPECT_EQ(back.getFoldLines()[1], (_foldLine { 0.5, 0, 1, 0 }));
    EXPECT_TRUE(settingsFile().contains("FTCustomPaperFormats"));

    // Save replaces by name and exact kind; rename keeps the values.
    auto changed = preset("Wrap", dtMireltorDVDCover);
    changed->setWidth(100);
    // The whole record is replaced, not merged: the new one carries just a name, a kind and a
    // width.
    EXPECT_TRUE(CCDSizePresets::saveUserPreset(changed.get()));
    EXPECT_DOUBLE_EQ(CCDSizePresets::userSizePresets().at(0)->getWidth(), 100);
    EXPECT_NE(CCDSizePresets::userSizePresets().at(0).get(), changed.get()) << "a copy is kept";
    // The new name comes first, then the present one. Only the name changes, so the width of 100
    // must still be there after the reload.
    EXPECT_TRUE(CCDSizePresets::renameUserPreset("Wide", "Wrap", dtMireltorDVDCover));
    // "Wide" exists only as a DVD cover, so asking for a cover matches nothing. The result reports
    // the saving, not whether a preset was found.
    EXPECT_TRUE(CCDSizePresets::renameUserPreset("X", "Wide", dtMireltorCover)) << "no match, still saved";
    // Forgetting the lists forces a read from the file, which shows that the rename was saved.
    CCDSizePresets::releaseSizePresets();
    ASSERT_EQ(CCDSizePresets::userSizePresets().size(), 1);
    EXPECT_EQ(CCDSizePresets::userSizePresets().at(0)->getName(), "Wide");
    EXPECT_DOUBLE_EQ(CCDSizePresets::userSizePresets().at(0)->getWidth(), 100);
}

// When the settings cannot be read as a dictionary, a save must fail and leave the bytes alone,
// because writing would destroy whatever the user has there.
TEST(SizePresets, AFileThatIsNoDictionaryIsNeverOverwritten)
{
    PresetsFixture f;
    const QString path = formatsUserSettingsPath();
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The block closes the file, so its text is on disk before the presets try to read it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a property list");
    }
    {
        LogCapture log;
        EXPECT_TRUE(CCDSizePresets::userSizePresets().isEmpty());
        EXPECT_FALSE(CCDSizePresets::saveAsUserPreset(preset("Kept", dtMireltorCover))) << "the failure is reported";
        EXPECT_FALSE(log.lines().isEmpty());
    }
    // The failed save is reported, but the preset remains usable for the rest of the session.
    EXPECT_EQ(CCDSizePresets::userSizePresets().size(), 1) << "kept in memory";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "not a property list");
}

namespace {

// Builds one entry in the dictionary form of the old store. Note the order of the last arguments:
// corner radius, inner diameter, hole, outer diameter.
QVariantMap element(const QString& name, bool rectangular, double w, double h, double radius, double inner,
    double hole, double outer)
{
    auto e = CCDCustomElement::elementWithName(name);
    e->setRectangular(rectangular);
    e->setWidth(w);
    e->setHeight(h);
    e->setCornerRadius(radius);
    e->setInnerDiameter(inner);
    e->setHoleDiameter(hole);
    e->setOuterDiameter(outer);
    return e->dictionary();
}

// One element for each way an old element is classified. The shared list keeps its elements in
// memory, so it has to load again after the preference is set.
void storeOldElements()
{
    setFormatsPreference("CustomDesignElementList",
        QVariantList { element("Rounded", true, 100, 60, 5, 0, 0, 0), element("Holed", true, 85, 55, 5, 22, 20, 80),
            element("Plain", true, 90, 50, 0, 15, 15, 70), element("Round", false, 0, 0, 0, 37, 37, 120) });
    CCDCustomElementList::getShared()->load();
}

} // namespace

TEST(SizePresets, OldCustomElementsBecomePresetsOnce)
{
    PresetsFixture f;
    storeOldElements();
    ASSERT_EQ(CCDCustomElementList::getShared()->count(), 4);
    ASSERT_TRUE(CCDSizePresets::loadUserPresets());
    const CCDSizePresets::List& users = CCDSizePresets::userSizePresets();
    ASSERT_EQ(users.size(), 4);
    // A round element becomes a disc, as wide and high as its outer diameter. A rectangle with
    // sharp corners becomes a cover and loses its diameters, as "Plain" does with 15 and 70. With
    // rounded corners it is a spine without a hole and a business card with one. The card's inner
    // diameter is the hole: "Holed" has 22 and 20 and gets 20.
    const struct {
        const char* name;
        int type;
        double w, h, radius, inner, outer;
    } rows[] = {
        { "Rounded", dtMireltorSpine, 100, 60, 5, 0, 0 },
        { "Holed", dtMireltorBusinessCard, 85, 55, 5, 20, 80 },
        { "Plain", dtMireltorCover, 90, 50, 0, 0, 0 },
        { "Round", dtMireltorDisc, 120, 120, 0, 37, 120 },
    };
    for (int i = 0; i < 4; ++i) {
        const CCDSizePresets& p = *users.at(i);
        EXPECT_EQ(p.getName(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(p.getDesignType(), rows[i].type) << rows[i].name;
        EXPECT_EQ(p.getWidth(), rows[i].w) << rows[i].name;
        EXPECT_EQ(p.getHeight(), rows[i].h) << rows[i].name;
        EXPECT_EQ(p.getCornerRadius(), rows[i].radius) << rows[i].name;
        EXPECT_EQ(p.getInnerDiameter(), rows[i].inner) << rows[i].name;
        EXPECT_EQ(p.getOuterDiameter(), rows[i].outer) << rows[i].name;
    }
    // The old store is gone, the file holds the presets, and the next load
    // migrates nothing more.
    EXPECT_FALSE(formatsPreference("CustomDesignElementList").isValid());
    EXPECT_EQ(CCDCustomElementList::getShared()->count(), 0);
    EXPECT_EQ(settingsFile().value("UserSizePresets").toList().size(), 4);
    // Loading again shows that the elements are gone from the store too, not just from memory.
    CCDCustomElementList::getShared()->load();
    EXPECT_EQ(CCDCustomElementList::getShared()->count(), 0);
    CCDSizePresets::releaseSizePresets();
    // Still four after reading the file again; a second migration would have made it eight.
    EXPECT_EQ(CCDSizePresets::userSizePresets().size(), 4);
}

// Even with nothing to migrate, the first load writes the key with an empty list.
TEST(SizePresets, TheFirstLoadWithoutElementsLeavesAnEmptyList)
{
    PresetsFixture f;
    // The fixture does not reset the shared element list, so this load replaces any elements left
    // by an earlier test; otherwise they would be migrated here.
    CCDCustomElementList::getShared()->load();
    EXPECT_TRUE(CCDSizePresets::userSizePresets().isEmpty());
    const QVariantMap settings = settingsFile();
    ASSERT_TRUE(settings.contains("UserSizePresets"));
    EXPECT_TRUE(settings.value("UserSizePresets").toList().isEmpty());
}

// The old elements may be removed only after the presets have been written. A failed migration
// keeps them, and a later load can try again.
TEST(SizePresets, ElementsThatCannotBeWrittenAsPresetsKeepTheirStore)
{
    PresetsFixture f;
    storeOldElements();
    // A settings path that cannot be read or written.
    const QString path = formatsUserSettingsPath();
    // A directory at the file's own path makes both reading and writing fail.
    ASSERT_TRUE(QDir().mkpath(path));
    {
        LogCapture log;
        EXPECT_FALSE(CCDSizePresets::loadUserPresets());
    }
    EXPECT_TRUE(formatsPreference("CustomDesignElementList").isValid()) << "the elements are not lost";
    EXPECT_EQ(CCDCustomElementList::getShared()->count(), 4);
    QDir(path).removeRecursively();
    // With the directory gone the same call succeeds, without the elements being stored again.
    // Four presets, not eight, show that the failed attempt left no copies behind.
    ASSERT_TRUE(CCDSizePresets::loadUserPresets());
    EXPECT_EQ(CCDSizePresets::userSizePresets().size(), 4);
    EXPECT_FALSE(formatsPreference("CustomDesignElementList").isValid());
}

// Saving elements as presets replaces by name and leaves the presets that are not in the call
// alone.
TEST(SizePresets, CustomElementsAreKeptAsPresetsByName)
{
    PresetsFixture f;
    // Clears elements left in the shared list by earlier tests; migrated along with the first
    // load, they would upset the count below.
    CCDCustomElementList::getShared()->load();
    auto card = std::make_shared<CCDCustomElement>(element("Card", true, 85, 55, 5, 22, 22, 0));
    auto disc = std::make_shared<CCDCustomElement>(element("Disc", false, 0, 0, 0, 37, 37, 120));
    ASSERT_TRUE(CCDSizePresets::saveCustomElementsAsUserPresets({ card, disc }));
    card->setWidth(90);
    // Only the changed card is passed. It takes the place of the first "Card", so the list stays
    // at two, in the same order, and the disc is kept.
    ASSERT_TRUE(CCDSizePresets::saveCustomElementsAsUserPresets({ card }));
    CCDSizePresets::releaseSizePresets();
    const CCDSizePresets::List& users = CCDSizePresets::userSizePresets();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0)->getName(), "Card");
    // Rounded corners and a hole are enough for a business card; the outer diameter is 0 here.
    EXPECT_EQ(users.at(0)->getDesignType(), dtMireltorBusinessCard);
    EXPECT_EQ(users.at(0)->getWidth(), 90);
    EXPECT_EQ(users.at(1)->getDesignType(), dtMireltorDisc);
}
