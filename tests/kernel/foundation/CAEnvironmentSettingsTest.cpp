/*
 * Checks the stored settings of the environment and the services around them: defaults and read
 * rules, calibration, units, the choice of a paper layout, bundled information, mails and web
 * pages, cursors and countries. Most of this rests on state shared by the process, so small scope
 * objects clear keys, install a made-up layout registry or catch opened addresses, and undo that
 * at the end of a test. Values set without such an object are put back by hand.
 */
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CountryTable.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QDesktopServices>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <map>

namespace {

// Removes the keys before and after a test, so that each starts from the
// registered defaults.
class ClearedKeys {
public:
    // The member is filled before the body runs, so clear() already sees the full list. A test has
    // to name the keys it touches, since others stay as they are.
    explicit ClearedKeys(QStringList keys) : mKeys(std::move(keys)) { clear(); }
    ~ClearedKeys() { clear(); }

private:
    void clear()
    {
        for (const QString& key : mKeys)
            UserDefaults::removeObject(key);
    }
    QStringList mKeys;
};

// A layout registry of a few made-up layouts.
class StandInLayouts : public PaperFormatLookup {
public:
    std::map<QString, PaperFormatSummary> builtIn;
    std::map<QString, PaperFormatSummary> custom;
    std::map<int, QStringList> recent;
    // Maps an element type to the id of a layout, which must be in builtIn.
    std::map<int, QString> byType;

    // The id serves both as map key and as the summary's own id; adding it again replaces the
    // earlier entry.
    void add(const QString& id, QList<int> labels, bool isCustom = false)
    {
        (isCustom ? custom : builtIn)[id] = PaperFormatSummary{id, isCustom, std::move(labels)};
    }

