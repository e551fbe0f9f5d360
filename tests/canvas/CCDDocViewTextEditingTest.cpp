// Editing a flowing text's frame on the canvas: keys and clicks reach the
// frame's editor, a highlighted field is deleted whole through the
// document's undo, the font manager's armed sizes, the ruler with the
// edited paragraph's markers and its tab menu, and Tab in a table cell.
#include "DocViewTestSupport.h"

#include "canvas/CCDFontManager.h"
#include "canvas/CCRulerView.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/TextStorage.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QtTest/QTest>

namespace {

using Range = AttributedString::Range;

// Builds the attributes of one run. The font family is fixed so that only size and tag differ
// between runs; a tag marks the run as belonging to the data field with that number, and without
// one the run is plain text.
AttributeSet sized(double points, std::optional<int> tag = std::nullopt)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"));
    a.font->setPointSizeF(points);
    if (tag)
        a.textTag = CCTextTagAttribute(*tag);
    return a;
}

// Each test calls editText() first: it binds the document, creates the frame and opens its editor
// with a double click. Until then linked is null and storage() must not be used. editor()
// dereferences the view the canvas is hosting, so it is valid only between the start and the end
// of an edit.
class TextEditingTest : public DocViewTest {
protected:
    // A frame of flowing text at (10, 10) holding the text, edited at its
    // start.
    void editText(const AttributedString& text)
    {
        bind(QSize(600, 600), 200, 200);
        linked = new CFTTextExt();
        linked->InitWithOneTextBlockHavingOrigin(10, 10, 150, 60, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
        element()->AddObject(linked, 0, false, false, 0, nullptr);
        // The text is in place before the double click, so the editor opens on the finished
        // contents.
        storage()->setAttributedString(text);
        // The point lies just inside the frame, whose corner is at (10, 10).
        doubleClick(at(12, 12));
        ASSERT_EQ(view().getOperMode(), omTextEditing);
        ASSERT_TRUE(canvas->hostedTextView());
    }
    // Fetched through the frame on each call, so the checks see the document's own contents and
    // not a copy held by the editor.
    TextStorage* storage() { return linked->GetTextBlock()->getContents(); }
    CCTextView& editor() { return *canvas->hostedTextView(); }
    CCRulerView* ruler() { return scroll->horizontalRuler(); }

    CFTTextExt* linked = nullptr;
};

} // namespace

TEST_F(TextEditingTest, KeysMoveAndSelectAndTypingIsOneUndoStepEach)
{
    editText(AttributedString(QStringLiteral("one two"), sized(12)));
    editor().setSelectedRange({ 0, 0 });
    QTest::keyClick(canvas, Qt::Key_End);
    EXPECT_EQ(editor().selectedRange(), (Range { 7, 0 }));
    // From the end at 7, a word to the left reaches 4, which selects the three letters of "two".
    // Typing then replaces them.
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().selectedRange(), (Range { 4, 3 }));
    QTest::keyClicks(canvas, QStringLiteral("six"));
    EXPECT_EQ(storage()->string(), QStringLiteral("one six"));
    ASSERT_TRUE(undo().canUndo()) << "typing records into the document's undo";
    // One undo takes back only the last letter typed, since every key is a step of its own: "one
    // six" becomes "one si".
    undo().undo();
    EXPECT_EQ(storage()->string(), QStringLiteral("one si"));
    QTest::keyClick(canvas, Qt::Key_Home);
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(storage()->string(), QStringLiteral("ne si"));

    // A drag inside the editor selects; a click puts the caret back.
    const QPointF start = at(11, 14);
    press(start);
    move(at(40, 14));
    release(at(40, 14));
    EXPECT_EQ(editor().selectedRange().location, 0);
    // How many letters 29 points cover depends on the font's widths, so only a lower bound is
    // checked.
    EXPECT_GT(editor().selectedRange().length, 2);
    command("copy:");
    command("selectAll:");
    // Five characters are left, "ne si", after the undo and the Delete at the start.
    EXPECT_EQ(editor().selectedRange(), (Range { 0, 5 }));

    // Edited again without a click, the frame's last selection returns.
    editor().setSelectedRange({ 1, 2 });
    canvas->endEditText();
    view().setOperMode(omIdle);
    // The null event brings no click position, so the editor falls back on the selection the frame
    // had when its last edit ended.
    view().startEditText(nullptr, static_cast<CCTextEditingHost*>(canvas), linked);
    ASSERT_TRUE(canvas->hostedTextView());
    EXPECT_EQ(editor().selectedRange(), (Range { 1, 2 }));
    canvas->endEditText();
}

