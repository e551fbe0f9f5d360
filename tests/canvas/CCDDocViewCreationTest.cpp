// Creation commands: standard text frames, backgrounds, the temporary copy
// of a picture's file, smart fields through their sheet, the picture file
// chosen to insert.
#include "ContentTestSupport.h"

#include "../kernel/view/ViewTestObjects.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/TextStorage.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/ui/CSmartFieldEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>

TEST_F(ContentTest, StandardTextsStandOnTheQuarterInsetRectangleAndOneUndoRemovesThem)
{
    bind();
    command("createTextExt:");
    ASSERT_EQ(front().size(), size_t(1));
    auto* text = dynamic_cast<CFTTextExt*>(view().getSelection().front());
    ASSERT_TRUE(text);
    // The frame checked is that of the first text block inside the object, not that of the object
    // itself.
    const CFTComponent* frame = text->textBlocks().front();
    // On the 120 point element a quarter is 30, which leaves 120 - 2 * 30 = 60 for the width and
    // height. The left edge stands at 31, one point right of the plain quarter.
    EXPECT_EQ(QRectF(frame->GetOriginX(), frame->GetOriginY(), frame->GetSizeX(), frame->GetSizeY()),
        QRectF(31, 30, 60, 60));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CREATE_OBJECT"));
    undo().undo();
    EXPECT_TRUE(front().empty());

    // A merge text stands for the sender's field and keeps one line's height.
    TextServicesDouble services;
    Sender sender;
    // The tag names the merge field; the double keeps the index it was asked for, so the check
    // below sees the 2 arrive at the text services.
    sender.with("tag", 2);
    command("createMergeText:", &sender);
    ASSERT_EQ(front().size(), size_t(1));
    EXPECT_EQ(services.lastMergeIndex, 2);
    EXPECT_EQ(QPointF(front().back()->GetOriginX(), front().back()->GetOriginY()), QPointF(31, 30));
    // The width is checked and the height left out, since that depends on the font's line and not
    // on the rectangle.
    EXPECT_EQ(front().back()->GetSizeX(), 60);
    // A circle text through the text services.
    command("createCircleText:");
    ASSERT_EQ(front().size(), size_t(2));
    EXPECT_EQ(front().back()->getClassID(), ciCircleText);
    EXPECT_EQ(QSizeF(front().back()->GetSizeX(), front().back()->GetSizeY()), QSizeF(60, 60));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CREATE_OBJECT"));
}

TEST_F(ContentTest, ABackgroundCoversTheElementCentredAtTheBack)
{
    bind();
    box(0, 0, 10, 10);
    // The 200 by 100 picture has to cover 120 by 120 without distortion. The height decides: 120 /
    // 100 = 1.2, so the width becomes 240 and the left edge (120 - 240) / 2 = -60.
    ASSERT_TRUE(canvas->makeNewBackgroundFromContentsOfFile(pictureFile(QStringLiteral("bg.png"), QSize(200, 100))));
    ASSERT_EQ(front().size(), size_t(2));
    // The list runs from back to front, so the background comes first although the box was added
    // before it.
    const CFTComponent* background = front().front();
    EXPECT_EQ(background->getClassID(), ciPicture);
    EXPECT_EQ(QRectF(background->GetOriginX(), background->GetOriginY(), background->GetSizeX(), background->GetSizeY()),
        QRectF(-60, 0, 240, 120));
}

