// The preset-name sheet, run window-modal on a real window and driven by
// typing and clicks.
#include "FormatsTestResources.h"
#include "formats/CCDSizePresets.h"
#include "formats/ui/CCDPresetDialog.h"
#include "kernel/foundation/KernelTypes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs the shared preset-name dialog on real windows and checks its texts, its end code and when
// OK is enabled. The steps of a run are queued first and executed inside the dialog's own event
// loop, because the call that shows the dialog does not return until it ends. The tests work on
// one shared dialog, so the mode and name left by one test are still there in the next; a test
// that depends on them sets them first. The application object is a QApplication because widgets
// cannot be created with a plain QGuiApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// Runs the steps once the dialog's loop runs, then answers the end code.
int runWith(CCDPresetDialog* dialog, QWidget* parent, const std::function<void()>& steps)
{
    // Queued before the dialog is shown, since runOnWindow blocks. Capturing by reference holds
    // because this function stays on the stack until the dialog's loop has ended.
    QTimer::singleShot(0, [&] {
        steps();
        // Nothing ended it: leave with Cancel so the test never hangs.
        if (dialog->isVisible())
            dialog->cancel();
    });
    // The tests expect 1 after OK and 0 after Cancel, so the forced cancel above shows up as a
    // wrong code where OK was expected.
    return dialog->runOnWindow(parent);
}

void retype(QLineEdit* field, const QString& text)
{
    // Selecting everything first lets the single Backspace empty the field. That matters for an
    // empty text, for which keyClicks sends no key at all.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

// Mode 0 means saving; 1 and 7 both give the rename texts, yet dialogType answers the very number
// that was set.
TEST(PresetDialog, TitlesFollowTheMode)
{
    CCDPresetDialog* dialog = CCDPresetDialog::sharedPresetDialog();
    EXPECT_EQ(dialog, CCDPresetDialog::sharedPresetDialog());
    EXPECT_EQ(dialog->okButton()->text(), "OK");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    const struct {
        int mode;
        const char* title;
        const char* prompt;
    } modes[] = { { 0, "Save Preset", "Save Preset As:" }, { 1, "Rename Preset", "Rename Preset To:" },
        { 7, "Rename Preset", "Rename Preset To:" } };
    for (const auto& m : modes) {
        dialog->setDialogType(m.mode, "Name", dtMireltorCover);
        EXPECT_EQ(dialog->window()->windowTitle(), m.title);
        EXPECT_EQ(dialog->labelField()->text(), m.prompt);
        EXPECT_EQ(dialog->dialogType(), m.mode);
        EXPECT_EQ(dialog->nameString(), "Name");
    }
    // The 7 expected below is left over from the last round of the loop, so the order of the modes
    // matters here.
    dialog->setDialogType(0, QString(), dtMireltorDisc);
    EXPECT_EQ(dialog->dialogType(), 7) << "a null name changes nothing";
    EXPECT_EQ(dialog->nameString(), "Name");
}

// Three sources of taken names are covered: "Standard", the preset in the resource file and a
// preset saved by the user.
TEST(PresetDialog, OkIsEnabledExactlyWhileTheNameIsValid)
{
    CleanUserSettings clean;
    FormatsTestResources resources;
    resources.writeRoot("SizePresets", "<P><ID>CDMini</ID><Name>Mini 80</Name></P>");
    // Dropped after the file is written, so that presets held from an earlier test do not stand in
    // for this one's.
    CCDSizePresets::releaseSizePresets();
    auto own = std::make_shared<CCDSizePresets>();
    own->setName("Mine");
    // This differs from the design type the dialog is opened with below, yet "Mine" is refused
    // there: a name is taken across design types.
    own->setDesignType(dtVeravSuperCD);
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(own));

    QMainWindow window;
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CCDPresetDialog* dialog = CCDPresetDialog::sharedPresetDialog();
    dialog->setDialogType(0, CCDSizePresets::getUniquePresetNameWithName("", dtMireltorDisc), dtMireltorDisc);
    EXPECT_EQ(dialog->nameString(), "Custom 1");

    const int code = runWith(dialog, &window, [&] {
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_TRUE(dialog->isVisible());
        QLineEdit* field = dialog->nameField();
        EXPECT_TRUE(dialog->okButton()->isEnabled());
        const struct {
            const char* typed;
            // "Mini 8" is only the beginning of the taken "Mini 80" and stays allowed, so whole
            // names are compared. The empty name leaves OK enabled too.
            bool enabled;
        } names[] = { { "Standard", false }, { "Mini 80", false }, { "Mine", false }, { "", true },
            { "Mini 8", true }, { "New Disc", true } };
        // The last name typed stays in the field, so the click on OK accepts "New Disc". A new
        // case belongs before it, or the name checked after the run changes.
        for (const auto& n : names) {
            retype(field, n.typed);
            EXPECT_EQ(field->text(), n.typed);
            EXPECT_EQ(dialog->okButton()->isEnabled(), n.enabled) << n.typed;
        }
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->nameString(), "New Disc");
    EXPECT_EQ(dialog->dialogType(), 0);

    // Renaming starts from a name that already exists, so OK stays disabled until another one is
    // typed.
    dialog->setDialogType(1, "Mine", dtVeravSuperCD);
    const int cancelled = runWith(dialog, &window, [&] {
        EXPECT_FALSE(dialog->okButton()->isEnabled()) << "the current name is taken";
        retype(dialog->nameField(), "Renamed");
        EXPECT_TRUE(dialog->okButton()->isEnabled());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(cancelled, 0);
    CCDSizePresets::releaseSizePresets();
}

TEST(PresetDialog, TheSharedSheetOutlivesTheWindowItRanOn)
{
    CCDPresetDialog* dialog = CCDPresetDialog::sharedPresetDialog();
    {
        // The inner scope destroys this window before the second run. Qt deletes child widgets
        // with their parent, so the dialog has to be without a parent again by then.
        QMainWindow first;
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        EXPECT_EQ(runWith(dialog, &first, [&] { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); }), 0);
        EXPECT_EQ(dialog->parentWidget(), nullptr);
    }
    // The first window is gone; the sheet runs on another.
    ASSERT_EQ(dialog, CCDPresetDialog::sharedPresetDialog());
    QMainWindow second;
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    dialog->setDialogType(0, "Again", dtMireltorCover);
    // OK can be clicked without typing because "Again" is not a taken name.
    EXPECT_EQ(runWith(dialog, &second, [&] { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }), 1);
    EXPECT_EQ(dialog->nameString(), "Again");
}
