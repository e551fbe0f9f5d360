// The data-format pop-up and the custom-format editor's field table,
// driven as real widgets: items, choice, the editor's end and the drag.
#include "import/DataFormatExpansion.h"
#include "import/ImportFormatState.h"
#include "import/ImportKeys.h"
#include "import/ui/CCDImportFormatPopUp.h"
#include "import/ui/CCDTextTagFieldTableModel.h"
#include "kernel/foundation/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks a pop-up controller against a real QComboBox and a shared ImportFormatState, and a table
// model through its cells and drag data. The pop-up tests choose a tab, build the menu with
// updateFormatsMenu and then emit activated by hand, because changing the index in code does not
// emit it. The outcome is read from the state, the combo and the user defaults. A lambda stands in
// for the custom-format editor and reports its end at once, so the round trip is over when the
// emit returns. The application made here is a QApplication because widgets cannot live under a
// plain QGuiApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// QComboBox::insertSeparator marks its row by storing "separator" under the accessible-description
// role, so the role's text tells a separator from a format with an empty title.
bool isSeparator(const QComboBox& popUp, int index)
{
    return popUp.itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

class ImportFormatPopUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults and the previous title outlive the fixture. A title or custom format left
        // by an earlier test would change which rows the menu has and which one gets chosen.
        UserDefaults::removeObject(ImportKeys::customImportFormats);
        UserDefaults::removeObject(ImportKeys::musicFormatTitle);
        ImportFormatState::setPreviousFormatTitle(QString());
    }
    void TearDown() override { SetUp(); }

    // The controller receives the addresses of the two members above it, so they are declared
    // first and destroyed last.
    ImportFormatState state;
    QComboBox popUp;
    CCDImportFormatPopUp controller { &state, &popUp };
};

TEST_F(ImportFormatPopUpTest, ItemsOfTheMusicTab)
{
    controller.fillDataFormatsMenu(&popUp);
    EXPECT_EQ(popUp.count(), 0); // formats never built

    UserDefaults::setObject(ImportKeys::customImportFormats,
        QVariantMap { { "music", QVariantList { ImportDataFormats::formatRecord("Mine", "#SA, #SN", "; ") } } });
    state.setTab(ImportTab::Music);
    int updates = 0;
    // Set before the menu is built, so the choice of the first format that the music tab makes
    // during the build is counted too.
    controller.setControlsUpdater([&] { ++updates; });
    controller.updateFormatsMenu();
    // 13 formats, separator, the user's one, closing separator, "Custom...".
    ASSERT_EQ(popUp.count(), 13 + 1 + 1 + 1 + 1);
    EXPECT_EQ(popUp.itemText(0), QStringLiteral("Title"));
    EXPECT_TRUE(isSeparator(popUp, 13));
    EXPECT_EQ(popUp.itemText(14), QStringLiteral("Mine"));
    EXPECT_TRUE(isSeparator(popUp, 15));
    EXPECT_EQ(popUp.itemText(16), QStringLiteral("Custom..."));
    EXPECT_EQ(controller.itemTag(16), CCDImportFormatPopUp::customItemTag);
    EXPECT_EQ(controller.itemTag(0), 0);
    EXPECT_FALSE(popUp.itemIcon(0).isNull());
    // The line icon for "\n", the other for ", ".
    EXPECT_NE(popUp.itemIcon(0).pixmap(16).toImage(), popUp.itemIcon(1).pixmap(16).toImage());
    // The music tab applies its first format at once.
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#SN"));
    // One update for the whole rebuild, although 17 rows were added.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(UserDefaults::stringForKey(ImportKeys::musicFormatTitle), QStringLiteral("Title"));

    // Emitting the signal does not move the combo's own index. The controller has to take row 14,
    // the user's "Mine", from the signal's argument.
    emit popUp.activated(14);
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#SA, #SN"));
    EXPECT_EQ(state.delimiter(), QStringLiteral("; "));
    EXPECT_EQ(ImportFormatState::previousFormatTitle(), QStringLiteral("Mine"));
    EXPECT_EQ(UserDefaults::stringForKey(ImportKeys::musicFormatTitle), QStringLiteral("Mine"));
}

TEST_F(ImportFormatPopUpTest, OtherTabsOfferOnlyCustom)
{
    state.setTab(ImportTab::Other);
    controller.updateFormatsMenu();
    ASSERT_EQ(popUp.count(), 1);
    EXPECT_EQ(controller.itemTag(0), CCDImportFormatPopUp::customItemTag);
    // Cancelling the editor there selects "Custom..." again without
    // opening the editor once more.
    int opened = 0;
    // Code 0 ends the editor as cancelled. If selecting "Custom..." again counted as a new choice,
    // this lambda would be entered again from within itself.
    controller.setCustomFormatEditor([&](const QString&, CCDImportFormatPopUp* p) {
        ++opened;
        p->customImportFormatEditorSheetDidEnd(0, QString());
    });
    emit popUp.activated(0);
    EXPECT_EQ(opened, 1);
}

TEST_F(ImportFormatPopUpTest, CustomThenCancelReturnsToTheFormatBefore)
{
    state.setTab(ImportTab::Photo);
    controller.updateFormatsMenu();
    const int albumTitle = popUp.findText(QStringLiteral("Album - Title,"));
    emit popUp.activated(albumTitle);
    QString preselected;
    // The editor is told the title that was in force before "Custom..." was chosen.
    controller.setCustomFormatEditor([&](const QString& selected, CCDImportFormatPopUp* p) {
        preselected = selected;
        // The name handed over with a cancel must have no effect; the format checked below is
        // still that of "Album - Title,".
        p->customImportFormatEditorSheetDidEnd(0, QStringLiteral("ignored"));
    });
    // Moves the combo to "Custom..." as a user's choice would. Without this the index would still
    // be at albumTitle, and the check that it came back would prove nothing.
    popUp.setCurrentIndex(popUp.count() - 1);
    emit popUp.activated(popUp.count() - 1);
    EXPECT_EQ(preselected, QStringLiteral("Album - Title,"));
    EXPECT_EQ(popUp.currentIndex(), albumTitle);
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#PA - #PN"));
    EXPECT_EQ(UserDefaults::stringForKey(ImportKeys::photoFormatTitle), QStringLiteral("Album - Title,"));
}