TEST_F(ContentTest, TheTemporaryCopyKeepsItsNameWhileCurrentElseTakesTheNextFreeName)
{
    bind();
    const QString path = pictureFile(QStringLiteral("art.png"));
    const QString tempCopy = QFileInfo(QDir(CAEnvironment::tempPath()).filePath(QStringLiteral("art.png"))).filePath();
    // Copies left by an earlier run would shift the next free name, so both names this test
    // expects are cleared first.
    QFile::remove(tempCopy);
    QFile::remove(QDir(CAEnvironment::tempPath()).filePath(QStringLiteral("art-1.png")));
    auto image = CCDDocView::imageForFile(path);
    ASSERT_TRUE(image);
    CFTComponent* first = canvas->insertImageAtPoint(image, QPointF(50, 50));
    ASSERT_TRUE(first);
    const QString firstName = QFileInfo(first->getDataRef().getData()).fileName();
    EXPECT_EQ(firstName, QStringLiteral("art.png"));
    // The name held by the component is not enough: the copy itself must exist in the temporary
    // directory.
    EXPECT_TRUE(QFile::exists(tempCopy));
    // Still current: the same name again.
    CFTComponent* second = canvas->insertImageAtPoint(image, QPointF(50, 50));
    EXPECT_EQ(second->getDataRef().getData(), QStringLiteral("art.png"));
    // The source changed: the copy takes the next free name.
    QThread::msleep(20);
    // Overwrites the source under the same path with a picture of another size. The pause before
    // it lets the file's time differ from that of the first version, while the image passed on
    // below is still the one loaded earlier.
    pictureFile(QStringLiteral("art.png"), QSize(41, 20));
    CFTComponent* third = canvas->insertImageAtPoint(image, QPointF(50, 50));
    EXPECT_EQ(QFileInfo(third->getDataRef().getData()).fileName(), QStringLiteral("art-1.png"));
    // A web picture still to load has no source.
    auto web = bitmap();
    // The name marks the image as a placeholder for one on the web. No file can be copied for it,
    // so its data reference must stay empty.
    web->setName(PictureNames::placeholderName(QStringLiteral("http://127.0.0.1/a.png"), QStringLiteral("http://127.0.0.1")));
    CFTComponent* placeholder = canvas->insertImageAtPoint(web, QPointF(50, 50));
    EXPECT_TRUE(placeholder->getDataRef().getData().isEmpty());
}

TEST_F(ContentTest, InsertPictureAsksForAFilePlacesTheFirstAtTheCentreAndNamesTheFileItCannotRead)
{
    bind();
    // The file dialog answers with two files, but one object is expected: the second file is
    // ignored.
    prompter.openAnswer = { pictureFile(QStringLiteral("a.png")), pictureFile(QStringLiteral("b.png")) };
    command("insertImage:");
    ASSERT_EQ(front().size(), size_t(1));
    const CFTComponent* c = front().front();
    // The same point as for pastes, one point right of the middle of the 120 point element: 61
    // across and 60 down.
    EXPECT_NEAR(c->GetOriginX() + c->GetSizeX() / 2, 61, 1e-6);
    EXPECT_NEAR(c->GetOriginY() + c->GetSizeY() / 2, 60, 1e-6);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("INSERT_OBJECT"));

    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The extension promises a picture and the contents are none, so reading fails after the file
    // has been found.
    broken.write("not a picture");
    broken.close();
    prompter.openAnswer = { broken.fileName() };
    command("insertImage:");
    // Still the one object from before, and exactly one message that names the file.
    EXPECT_EQ(front().size(), size_t(1));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.front().contains(QLatin1String("broken.png"))) << prompter.messages.front().toStdString();
}

namespace {

// Ends the open smart-field sheet with the format and code.
void endSheet(const QString& format, int code)
{
    CSmartFieldEditor& editor = CSmartFieldEditor::sharedSmartFieldEditor();
    // In a helper this assertion returns from the helper alone; the calling test goes on and fails
    // at its own checks.
    ASSERT_TRUE(editor.isVisible());
    // The format goes into the field of the tab that is showing, which the editor chose for the
    // kind of field being made.
    const auto tab = CSmartFieldEditor::Tab(editor.tabView()->currentIndex());
    editor.formatField(tab)->setText(format);
    // Code 0 accepts the sheet; other codes are passed on as 1, which cancels it.
    editor.closeDialog(code == 0 ? 0 : 1);
}

} // namespace