TEST_F(TextEditingTest, BackspaceDeletesTheHighlightedFieldWholeAndUndoBringsItBack)
{
    AttributedString text(QStringLiteral("To "), sized(12));
    // The same tag is used for both occurrences of the field, so highlighting field 5 concerns two
    // separate runs.
    text.append(QStringLiteral("NAME"), sized(12, 5));
    text.append(QStringLiteral(" from "), sized(12));
    text.append(QStringLiteral("NAME"), sized(12, 5));
    editText(text);
    linked->GetTextBlock()->layoutManager()->setHighlightedDataField(5);
    // A highlighted field takes the place of the caret.
    ASSERT_FALSE(editor().shouldDrawInsertionPoint());
    QTest::keyClick(canvas, Qt::Key_Backspace);
    // One Backspace removes both occurrences. The spaces around the first one belong to the plain
    // runs and stay, hence two in a row.
    EXPECT_EQ(storage()->string(), QStringLiteral("To  from "));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("DELETE_FIELD"));
    undo().undo();
    // Compares attributes as well as characters: the undo has to bring back the tags, or the names
    // would return as plain text.
    EXPECT_EQ(storage()->attributedString(), text);
    undo().redo();
    EXPECT_EQ(storage()->string(), QStringLiteral("To  from "));

    // A click anywhere in the text ends the highlight; the caret returns.
    linked->GetTextBlock()->layoutManager()->setHighlightedDataField(5);
    press(at(13, 14));
    release(at(13, 14));
    // Zero stands for no highlighted field.
    EXPECT_EQ(linked->GetTextBlock()->layoutManager()->getHighlightedDataField(), 0);
    EXPECT_TRUE(editor().shouldDrawInsertionPoint());
    canvas->endEditText();
}

TEST_F(TextEditingTest, TheFontManagerArmedSizesReachEveryRunOfTheSelection)
{
    CCDFontManager manager;
    // The shared pointer refers to a manager on this test's stack, so it is reset at the end,
    // before the manager goes out of scope.
    FontManager::setSharedFontManager(&manager);
    AttributedString text(QStringLiteral("twelve "), sized(12));
    text.append(QStringLiteral("thirteen "), sized(13));
    text.append(QStringLiteral("one"), sized(1));
    editText(text);
    // The runs hold 7, 9 and 3 characters. A length of 16 covers the first two exactly and leaves
    // "one", from index 16, untouched.
    editor().setSelectedRange({ 0, 16 });
    // The step is applied to each run's own size: 12 becomes 11 and 13 becomes 12. The selection
    // is not brought to one common size.
    command("decreaseFontSize:");
    EXPECT_EQ(storage()->attributesAt(0).font->pointSizeF(), 11.0);
    EXPECT_EQ(storage()->attributesAt(8).font->pointSizeF(), 12.0);
    EXPECT_EQ(storage()->attributesAt(16).font->pointSizeF(), 1.0) << "outside the selection";
    // The flags are armed only for the command. If they stayed set, the next conversion would
    // change a size again, which the 12-point check below would show.
    EXPECT_FALSE(manager.getConvertSize());
    EXPECT_FALSE(manager.getIsAbsoluteSize());
    EXPECT_EQ(manager.convertFont(*sized(12).font).pointSizeF(), 12.0) << "disarmed: the plain conversion again";

    // The size field's 10.6 gives every font of the selection 11 points.
    editor().setSelectedRange({ 0, 16 });
    // The field's size is rounded to whole points, 10.6 to 11, and replaces both 11 and 12. The
    // callback runs while the size is armed, so the font change has to happen inside it.
    manager.dispatchWithFieldSize(10.6, [&] { canvas->changeFont(nullptr); });
    EXPECT_EQ(storage()->attributesAt(3).font->pointSizeF(), 11.0);
    EXPECT_EQ(storage()->attributesAt(10).font->pointSizeF(), 11.0);
    EXPECT_FALSE(manager.getConvertSize());
    EXPECT_TRUE(manager.getIsAbsoluteSize()) << "the field leaves the absolute flag";

    // A one-point run stepped down stays at half a point.
    editor().setSelectedRange({ 16, 3 });
    command("decreaseFontSize:");
    EXPECT_EQ(storage()->attributesAt(17).font->pointSizeF(), 0.5);

    // The font panel's choice goes through the manager for one dispatch.
    editor().setSelectedRange({ 0, 3 });
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSizeF(20);
    manager.dispatchWithChosenFont(chosen, [&] { canvas->changeFont(nullptr); });
    EXPECT_EQ(storage()->attributesAt(0).font->family(), QStringLiteral("DejaVu Serif"));
    // After the dispatch the chosen 20 points no longer apply, and a 12-point font passes through
    // unchanged.
    EXPECT_EQ(manager.convertFont(*sized(12).font).pointSizeF(), 12.0);
    canvas->endEditText();
    FontManager::setSharedFontManager(nullptr);
}