    std::optional<PaperFormatSummary> paperFormatByDesignElementType(int type) const override
    {
        const auto it = byType.find(type);
        if (it == byType.end())
            return std::nullopt;
        // at() throws when byType names an id that builtIn lacks, so a mistake in a test's set-up
        // shows at once.
        return builtIn.at(it->second);
    }
    // Looks among the built-in layouts only, as customFormatByID looks among the custom ones only.
    // Code that accepts both has to ask both.
    std::optional<PaperFormatSummary> paperFormatById(const QString& id) const override
    {
        const auto it = builtIn.find(id);
        return it == builtIn.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<PaperFormatSummary> customFormatByID(const QString& id) const override
    {
        const auto it = custom.find(id);
        return it == custom.end() ? std::nullopt : std::optional(it->second);
    }
    QStringList recentArrayWithMediaType(int mediaType) const override
    {
        const auto it = recent.find(mediaType);
        return it == recent.end() ? QStringList() : it->second;
    }
    QString mailDescriptionOfPaperFormat(const PaperFormatSummary& format) const override
    {
        // The quotes, "=" and "&" are there on purpose: they have a meaning in a mail address's
        // query and must survive being encoded.
        return QStringLiteral("{ id = \"%1\"; labels = 2 & more; }").arg(format.idString);
    }
};

// The environment is handed a bare pointer, so declare this after the registry it points to; it is
// then destroyed first and clears the pointer while the registry still exists.
class LookupScope {
public:
    explicit LookupScope(PaperFormatLookup* lookup) { CAEnvironment::setPaperFormatLookup(lookup); }
    ~LookupScope() { CAEnvironment::setPaperFormatLookup(nullptr); }
};

// Catches the addresses the environment opens.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls()
    {
        // The handler is called by the slot's name, which is why this class needs Q_OBJECT and the
        // moc include at the end. While it is set, no browser or mail program starts.
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override
    {
        // Unregisters before the object is gone, so that a later address is not sent to a dead
        // receiver.
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

constexpr int kDisc = dtMireltorDisc;
constexpr int kCover = dtMireltorCover;

} // namespace

TEST(CAEnvironmentSettings, DefaultsApplyWhileNothingIsStored)
{
    // Clearing comes first, since a value left by another test would hide the default.
    ClearedKeys keys({"FTDesignTab", "FTDesignPane", "FTDesignPaneHeight", "FTPropertiesWindowVisible",
                      "FTDesignWindowVisible", "FTImportMediaItemId", "FTMediaViewItemId", "FTMediaSubViewItemId",
                      "FTDesignViewItemId", "FTClipartViewItemId", "FTDefaultFont"});
    EXPECT_EQ(CAEnvironment::openedDesignTab(), 1);
    EXPECT_EQ(CAEnvironment::openedDesignPicturesPane(), 1);
    EXPECT_FLOAT_EQ(CAEnvironment::openedDesignHeight(), 470.0f);
    EXPECT_TRUE(CAEnvironment::propertiesWindowVisible());
    EXPECT_TRUE(CAEnvironment::designWindowVisible());
    EXPECT_EQ(CAEnvironment::catalogDesignItemId(), "clipart");
    EXPECT_EQ(CAEnvironment::mediaViewItemId(), "music");
    EXPECT_EQ(CAEnvironment::mediaSubViewItemId(), 1);
    EXPECT_EQ(CAEnvironment::designViewItemId(), "backgrounds");
    EXPECT_EQ(CAEnvironment::clipartViewItemId(), "clipart");
    EXPECT_DOUBLE_EQ(CAEnvironment::defaultFont().pointSizeF(), 10.0);
    // Reading a default stores nothing.
    EXPECT_FALSE(UserDefaults::hasStoredValue("FTDesignTab"));
}

TEST(CAEnvironmentSettings, StoredValuesAreReadBackThroughTheirRules)
{
    ClearedKeys keys({"FTDesignPane", "FTImportMediaItemId", "FTMediaViewItemId", "FTDesignPaneHeight",
                      "FTPropertiesWindowVisible", "FTMediaSubViewItemId"});
    // Pairs of the stored and the returned pane: 2 is read as 1, while 0, 1 and 3 come back
    // unchanged.
    const std::pair<int, int> panes[] = {{2, 1}, {0, 0}, {3, 3}, {1, 1}};
    for (const auto& [stored, read] : panes) {
        CAEnvironment::setOpenedDesignPicturesPane(stored);
        EXPECT_EQ(CAEnvironment::openedDesignPicturesPane(), read) << stored;
    }
    // "import" and "design" are accepted in exactly this spelling; anything else here, even
    // "Design" or an empty text, reads as "clipart".
    const std::pair<const char*, const char*> items[] = {
        {"music", "clipart"}, {"import", "import"}, {"design", "design"}, {"Design", "clipart"}, {"", "clipart"}};
    for (const auto& [stored, read] : items) {
        // Written past the setter, so that the rule under test is the one applied on reading.
        UserDefaults::setObject("FTImportMediaItemId", QString::fromLatin1(stored));
        EXPECT_EQ(CAEnvironment::catalogDesignItemId(), read) << stored;
    }
    CAEnvironment::setCatalogDesignItemId("design");
    // Comes after a valid value, so the check shows that null neither clears nor replaces what is
    // stored.
    CAEnvironment::setCatalogDesignItemId(QString());
    EXPECT_EQ(CAEnvironment::catalogDesignItemId(), "design") << "null is ignored";

    CAEnvironment::setMediaViewItemId("pictures");
    CAEnvironment::setMediaSubViewItemId(3);
    CAEnvironment::setOpenedDesignHeight(512.5f);
    CAEnvironment::setPropertiesWindowVisible(false);
    EXPECT_EQ(CAEnvironment::mediaViewItemId(), "pictures");
    EXPECT_EQ(CAEnvironment::mediaSubViewItemId(), 3);
    EXPECT_FLOAT_EQ(CAEnvironment::openedDesignHeight(), 512.5f);
    EXPECT_FALSE(CAEnvironment::propertiesWindowVisible());

    // The keys are written verbatim into the program's settings file.
    UserDefaults::synchronize();
    QSettings file(QStringLiteral("Quorvane Software"), QStringLiteral("Tessaline"));
    EXPECT_EQ(file.value("FTMediaViewItemId").toString(), "pictures");
    EXPECT_TRUE(file.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << "private test settings";
}

TEST(CAEnvironmentSettings, PanelsStartVisibleOnWideScreens)
{
    ClearedKeys keys({"FTColorPanelVisible", "FTFontPanelVisible"});
    // The limit is inclusive: a width of 1200 still shows the panels by default, 1199 no longer
    // does.
    CAEnvironment::setMainScreenWidthOverride(1200);
    EXPECT_TRUE(CAEnvironment::colorPanelVisible());
    EXPECT_TRUE(CAEnvironment::fontPanelVisible());
    CAEnvironment::setMainScreenWidthOverride(1199);
    EXPECT_FALSE(CAEnvironment::colorPanelVisible());
    EXPECT_FALSE(CAEnvironment::fontPanelVisible());
    // The width is still 1199, where the default is hidden, so a visible panel can only come from
    // the stored value.
    CAEnvironment::setColorPanelVisible(true);
    EXPECT_TRUE(CAEnvironment::colorPanelVisible()) << "a stored choice wins";
    // The width is static and would otherwise carry over into later tests.
    CAEnvironment::setMainScreenWidthOverride(0);
}

TEST(CAEnvironmentSettings, CountryAndEncodingsAreStoredOnFirstUse)
{
    ClearedKeys keys({"DefaultCountry", "FTEncodingsKey"});
    // Unlike the plain defaults above, this read also stores its answer, as the next line shows.
    EXPECT_EQ(CAEnvironment::defaultCountry(), "us");
    EXPECT_EQ(UserDefaults::stringForKey("DefaultCountry"), "us");
    CAEnvironment::setDefaultCountry("de");
    CAEnvironment::setDefaultCountry(QString());
    EXPECT_EQ(CAEnvironment::defaultCountry(), "de");

    // The numbers are kept as text. Several are above 2147483647, the largest signed 32-bit value,
    // so converting them needs a wider or an unsigned type. Their order is part of the check.
    const QStringList expected{"10", "4", "30", "12", "5", "2147484163", "2147484175", "2147483649", "8",
                               "2147483650", "2147483655", "11", "2147486210"};
    EXPECT_EQ(CAEnvironment::getEncodingList(), expected);
    EXPECT_TRUE(UserDefaults::hasStoredValue("FTEncodingsKey"));
    // A stored list is returned as it is and not filled up from the default one.
    UserDefaults::setObject("FTEncodingsKey", QStringList{"4"});
    EXPECT_EQ(CAEnvironment::getEncodingList(), QStringList{"4"});
}

TEST(CAEnvironmentSettings, RecentDocumentsKeepOnlyExistingFiles)
{
    ClearedKeys keys({"TLRecentDocuments"});
    QTemporaryDir dir;
    const QString present = dir.filePath("present.tsl");
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(present).open(QIODevice::WriteOnly);
    CAEnvironment::setRecentDocumentArray({dir.filePath("gone.tsl")});
    // When no file of the list exists, nothing is stored at all, not even an empty list.
    EXPECT_FALSE(UserDefaults::hasStoredValue("TLRecentDocuments"));
    CAEnvironment::setRecentDocumentArray({dir.filePath("gone.tsl"), present});
    EXPECT_EQ(UserDefaults::stringListForKey("TLRecentDocuments"), QStringList{present});
}

TEST(CAEnvironmentSettings, CalibrationOffsetsInPoints)
{
    ClearedKeys keys({"FTCalibrationDictionary"});
    EXPECT_EQ(CAEnvironment::calibrationVectorForPrinter("Office", false), NSMakePoint(0, 0));
    // The keys x and y are for paper, xd and yd for discs. One number is given as text and must be
    // converted like the others.
    UserDefaults::setObject("FTCalibrationDictionary",
                            QVariantMap{{"Office", QVariantMap{{"x", 1}, {"y", 1}, {"xd", 2}, {"yd", "-1.5"}}},
                                        {"Partial", QVariantMap{{"x", 3}}}});
    UserDefaults::synchronize();

    const NSPoint paper = CAEnvironment::calibrationVectorForPrinter("Office", false);
    // One stored unit becomes 2.85 points, and the vertical value changes its sign: y = 1 gives
    // -2.85.
    EXPECT_FLOAT_EQ(paper.x, 2.85f);
    EXPECT_FLOAT_EQ(paper.y, -2.85f);
    const NSPoint disc = CAEnvironment::calibrationVectorForPrinter("Office", true);
    EXPECT_FLOAT_EQ(disc.x, 5.7f);
    // The stored -1.5 turns positive: 1.5 * 2.85 = 4.275.
    EXPECT_FLOAT_EQ(disc.y, 4.275f);
    const NSPoint partial = CAEnvironment::calibrationVectorForPrinter("Partial", false);
    EXPECT_FLOAT_EQ(partial.x, 8.55f);
    // A missing entry counts as 0, and so does a printer that is not listed.
    EXPECT_FLOAT_EQ(partial.y, 0.0f);
    EXPECT_EQ(CAEnvironment::calibrationVectorForPrinter("Other", false), NSMakePoint(0, 0));
}

TEST(CAEnvironmentSettings, DefaultUnitsFollowThePaperHeight)
{
    // The paper size is shared by the process, so it is kept here and put back at the end.
    const NSSize before = CAEnvironment::sharedPrintPaperSize();
    // US Letter in points gives inches; A4, 595 by 842, gives millimetres below.
    CAEnvironment::setSharedPrintPaperSize(NSMakeSize(612, 792));
    EXPECT_EQ(CAEnvironment::defaultUnits(), muInches);
    CAEnvironment::setSharedPrintPaperSize(NSMakeSize(595, 842));
    EXPECT_EQ(CAEnvironment::defaultUnits(), muMillimeters);
    CAEnvironment::setSharedPrintPaperSize(before);
}

// The made-up layouts are chosen so that a step can succeed only when the ones before it find
// nothing. The first step takes an id without looking at its labels; the preferred, recent and
// other ids need a label of the wanted kind.
TEST(CAEnvironmentSettings, PaperLayoutChoiceTakesTheFiveStepsInOrder)
{
    StandInLayouts layouts;
    layouts.add("Given", {kCover});
    layouts.add("Preferred Disc", {kCover, kDisc});
    layouts.add("Preferred Cover", {kCover});
    layouts.add("Recent Disc", {kDisc}, true);
    layouts.add("Other Disc", {kDisc});
    layouts.add("LightScribe Full Label", {dtLightScribeFull});
    layouts.add("Fallback", {kDisc});
    // The search has to pass an unknown id and a layout without a disc label before it reaches the
    // third entry, which exists only as a custom layout.
    layouts.recent[0] = {"Missing", "Preferred Cover", "Recent Disc"};
    layouts.byType[kDisc] = "Fallback";
    LookupScope scope(&layouts);

    auto choose = [](const QString& id, const QStringList& others, const QString& preferred, int media) {
        const auto chosen = CAEnvironment::paperFormatWithDesignElementType(kDisc, id, others, preferred, media);
        return chosen ? chosen->idString : QStringLiteral("<none>");
    };
    // 1. the given id, whatever its labels
    EXPECT_EQ(choose("Given", {}, "Preferred Disc", 0), "Given");
    // 2. the preferred layout when it has a label of the kind
    EXPECT_EQ(choose("Missing", {}, "Preferred Disc", 0), "Preferred Disc");
    // 3. the recent list of the media type (custom layouts too)
    EXPECT_EQ(choose("", {"Other Disc"}, "Preferred Cover", 0), "Recent Disc");
    // The flag confirms that the layout came from the custom list and not from the built-in one.
    EXPECT_TRUE(CAEnvironment::paperFormatWithDesignElementType(kDisc, "", {}, "", 0)->custom);
    // 4. the other ids
    EXPECT_EQ(choose("", {"Given", "Other Disc"}, "", 1), "Other Disc");
    // 5. by media type, else the registry's layout for the kind
    EXPECT_EQ(choose("", {}, "", 2), "LightScribe Full Label");
    // Media type 3 has a layout of its own in mind, which is not registered here, so the choice
    // goes on to the one registered for the element type.
    EXPECT_EQ(choose("", {}, "", 3), "Fallback") << "no Labelflash layout here";
    EXPECT_EQ(choose("", {}, "", 7), "Fallback");

    // Without an entry for the type, the last step has nothing left to offer.
    layouts.byType.clear();
    EXPECT_EQ(choose("", {}, "", 5), "<none>");
    // Clears the pointer early to test a missing registry; the scope object does so again later,
    // which does no harm.
    CAEnvironment::setPaperFormatLookup(nullptr);
    EXPECT_EQ(choose("Given", {}, "", 0), "<none>") << "no registry, no layout";
}

TEST(CAEnvironmentSettings, InfoKeysComeFromTheBundledPropertyList)
{
    // The resource is a well-formed property list for the standard tool too.
    const QString info = BundleResources::pathForResource("Info", "plist");
    ASSERT_FALSE(info.isEmpty());
    // The tool is optional: where it is not installed, this check is left out and the rest still
    // runs.
    if (!QStandardPaths::findExecutable("plistutil").isEmpty()) {
        QTemporaryDir dir;
        EXPECT_EQ(QProcess::execute("plistutil", {"-i", info, "-o", dir.filePath("info.bin"), "-f", "bin"}), 0);
    }
    EXPECT_EQ(CAEnvironment::bundleVersion(), "0.1.0");

    // Must exist before the calls below, or they would open real windows.
    OpenedUrls opened;
    CAEnvironment::gotoHomePage();
    CAEnvironment::gotoUsefulResources();
    CAEnvironment::gotoVexmor();
    CAEnvironment::gotoQuillane();
    CAEnvironment::sendFeedBack();
    // Fatal, because at() below needs all five entries; they lie in the order of the calls.
    ASSERT_EQ(opened.urls.size(), 5);
    EXPECT_EQ(opened.urls.at(0), QUrl("https://tessaline.invalid/"));
    EXPECT_EQ(opened.urls.at(1), QUrl("https://tessaline.invalid/resources/"));
    EXPECT_EQ(opened.urls.at(2), QUrl("https://tessaline.invalid/vexmor/"));
    EXPECT_EQ(opened.urls.at(3), QUrl("https://tessaline.invalid/quillane/"));
    EXPECT_EQ(opened.urls.at(4).scheme(), "mailto");
    // The space and brackets may be encoded in the address, so the text is decoded before
    // comparing. The version is the one read from the property list above.
    EXPECT_EQ(QUrlQuery(opened.urls.at(4)).queryItemValue("subject", QUrl::FullyDecoded),
              "Tessaline Feedback (0.1.0)");
}

TEST(CAEnvironmentSettings, APaperLayoutReportOpensAMailWithItsDescription)
{
    StandInLayouts layouts;
    LookupScope scope(&layouts);
    OpenedUrls opened;
    // A null layout is accepted and opens nothing.
    CAEnvironment::sendPaperFormat(nullptr);
    EXPECT_TRUE(opened.urls.isEmpty());

    // This layout is not in the registry; the registry is asked just for its description.
    const PaperFormatSummary format{"Two Discs", false, {kDisc, kDisc}};
    CAEnvironment::sendPaperFormat(&format);
    ASSERT_EQ(opened.urls.size(), 1);
    const QUrl mail = opened.urls.first();
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "papers@tessaline.invalid");
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Paper Layout");
    // A bare "&" in the description would end the value after "labels = 2 ", so the full text
    // arrives only if it was encoded.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "Printer: write your printer model here...\nPaper: write original paper name here...\n"
              "Description:\n{ id = \"Two Discs\"; labels = 2 & more; }");
}

TEST(CAEnvironmentSettings, CursorsByKind)
{
    // Kept as a reference, because the checks below compare addresses: unknown kinds must give
    // this very object and not an equal copy.
    const QCursor& arrow = CAEnvironment::cursorFromType(7);
    EXPECT_EQ(arrow.shape(), Qt::ArrowCursor);
    for (const int kind : {15, 256, 265, -1})
        EXPECT_EQ(&CAEnvironment::cursorFromType(kind), &arrow) << kind;
    EXPECT_EQ(CAEnvironment::cursorFromType(6).shape(), Qt::IBeamCursor);
    // Asking twice gives the same object, so a cursor is not built anew for each call.
    EXPECT_EQ(&CAEnvironment::cursorFromType(4), &CAEnvironment::cursorFromType(4));

    // Kind, then x and y of the hot spot in a 16 by 16 image. Kinds 6 and 7 are absent because
    // they use shapes of the system.
    const std::tuple<int, int, int> hotSpots[] = {
        {0, 7, 7}, {1, 7, 7}, {2, 7, 7}, {3, 7, 7}, {4, 5, 6}, {5, 6, 6}, {8, 5, 6}, {9, 5, 6},
        {10, 0, 0}, {11, 0, 0}, {12, 11, 4}, {13, 4, 4}, {14, 6, 6}, {257, 7, 7}, {258, 7, 7},
        {259, 7, 7}, {260, 7, 7}, {261, 7, 7}, {262, 7, 7}, {263, 7, 7}, {264, 7, 7},
    };
    for (const auto& [kind, x, y] : hotSpots) {
        const QCursor& cursor = CAEnvironment::cursorFromType(kind);
        // A cursor made from an image reports this shape, so a kind that fell back to the arrow
        // would fail here.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << kind;
        EXPECT_EQ(cursor.hotSpot(), QPoint(x, y)) << kind;
        EXPECT_EQ(cursor.pixmap().size(), QSize(16, 16)) << kind;
        EXPECT_NE(&cursor, &arrow);
    }
}

TEST(CAEnvironmentSettings, TheCountriesResourceListsTheIsoCountries)
{
    // A reference to the table itself, which the loop reads without changing.
    const QList<CountryEntry>& countries = countryTable();
    ASSERT_GE(countries.size(), 240);
    bool foundUs = false;
    for (const CountryEntry& entry : countries) {
        EXPECT_EQ(entry.code.size(), 2);
        EXPECT_EQ(entry.code, entry.code.toLower());
        EXPECT_FALSE(entry.names.isEmpty()) << entry.code.toStdString();
        // One code can have several names, and both common ones must lead to "us". The flag is
        // needed because the checks inside would simply not run if the entry were absent.
        if (entry.code == "us") {
            foundUs = true;
            EXPECT_TRUE(entry.names.contains("United States"));
            EXPECT_TRUE(entry.names.contains("United States of America"));
        }
    }
    EXPECT_TRUE(foundUs);
}

#include "CAEnvironmentSettingsTest.moc"
