/*
 * The tests run the one shared smart-field editor as a sheet over a window, send it real Qt mouse
 * and key events, and check the field and what the delegate was told. CanvasDriver is that
 * delegate: it records each return code, 0 for accepted and 1 for cancelled, and finishes new
 * fields as the canvas would. Since the editor is shared, its state outlives a test, and each
 * sheet opened here is ended by a button, a key or a double click before its field goes out of
 * scope.
 */
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/text/ui/CSmartFieldEditor.h"
#include "kernel/text/ui/CSmartFieldEditorDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// The sheet and its tables are widgets, which need a QApplication; a plain QGuiApplication is not
// enough. The object is returned through its base type.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// Where the canvas makes a new field that is centred when the sheet ends.
constexpr double kUnplaced = 1000000.0;

// The canvas at the end of the sheet: an accepted new field gets the
// format, its value and a place centred on the page and is inserted; a
// cancelled one is dropped; an existing field takes the format.
class CanvasDriver : public CSmartFieldEditorDelegate {
public:
    // A context is passed only for a new field, and the driver is then responsible for it: it
    // deletes the field on cancel or puts it on the page on acceptance. For an existing field the
    // context is null and the field is reached through the editor, so it is never deleted here.
    void smartFieldEditorSheetDidEnd(CSmartFieldEditor* editor, int code, CFTSmartField* context) override
    {
        codes.push_back(code);
        // After a cancel the recorded pointer refers to a deleted field, so tests may compare it
        // but must not follow it.
        contexts.push_back(context);
        if (code != CSmartFieldEditor::Accepted) {
            delete context;
            return;
        }
        CFTSmartField* field = context ? context : editor->operObject();
        const QString format = editor->dataFormat();
        // The format goes in before the value, and the value before the field is measured. A page
        // field with "#P of #C" and the values 1 and 1 shows "1 of 1", and centring needs the size
        // of that text.
        field->SetDataFormat(CDDString(format));
        if (!context)
            return;
        // The value starts as the current date and time; for a page field it is overwritten with
        // page 1 of 1.
        CDDVariant value(QDateTime::currentDateTime());
        const bool dated = field->GetTextCategory() == tcDateTime;
        if (!dated)
            value.SetIntValues(1, 1);
        // Only accepted new fields reach this point, so editing an existing field leaves the
        // recent format as it was. Dates and page numbers have separate keys.
        UserDefaults::setObject(QLatin1String(dated ? CSmartFieldEditor::recentDateTimeFormatKey
                                                    : CSmartFieldEditor::recentPageNumberFormatKey),
            format);
        field->SetValue(value);
        // A field is centred only if both coordinates still hold the marker; one that already has
        // a place keeps it. ExpandByText must come first, because the origin is half of what the
        // page leaves over: a field 20 wide on a page 100 wide starts at 40.
        if (field->GetOriginX() == kUnplaced && field->GetOriginY() == kUnplaced) {
            field->ExpandByText();
            field->SetOrigin((element.getDocumentSizeX() - field->GetSizeX()) / 2,
                (element.getDocumentSizeY() - field->GetSizeY()) / 2);
        }
        element.AddObject(field, 0, false, false, 0, nullptr);
    }

    const std::vector<CFTComponent*>& page() const { return element.GetComponents(0, false, false, 0); }

    CFTCDDocument element;
    std::vector<int> codes;
    std::vector<CFTSmartField*> contexts;
};

class SmartFieldEditorTest : public ::testing::Test {
protected:
    // User defaults outlive a single test, so a recent date format left by an earlier one would
    // replace the standard format expected here.
    void SetUp() override
    {
        UserDefaults::removeObject(QLatin1String(CSmartFieldEditor::recentDateTimeFormatKey));
        window.resize(600, 500);
        window.show();
    }

    // createNew decides whether the delegate gets the field back as its context. The result tells
    // whether the sheet was started; it is false for a null field.
    bool open(CFTSmartField* field, bool createNew)
    {
        return editor().startSmartFieldEditor(
            field, &window, &canvas, { { QStringLiteral("CreateNewField"), createNew } });
    }