TEST_F(TextEditingTest, TheRulerOffersItsTabMenuOnlyWhileATextIsEdited)
{
    QMenu menu;
    // The position in this list becomes the item's tag, and the tag decides the kind of tab made:
    // 0 left, 1 right, 2 centre, 3 decimal. Reordering the titles would change what each item
    // does.
    const char* titles[] = { "Left Tab", "Right Tab", "Center Tab", "Decimal Tab" };
    for (int tag = 0; tag < 4; ++tag) {
        QAction* item = menu.addAction(QString::fromLatin1(titles[tag]));
        item->setProperty("tag", tag);
    }
    ruler()->setContextMenu(&menu);
    QList<QVariantMap> shown;
    // Stands in for showing the menu, which would wait for a user. It records the data the ruler
    // attached to the first item, so the number of entries in shown also counts the menus offered.
    ruler()->setMenuRunner([&](QMenu* m, QPoint) { shown.append(m->actions().front()->data().toMap()); });
    scroll->setRulersVisible(true);

    AttributedString text(QStringLiteral("a\tb"), sized(12));
    ParagraphStyle style;
    // One left tab at 40 is the marker clicked later on; the place at 90 is left empty for the
    // placeholder.
    style.tabStops = { { ParagraphStyle::TextTab::LeftTab, 40.0, {} } };
    style.headIndent = 0;
    AttributeSet withTabs = sized(12);
    withTabs.paragraphStyle = style;
    editText(AttributedString(QStringLiteral("a\tb"), withTabs));
    ASSERT_EQ(ruler()->clientView() != nullptr, true);
    // While a text is edited the ruler's client is the editor, not the canvas. The markers and the
    // tab menu depend on that.
    ASSERT_FALSE(ruler()->clientView()->isCanvas());
    ASSERT_FALSE(ruler()->markers().isEmpty()) << "the edited paragraph's markers";

    // An empty place: a placeholder at the click's x in the editor's
    // coordinates, to be added.
    const double emptyX = ruler()->rulerPixelForLocation(90.0);
    EXPECT_TRUE(ruler()->menuForEvent(QPointF(emptyX, 8)));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.back().value(CCRulerView::addNewMarkerKey).toBool());
    const CCRulerMarker placeholder = shown.back().value(CCRulerView::rulerMarkerKey).value<CCRulerMarker>();
    EXPECT_NEAR(placeholder.location, 90.0, 1.0 / canvas->convertToPoint(1.0f));
    EXPECT_EQ(shown.back().value(CCRulerView::rulerViewKey).value<QObject*>(), ruler());

    // The right-tab item makes a right tab there, undoably.
    QAction* right = menu.actions()[1];
    // The recorded data tells the command which marker is meant, and the sender's tag which kind
    // to make.
    right->setData(shown.back());
    command("changeRulerFromMenu:", right);
    // Reads the stored paragraph style anew at each call, so it follows every command and undo
    // below. A run without a style counts as having no tabs of its own.
    auto tabs = [&] { return storage()->attributesAt(0).paragraphStyle.value_or(ParagraphStyle()).tabStops; };
    ASSERT_EQ(tabs().size(), 2);
    EXPECT_EQ(tabs()[1].type, ParagraphStyle::TextTab::RightTab);
    EXPECT_NEAR(tabs()[1].location, 90.0, 1.0);

    // On a tab marker: that marker, not to be added; the centre item
    // replaces it.
    const CCRulerMarker* tab = nullptr;
    // By now there are two tabs, and only the original at 40 is a left tab, kind 0. The new one at
    // 90 has kind 1 and is passed over.
    for (const CCRulerMarker& m : ruler()->markers())
        if (m.tabKind() == 0)
            tab = &m;
    ASSERT_TRUE(tab);
    const double tabX = ruler()->rulerPixelForLocation(tab->location);
    // Markers stand above the baseline, so the click has to be a little higher than it to hit one.
    EXPECT_TRUE(ruler()->menuForEvent(QPointF(tabX, ruler()->baselineLocation() - 3)));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown.back().value(CCRulerView::addNewMarkerKey).toBool());
    EXPECT_EQ(shown.back().value(CCRulerView::rulerMarkerKey).value<CCRulerMarker>().location, 40.0);

    // Validation: disabled without a marker, checked for the marker's kind.
    CommandState state;
    // This action has neither marker data nor a tag, so the command has nothing to act on.
    QAction bare;
    state.item = &bare;
    canvas->validateCommand(QStringLiteral("changeRulerFromMenu:"), state);
    EXPECT_FALSE(state.enabled);
    QAction* left = menu.actions()[0];
    // The data recorded last describes the left tab at 40. The left item is therefore checked,
    // while the centre item, given the same data, is not.
    left->setData(shown.back());
    state = CommandState();
    state.item = left;
    canvas->validateCommand(QStringLiteral("changeRulerFromMenu:"), state);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
    QAction* centre = menu.actions()[2];
    centre->setData(shown.back());
    state = CommandState();
    state.item = centre;
    canvas->validateCommand(QStringLiteral("changeRulerFromMenu:"), state);
    EXPECT_FALSE(state.checked);
    command("changeRulerFromMenu:", centre);
    // Still two tabs: the left tab was exchanged at its place, not joined by another. One undo
    // turns it back.
    ASSERT_EQ(tabs().size(), 2);
    EXPECT_EQ(tabs()[0].type, ParagraphStyle::TextTab::CenterTab);
    EXPECT_EQ(tabs()[0].location, 40.0);
    undo().undo();
    EXPECT_EQ(tabs()[0].type, ParagraphStyle::TextTab::LeftTab);

    // On an indent marker: no tab menu.
    const double indentX = ruler()->rulerPixelForLocation(0.0);
    EXPECT_FALSE(ruler()->menuForEvent(QPointF(indentX, ruler()->baselineLocation() - 2)));
    EXPECT_EQ(shown.size(), 2);

    // With the canvas as client (no text edited) a right click shows none.
    canvas->endEditText();
    ASSERT_TRUE(ruler()->clientView() && ruler()->clientView()->isCanvas());
    EXPECT_TRUE(ruler()->markers().isEmpty());
    // The same pixel opened a menu earlier. Only the ruler's client has changed since, so that
    // alone accounts for the missing menu.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(int(emptyX), 8));
    QApplication::sendEvent(ruler(), &rightClick);
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(TextEditingTest, DragsOverTheEditorShowCopyForTextColoursFilesAndCards)
{
    editText(AttributedString(QStringLiteral("drop here"), sized(12)));
    const std::pair<const char*, bool> cases[] = { { "text/plain", true }, { "application/x-color", true },
        { "text/uri-list", true }, { "text/vcard", true }, { "image/png", false } };
    for (const auto& [type, copied] : cases) {
        QMimeData data;
        // The content is the same single letter in every case, so acceptance can depend only on
        // the declared type.
        data.setData(QString::fromLatin1(type), "x");
        // Copy and move are both on offer, so the copy action is not forced by what the source
        // allows.
        QDragEnterEvent enter(at(30, 20).toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &enter);
        EXPECT_EQ(enter.isAccepted(), copied) << type;
        if (copied) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << type;
        }
    }
    canvas->endEditText();
}