TEST_F(ContentTest, AnAcceptedNewSmartFieldIsCentredAndItsFormatRememberedCancelRegistersNothing)
{
    bind();
    // Clears the remembered format first, so the value found later must come from this test's
    // accepted sheet.
    UserDefaults::removeObject(QStringLiteral("FTRecentDateTimeFormat"));
    command("insertSmartField:");
    endSheet(QStringLiteral("#d"), 1);
    // Cancelling leaves neither an object nor an undo step behind.
    EXPECT_TRUE(front().empty());
    EXPECT_FALSE(undo().canUndo());

    command("insertSmartField:");
    endSheet(QStringLiteral("#y"), 0);
    ASSERT_EQ(front().size(), size_t(1));
    const CFTComponent* field = front().front();
    EXPECT_EQ(field->GetTextCategory(), tcDateTime);
    // The field's size depends on its text and font, so the expected origin is worked out from the
    // size it got on the 120 point element.
    EXPECT_NEAR(field->GetOriginX(), (120 - field->GetSizeX()) / 2, 1e-6);
    EXPECT_NEAR(field->GetOriginY(), (120 - field->GetSizeY()) / 2, 1e-6);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTRecentDateTimeFormat")), QStringLiteral("#y"));
    EXPECT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_TRUE(front().empty());
    // Undo takes the object away, not the remembered format, so the setting is removed by hand.
    UserDefaults::removeObject(QStringLiteral("FTRecentDateTimeFormat"));
}

TEST_F(ContentTest, APageFieldMadeWithTheToolStaysWhereClickedAndStoresThePageFormat)
{
    bind();
    UserDefaults::removeObject(QStringLiteral("FTRecentPageNumberFormat"));
    // The three categories share one remembered format, under the same key.
    for (textCategory category : { tcPageNumber, tcPageCount, tcDocumentCategory }) {
        CFTComponent* field = CFTTextServices::shared().newSmartField(5, 7, element()->getDefComponentBox(), category);
        ASSERT_TRUE(field);
        // The field is not in the element yet; accepting the sheet adds it, at the (5, 7) it was
        // made with and not centred.
        canvas->openSmartFieldEditorForObject(field);
        endSheet(QStringLiteral("#P"), 0);
        EXPECT_EQ(QPointF(front().back()->GetOriginX(), front().back()->GetOriginY()), QPointF(5, 7));
        EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTRecentPageNumberFormat")), QStringLiteral("#P"));
        // Cleared after each round, so that a category which stores nothing cannot pass on the
        // value left by the one before.
        UserDefaults::removeObject(QStringLiteral("FTRecentPageNumberFormat"));
    }
}

TEST_F(ContentTest, ASmartFieldAcceptedWhileATextIsEditedGoesIntoThatText)
{
    bind();
    const CDDString empty;
    CFTComponent* text
        = CFTTextServices::shared().newAddressText(10, 10, tcSimpleText, &empty, element()->getDefComponentText());
    element()->AddObject(text, 0, false, false, 0, nullptr);
    CCDDocView::ComponentList list { text };
    // Making an object from this text data also opens its editor in the canvas, which is the state
    // the test needs; the next line makes sure of it.
    ASSERT_TRUE(canvas->makeNewObjectsWithData(document->documentDataForComponents(&list), QPointF(5, 5)));
    ASSERT_NE(canvas->hostedEditor(), nullptr);
    // Counted after the editor has opened, so that the text made just above is not taken for an
    // added field.
    const size_t objects = front().size();
    CFTComponent* field = CFTTextServices::shared().newSmartField(0, 0, element()->getDefComponentBox(), tcPageNumber);
    canvas->openSmartFieldEditorForObject(field);
    endSheet(QStringLiteral("#P"), 0);
    // The accepted field went into the edited text's storage and did not become an object of its
    // own.
    EXPECT_EQ(front().size(), objects);
    EXPECT_FALSE(canvas->hostedEditor()->textStorage()->string().isEmpty());
}