    static CSmartFieldEditor& editor() { return CSmartFieldEditor::sharedSmartFieldEditor(); }

    // A click on the middle of a row of a table, as the user makes it.
    static void clickRow(QTableWidget* table, int row, bool twice = false)
    {
        // visualRect answers in the coordinates of the viewport, so the events must be sent to the
        // viewport and not to the table itself.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // The double click follows a complete single click, so the row is already selected when it
        // arrives.
        if (twice) {
            QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        }
    }

    QWidget window;
    CanvasDriver canvas;
};

} // namespace

// The sheet picks its tab from the field's category and shows the format the field already has.
// Cancelling reports 1 with a null context and leaves "#c" in the field.
TEST_F(SmartFieldEditorTest, APageFieldOpensThePageTabWithItsFormat)
{
    CFTSmartField field(10, 10, nullptr, tcPageCount);
    ASSERT_TRUE(open(&field, false));
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().windowModality(), Qt::WindowModal);
    EXPECT_EQ(editor().tabView()->currentIndex(), CSmartFieldEditor::PageTab);
    EXPECT_EQ(editor().formatField(CSmartFieldEditor::PageTab)->text(), QStringLiteral("#c"));
    EXPECT_EQ(editor().dataFormat(), QStringLiteral("#c"));
    QTest::mouseClick(editor().cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(canvas.codes, std::vector<int> { 1 });
    EXPECT_EQ(canvas.contexts, std::vector<CFTSmartField*> { nullptr });
    EXPECT_EQ(field.GetDataFormat().getData(), QStringLiteral("#c"));
}

TEST_F(SmartFieldEditorTest, AnEmptyDateFieldTakesTheRecentFormatOrTheStandardOne)
{
    struct Case {
        const char* recent;
        const char* expected;
    };
    // The case without a recent format must come first, since the second one stores a format that
    // stays in the defaults.
    const Case cases[] = { { nullptr, "#d" }, { "%d.%m.%Y", "%d.%m.%Y" } };
    for (const Case& c : cases) {
        if (c.recent)
            UserDefaults::setObject(QLatin1String(CSmartFieldEditor::recentDateTimeFormatKey), QString::fromLatin1(c.recent));
        CFTSmartField field(10, 10, nullptr, tcDateTime);
        ASSERT_TRUE(field.GetDataFormat().isEmpty());
        ASSERT_TRUE(open(&field, false));
        EXPECT_EQ(editor().tabView()->currentIndex(), CSmartFieldEditor::DateTab);
        EXPECT_EQ(editor().formatField(CSmartFieldEditor::DateTab)->text(), QString::fromLatin1(c.expected));
        // The field has the format as soon as the sheet is open, before anything is accepted.
        EXPECT_EQ(field.GetDataFormat().getData(), QString::fromLatin1(c.expected));
        QTest::keyClick(&editor(), Qt::Key_Escape);
        EXPECT_EQ(canvas.codes.back(), 1);
    }
}

TEST_F(SmartFieldEditorTest, ThePageTableListsSixFormatsWithTheirPreviews)
{
    CFTSmartField field(10, 10, nullptr, tcPageNumber);
    ASSERT_TRUE(open(&field, false));
    QTableWidget* table = editor().formatsTable(CSmartFieldEditor::PageTab);
    ASSERT_EQ(table->rowCount(), 6);
    const QStringList descriptions { "Full Page Number", "Short Page Number", "Page Number", "Page Count",
        "Small Alphabet Page", "Alphabet Page" };
    // The previews use a sample page 1 of 3, so "#P/#C" reads "1/3" and the letter formats read
    // "a" and "A".
    const QStringList previews { "1 of 3", "1/3", "1", "3", "a", "A" };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(table->item(row, 0)->text(), descriptions.at(row));
        EXPECT_EQ(table->item(row, 1)->text(), previews.at(row));
    }
    // A clicked row puts its format in the tab's field; OK accepts it.
    clickRow(table, 1);
    EXPECT_EQ(editor().formatField(CSmartFieldEditor::PageTab)->text(), QStringLiteral("#P/#C"));
    QTest::mouseClick(editor().okButton(), Qt::LeftButton);
    EXPECT_EQ(canvas.codes, std::vector<int> { 0 });
    EXPECT_EQ(field.GetDataFormat().getData(), QStringLiteral("#P/#C"));
}