TEST(CCRulerView, TabImagesAreNamedByKind)
{
    // The numbers in the names do not follow the kinds: kind 3 uses "tab2", while 0 to 2 use
    // "tab3" to "tab5". Any value outside 0 to 3, such as 4 or -1 below, must give a null image.
    const std::pair<int, const char*> cases[] = { { 0, "tab3" }, { 1, "tab4" }, { 2, "tab5" }, { 3, "tab2" } };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(CCRulerView::imageForTab(kind).text(QStringLiteral("name")), QString::fromLatin1(name));
    EXPECT_TRUE(CCRulerView::imageForTab(4).isNull());
    EXPECT_TRUE(CCRulerView::imageForTab(-1).isNull());
    // The ruler has no client here, and a marker can still be added to it.
    CCRulerView ruler(Qt::Horizontal);
    EXPECT_EQ(ruler.accessoryView(), nullptr);
    ruler.addMarkerWithTab(1, 30);
    ASSERT_EQ(ruler.markers().size(), 1);
    EXPECT_EQ(ruler.markers().front().imageOrigin, QPointF(5, 0));
    EXPECT_EQ(ruler.markers().front().tabKind(), 1);
}

TEST(CCDDocScrollView, TheRulersRunAlongTheWholeViewport)
{
    CCDDocScrollView scroll;
    scroll.setRulersVisible(true);
    // A scroll bar that is always present takes height from the viewport, so a ruler sized to the
    // whole widget would fail the comparison.
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll.resize(300, 200);
    scroll.show();
    QApplication::processEvents();
    // The first size widens the view and the second makes it narrower and taller, so the rulers
    // must follow each layout and not just the first.
    for (const QSize size : { QSize(640, 520), QSize(500, 700) }) {
        scroll.resize(size);
        QApplication::processEvents();
        const QRect viewport = scroll.viewport()->geometry();
        EXPECT_EQ(scroll.verticalRuler()->geometry().height(), viewport.height());
        // With the horizontal ruler above the viewport, the vertical one has to start at the
        // viewport's top, not at the widget's.
        EXPECT_EQ(scroll.verticalRuler()->geometry().top(), viewport.top());
        EXPECT_EQ(scroll.horizontalRuler()->geometry().width(), viewport.width());
    }
}