TEST_F(ImportFormatPopUpTest, CustomThenOkSelectsTheNewFormat)
{
    state.setTab(ImportTab::Data, ImportFormatSource::TextFile);
    controller.updateFormatsMenu();
    // The new format is stored before the end is reported. It was not in the menu when the signal
    // was emitted, so the controller has to read the formats again to find its title.
    controller.setCustomFormatEditor([&](const QString&, CCDImportFormatPopUp* p) {
        UserDefaults::setObject(ImportKeys::customImportFormats,
            QVariantMap {
                { "file", QVariantList { ImportDataFormats::formatRecord("Two columns", "#00 #01", "\n") } } });
        p->customImportFormatEditorSheetDidEnd(CCDImportFormatPopUp::editorOK, QStringLiteral("Two columns"));
    });
    emit popUp.activated(popUp.count() - 1);
    EXPECT_EQ(popUp.currentText(), QStringLiteral("Two columns"));
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#00 #01"));
    // OK without a name: the first item.
    controller.setCustomFormatEditor([&](const QString&, CCDImportFormatPopUp* p) {
        p->customImportFormatEditorSheetDidEnd(CCDImportFormatPopUp::editorOK, QString());
    });
    // The last row is asked for anew, because the added format has moved "Custom..." further down.
    emit popUp.activated(popUp.count() - 1);
    EXPECT_EQ(popUp.currentIndex(), 0);
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#00"));
    EXPECT_EQ(UserDefaults::stringForKey(ImportKeys::dataFormatTitle), QStringLiteral("First Field Column"));
}

TEST(TextTagFieldTableTest, RowsAndDrag)
{
    ImportFormatState state;
    state.setTab(ImportTab::Music, ImportFormatSource::BurningApplicationProjects);
    // The table takes its rows from the state, so the tab, the source and the attributes are
    // settled before the model is made.
    state.validateTextTagAttributes();
    CCDTextTagFieldTableModel model(&state);
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Space"));
    EXPECT_EQ(model.index(3, 1).data().toString(), QStringLiteral("Title"));
    EXPECT_EQ(model.index(5, 1).data().toString(), QStringLiteral("Total Time"));
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsDragEnabled);

    // The caller owns the returned data. The three indexes cover two rows, since row 3 comes with
    // both its columns, and the archive must still hold one number for each row: -1 for "Space"
    // and 12 for "Title".
    std::unique_ptr<QMimeData> mime(model.mimeData({ model.index(0, 1), model.index(3, 0), model.index(3, 1) }));
    EXPECT_EQ(mime->text(), QStringLiteral("Text Tag Attributes List PasteBoard Type"));
    const QByteArray archive = mime->data(QStringLiteral("NSTokenFieldPboardType"));
    ASSERT_TRUE(archive.startsWith("bplist00"));

    // The archive read by the outside property-list tool: an array of -1
    // and 12.
    const QString plistutil = QStandardPaths::findExecutable(QStringLiteral("plistutil"));
    if (plistutil.isEmpty())
        GTEST_SKIP() << "plistutil is not installed (scripts/setup installs it)";
    QTemporaryDir dir;
    QFile file(dir.filePath("drag.plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
    // Closing flushes the bytes to disk before the other process opens the file.
    file.close();
    QProcess process;
    process.start(plistutil, { "-i", file.fileName(), "-f", "xml" });
    ASSERT_TRUE(process.waitForFinished(30000));
    QString xml = QString::fromUtf8(process.readAllStandardOutput());
    // With tabs and line breaks gone, the two integer elements stand side by side. One search then
    // proves both the values and their order.
    xml.remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    EXPECT_TRUE(xml.contains(QStringLiteral("<integer>-1</integer><integer>12</integer>"))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<string>NSArray</string>"))) << qPrintable(xml);
}

TEST(TextTagFieldTableTest, PopUpAndTableOnScreen)
{
    ImportFormatState state;
    state.setTab(ImportTab::Music);
    state.validateTextTagAttributes();
    QComboBox popUp;
    CCDImportFormatPopUp controller(&state, &popUp);
    controller.updateFormatsMenu();
    // The combo is never shown, so it gets its size here; grab draws a widget at its present size.
    popUp.resize(popUp.sizeHint());
    const QImage popUpImage = popUp.grab().toImage();
    QTableView table;
    CCDTextTagFieldTableModel model(&state);
    table.setModel(&model);
    table.resize(240, 360);
    const QImage tableImage = table.grab().toImage();
    // Both show text: more than one colour in their inner parts.
    auto colours = [](const QImage& image) {
        QSet<QRgb> set;
        // Two pixels are left out at each edge so that a frame does not add to the colours.
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                set.insert(image.pixel(x, y));
        return set.size();
    };
    EXPECT_GT(colours(popUpImage), 4);
    EXPECT_GT(colours(tableImage), 4);
    if (!qEnvironmentVariableIsEmpty("TL_IMPORT_UI_SHOTS")) {
        popUpImage.save(qEnvironmentVariable("TL_IMPORT_UI_SHOTS") + "/popup.png");
        tableImage.save(qEnvironmentVariable("TL_IMPORT_UI_SHOTS") + "/table.png");
    }
}

} // namespace