TEST_F(SmartFieldEditorTest, TheDateTableShowsTheLocalesFormats)
{
    // The name is copied into a string because the next setlocale call may overwrite the buffer it
    // points to.
    const std::string previous = setlocale(LC_TIME, nullptr);
    // The "C" locale makes the rows the same on every machine; the old locale is put back at the
    // end.
    setlocale(LC_TIME, "C");
    // The lists are built with the sheet: ask a fresh one's rows.
    CFTSmartField field(10, 10, nullptr, tcDateTime);
    ASSERT_TRUE(open(&field, false));
    const QVector<CSmartFieldEditor::Format>& formats = editor().dateTimeFormats();
    QStringList descriptions;
    for (const auto& f : formats)
        descriptions << f.description;
    EXPECT_EQ(descriptions,
        QStringList({ "Short Data Format", "Date/Time Format", "Time Format", "Full Date Format", "Full Time Format" }));
    EXPECT_EQ(formats.back().fieldFormat, QStringLiteral("%X"));
    EXPECT_EQ(editor().previewFor(CSmartFieldEditor::DateTab, QStringLiteral("%Y")),
        QString::number(QDate::currentDate().year()));
    // The chosen row's format, double-clicked, ends the sheet accepted.
    clickRow(editor().formatsTable(CSmartFieldEditor::DateTab), 3, true);
    // Row 3 is "Full Date Format", whose format is "%x". The double click alone accepts it,
    // without the OK button.
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(canvas.codes, std::vector<int> { 0 });
    EXPECT_EQ(field.GetDataFormat().getData(), QStringLiteral("%x"));
    setlocale(LC_TIME, previous.c_str());
}

TEST_F(SmartFieldEditorTest, TheCanvasInsertsAnAcceptedNewFieldCentredAndDropsACancelledOne)
{
    auto* accepted = new CFTSmartField(kUnplaced, kUnplaced, nullptr, tcPageNumber);
    ASSERT_TRUE(open(accepted, true));
    clickRow(editor().formatsTable(CSmartFieldEditor::PageTab), 0);
    QTest::mouseClick(editor().okButton(), Qt::LeftButton);
    ASSERT_EQ(canvas.page().size(), 1u);
    EXPECT_EQ(canvas.page().front(), accepted);
    EXPECT_EQ(canvas.contexts.back(), accepted);
    // The inserted field shows the driver's values, 1 of 1, and not the sample 1 of 3 from the
    // table's preview.
    EXPECT_EQ(accepted->GetText()->getString(), QStringLiteral("1 of 1"));
    EXPECT_NEAR(accepted->GetOriginX() + accepted->GetSizeX() / 2, canvas.element.getDocumentSizeX() / 2, 1e-6);
    EXPECT_EQ(UserDefaults::stringForKey(QLatin1String(CSmartFieldEditor::recentPageNumberFormatKey)),
        QStringLiteral("#P of #C"));

    // Cancelled: the canvas deletes the new field (the leak checker
    // watches this run).
    auto* cancelled = new CFTSmartField(kUnplaced, kUnplaced, nullptr, tcDateTime);
    ASSERT_TRUE(open(cancelled, true));
    QTest::mouseClick(editor().cancelButton(), Qt::LeftButton);
    EXPECT_EQ(canvas.codes, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(canvas.page().size(), 1u);
    // Without a field there is nothing to edit, so the sheet refuses to start even when asked for
    // a new one.
    EXPECT_FALSE(open(nullptr, true));
}
