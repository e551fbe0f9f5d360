/*
 * Checks text frames that can share one text: how it flows through a chain, how a frame's text
 * rectangle and editor follow its geometry, and how commands act inside and outside editing. A
 * frame first gets a layout manager, its own or one shared with another frame, then its place
 * through invalidateLayout() or the start of editing. While a frame is edited, changes leave steps
 * with the host or an undo manager, so a test can take them back; otherwise they go to the storage
 * directly. Painting is checked by counting pixels in images.
 */
#include "TextBlockTestHost.h"
#include "TextTestHelpers.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CCTextList.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/TextStorage.h"
#include "platform/UndoManager.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using TextTestHelpers::plain;
using TextTestHelpers::words;

namespace {

// Three frames of one chain, each 100 by 40, side by side on the page.
struct Chain {
    CDDTextBlock first { 100, 40 };
    CDDTextBlock second { 100, 40 };
    CDDTextBlock third { 100, 40 };

    // The first frame starts the flow and the other two join its layout manager, so the first has
    // to have one before they ask for it. Mode 0 puts a frame at the end, which makes the order of
    // these calls the order in which text fills the frames.
    Chain()
    {
        first.setLayoutManager(nullptr, 0);
        second.setLayoutManager(first.sharedLayoutManager(), 0);
        third.setLayoutManager(first.sharedLayoutManager(), 0);
        place();
    }
    void place()
    {
        first.invalidateLayout(nullptr, 0, 0, 100, 40, 0);
        second.invalidateLayout(nullptr, 150, 0, 100, 40, 0);
        third.invalidateLayout(nullptr, 300, 0, 100, 40, 0);
    }
    TextStorage& storage() { return *first.getContents(); }
};

} // namespace

TEST(CDDTextBlock, FramesOfOneChainShareOneFlow)
{
    Chain chain;
    EXPECT_EQ(chain.second.getContents(), chain.first.getContents());
    ASSERT_EQ(chain.first.layoutManager()->textContainers().size(), 3u);
    EXPECT_EQ(chain.first.GetInsetOffset(), 0.0) << "joining sets the padding to 0";

    chain.storage().setAttributedString(AttributedString(words(40), plain()));
    // Each length is counted from the start of the whole text up to the frame's end, not within
    // the frame, which is why the values must rise along the chain and why the second frame's
    // range begins at a.
    const qsizetype a = chain.first.getContainerTextLength();
    const qsizetype b = chain.second.getContainerTextLength();
    const qsizetype c = chain.third.getContainerTextLength();
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a) << "text overflowing the first frame continues in the second";
    EXPECT_GT(c, b);
    EXPECT_EQ(chain.first.layoutManager()->characterRangeForTextContainer(chain.second.textContainer()).location, a);
    EXPECT_LT(c, chain.storage().length()) << "three small frames do not hold 40 words";

    // A frame put first of the chain (mode 1) takes the text's beginning.
    CDDTextBlock front(300, 400);
    front.setLayoutManager(chain.first.sharedLayoutManager(), 1);
    front.invalidateLayout(nullptr, 0, 100, 300, 400, 0);
    // At 300 by 400 the front frame has room for all 40 words, so its end is the text's end and
    // nothing flows on to the old first frame.
    EXPECT_EQ(front.getContainerTextLength(), chain.storage().length());
    EXPECT_TRUE(chain.first.isEmpty());
}

TEST(CDDTextBlock, FrameGoneLeavesTheChain)
{
    Chain chain;
    chain.storage().setAttributedString(AttributedString(words(40), plain()));
    {
        // The block ends the frame's life: its destructor has to take its container out of the
        // shared layout manager, or the chain would go on laying text into a frame that is gone.
        CDDTextBlock extra(100, 40);
        extra.setLayoutManager(chain.first.sharedLayoutManager(), 0);
        EXPECT_EQ(chain.first.layoutManager()->textContainers().size(), 4u);
    }
    EXPECT_EQ(chain.first.layoutManager()->textContainers().size(), 3u);
    EXPECT_GT(chain.third.getContainerTextLength(), 0);
}

TEST(CDDTextBlock, InsetRuleShapesTheTextRectangle)
{
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    frame.SetInsetOffset(7);
    EXPECT_EQ(frame.GetInsetOffset(), 7.0) << "the container's padding";
    struct Case {
        double h;
        QRectF expected;
    };
    // 20 is not more than three insets: the lower half.
    for (const Case& c : { Case { 20, QRectF(5, 40, 100, 10) }, Case { 60, QRectF(5, 37, 100, 46) } }) {
        frame.invalidateLayout(nullptr, 5, 30, 100, c.h, 0);
        const CCTextExtContainer* container = frame.textContainer();
        EXPECT_EQ(
            QRectF(QPointF(container->getOriginX(), container->getOriginY()), container->containerSize()), c.expected)
            << c.h;
        EXPECT_EQ(frame.getEditingBounds(5, 30, 100, c.h), c.expected);
    }
    // Without an inset the frame is the text rectangle.
    frame.SetInsetOffset(0);
    frame.invalidateLayout(nullptr, 5, 30, 100, 20, 0.5);
    EXPECT_EQ(frame.textContainer()->containerSize(), QSizeF(100, 20));
    EXPECT_EQ(frame.textContainer()->getAngle(), 0.5);
}

TEST(CDDTextBlock, CopyAttributesSkipsListMarkers)
{
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    AttributeSet marker = plain(20, Qt::red);
    marker.textList = std::make_shared<CCTextList>(ltNumbers);
    AttributedString text(QStringLiteral("\t1.\t"), marker);
    text.append(QStringLiteral("Body"), plain(9, Qt::blue));
    frame.getContents()->setAttributedString(text);

    AttributedString record(QStringLiteral("merged"), AttributeSet());
    frame.copyAttributesToString(&record);
    EXPECT_EQ(record.attributesAt(0).foregroundColor, QColor(Qt::blue)) << "the body's style, not the marker's";
    EXPECT_FALSE(record.attributesAt(0).textList);

    // The capture has to exist before the call whose message it catches. A const string can't take
    // attributes, so the call reports that in the log instead.
    TestSupport::LogCapture log;
    const AttributedString constant(QStringLiteral("x"));
    frame.copyAttributesToString(&constant);
    EXPECT_TRUE(log.contains(QStringLiteral("Attempt to set attribs to not mutable string!")));
}

TEST(CDDTextBlock, HyphenationFlipsWhateverTheArgument)
{
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    EXPECT_FALSE(frame.IsHyphenation());
    // The argument plays no part in the result: false takes the factor from 0 to 1 here, and true
    // takes it back to 0 below. A caller that wants a certain state has to ask IsHyphenation()
    // first.
    frame.SetHyphenation(false);
    EXPECT_EQ(frame.layoutManager()->hyphenationFactor(), 1.0f);
    EXPECT_TRUE(frame.IsHyphenation());
    frame.SetHyphenation(true);
    EXPECT_EQ(frame.layoutManager()->hyphenationFactor(), 0.0f);
    for (const auto& [factor, on] : { std::pair { 0.04f, false }, { 0.05f, true }, { 0.5f, true } }) {
        frame.layoutManager()->setHyphenationFactor(factor);
        EXPECT_EQ(frame.IsHyphenation(), on) << factor;
    }
}

TEST(CDDTextBlock, LongWordBreaksAtADictionaryPoint)
{
    CDDTextBlock frame(80, 200);
    frame.setLayoutManager(nullptr, 0);
    frame.invalidateLayout(nullptr, 0, 0, 80, 200, 0);
    const QString text = QStringLiteral("an internationalization");
    frame.getContents()->setAttributedString(AttributedString(text, plain(12)));
    const auto& off = frame.layoutManager()->lineFragments();
    ASSERT_GE(off.size(), 2u);
    EXPECT_FALSE(off[0].hyphenated);
    EXPECT_EQ(off[0].characters.end(), 3) << "without hyphenation the word moves to the next line whole";

    frame.SetHyphenation(false);
    const auto& on = frame.layoutManager()->lineFragments();
    ASSERT_GE(on.size(), 2u);
    ASSERT_TRUE(on[0].hyphenated);
    // cut is a position in the whole text; for a first line "an inter" it is 8, and head is then
    // the 5 characters from 3 on.
    const qsizetype cut = on[0].characters.end();
    // The dictionary's points of "internationalization": in-ter-na-tion-al-iza-tion.
    const QString head = text.mid(3, cut - 3);
    EXPECT_TRUE(QStringList({ "in", "inter", "interna", "interna", "internation", "international", "internationaliza" })
                    .contains(head))
        << head.toStdString();
    EXPECT_LE(on[0].usedRect.right(), 80.0 + 1e-6) << "the hyphen fits in the line";
    EXPECT_EQ(on[1].characters.location, cut);

    // The hyphen is drawn right of the line's last character, where the
    // same characters laid without hyphenation leave the paper blank.
    const double end = std::ceil(frame.layoutManager()->locationForGlyphAtIndex(cut - 1).x() + 8);
    // Draws the block on white and counts dark pixels in a strip 8 wide and 16 high from end on. A
    // gray below 200 counts as ink, so the palest edges of smoothed glyphs are left out.
    auto ink = [end](CDDTextBlock& block, bool asOutlines) {
        QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDDDrawer drawer(false);
        drawer.setPainter(&painter);
        block.draw(0, 0, 80, 200, false, false, nullptr, taLeft, &drawer, 0, nullptr, nullptr, asOutlines, false);
        painter.end();
        int dark = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = int(end); x < int(end) + 8; ++x)
                dark += qGray(image.pixel(x, y)) < 200;
        return dark;
    };
    // This frame holds the same characters as the hyphenated line, closed by a line end in place
    // of the break, so ink found in the strip for the other frame can come only from the hyphen.
    CDDTextBlock unbroken(80, 200);
    unbroken.setLayoutManager(nullptr, 0);
    unbroken.invalidateLayout(nullptr, 0, 0, 80, 200, 0);
    unbroken.getContents()->setAttributedString(AttributedString(text.left(cut) + u'\n', plain(12)));
    for (bool asOutlines : { false, true }) {
        EXPECT_EQ(ink(unbroken, asOutlines), 0) << asOutlines;
        EXPECT_GT(ink(frame, asOutlines), 0) << asOutlines;
    }
}

TEST(CDDTextBlock, AlignmentAndSpacing)
{
    TextBlockTestHost host; // outlives the edited frames
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    EXPECT_EQ(frame.GetAlignment(), taLeft) << "empty text";
    frame.getContents()->setAttributedString(AttributedString(QStringLiteral("one two three"), plain()));
    EXPECT_EQ(frame.GetAlignment(), 255) << "no paragraph style, not editing";

    host.edit(frame, 0, 0, 240, 180);
    EXPECT_EQ(frame.GetAlignment(), taLeft) << "the default style while editing";
    frame.SetAlignment(taCenter);
    EXPECT_EQ(frame.GetAlignment(), taCenter);
    EXPECT_FALSE(host.undoSteps.empty()) << "the editor's own command is undoable";

    // Character spacing with a caret acts on the word around it.
    frame.getEditor().setSelectedRange({ 5, 0 });
    frame.SetSpacingCharacter(2.5f);
    const TextStorage& storage = *frame.getContents();
    EXPECT_FALSE(storage.attributesAt(2).kern);
    for (qsizetype i = 3; i < 7; ++i)
        EXPECT_EQ(storage.attributesAt(i).kern, 2.5) << i << ": the space before the word and the word";
    EXPECT_FALSE(storage.attributesAt(7).kern);
    EXPECT_EQ(frame.GetSpacingCharacter(), 2.5f);
    frame.endEditing();

    frame.SetAlignment(taRight);
    EXPECT_EQ(frame.GetAlignment(), taRight);
    frame.SetSpacingAfterParagraph(4);
    frame.SetSpacingLine(3);
    EXPECT_EQ(frame.GetSpacingAfterParagraph(), 4.0f);
    EXPECT_EQ(frame.GetSpacingLine(), 3.0f);
    EXPECT_EQ(frame.GetParagraphSpacing(7), 0.0f);
    frame.SetParagraphSpacing(7, 9);
    EXPECT_EQ(frame.GetSpacingBeforeParagraph(), 0.0f);
}

TEST(CDDTextBlock, EditingStartsAndEnds)
{
    TextBlockTestHost host; // outlives the edited frames
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    frame.SetInsetOffset(4);
    double w = 120;
    double h = 60;
    host.block = &frame;
    frame.startEditing(10, 20, w, h, taLeft, nullptr, &host, false, tcNone, false, 0, false, false);
    ASSERT_TRUE(frame.isEditing());
    CCTextView& editor = frame.getEditor();
    EXPECT_EQ(editor.typingAttributes().font, CAEnvironment::defaultFont())
        << "an empty text types in the default font";
    // The height of 60 is more than three insets of 4, so the editor gets y = 20 + 4 = 24 and
    // height 60 - 8 = 52; the container has the same size.
    EXPECT_EQ(editor.frame(), QRectF(10, 24, 120, 52));
    EXPECT_EQ(frame.textContainer()->containerSize(), QSizeF(120, 52));
    EXPECT_EQ(host.shown, std::vector<CCFieldEditor*> { &editor });
    EXPECT_EQ(frame.getDocView(), &host);
    EXPECT_EQ(editor.textContainer(), frame.textContainer());

    editor.insertText(QStringLiteral("Hello world"));
    // The selection and the highlighted field are set to something other than their resting
    // values, so that the checks below can see endEditing() put them back.
    editor.setSelectedRange({ 2, 3 });
    frame.SetHighlightedDataField(ttaPictureTitle);
    frame.endEditing();
    EXPECT_FALSE(frame.isEditing());
    EXPECT_EQ(frame.GetHighlightedDataField(), ttaNone);
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range { 0, 0 }));
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(host.rulerResets, 1);
    EXPECT_EQ(frame.textContainer()->textView(), nullptr);
    EXPECT_EQ(frame.getContents()->string(), QStringLiteral("Hello world"));

    // A frame destroyed while edited takes its editor off the canvas.
    {
        // The frame goes out of scope without endEditing(), so its destructor has to remove the
        // editor from host.shown; a pointer left there would dangle.
        CDDTextBlock gone;
        gone.setLayoutManager(frame.sharedLayoutManager(), 0);
        host.edit(gone, 0, 0, 100, 100);
        EXPECT_EQ(host.shown.size(), 1u);
    }
    EXPECT_TRUE(host.shown.empty());
}

TEST(CDDTextBlock, TextColourFollowsTheSelection)
{
    TextBlockTestHost host; // outlives the edited frames
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    AttributedString text(QStringLiteral("ab"), plain(12, Qt::red));
    text.append(QStringLiteral("cd"), plain(12, Qt::green));
    frame.getContents()->setAttributedString(text);
    ASSERT_TRUE(frame.getTextColor());
    EXPECT_EQ(*frame.getTextColor()->getData(), QColor(Qt::red));

    host.edit(frame, 0, 0, 240, 180);
    frame.getEditor().setSelectedRange({ 0, 3 });
    EXPECT_EQ(frame.getTextColor(), nullptr) << "three characters selected: no one colour";
    frame.getEditor().setSelectedRange({ 4, 0 });
    ASSERT_TRUE(frame.getTextColor());
    EXPECT_EQ(*frame.getTextColor()->getData(), QColor(Qt::green)) << "the last character's colour";
}

TEST(CDDTextBlock, HighlightedFieldNarrowsColourCommands)
{
    CDDTextBlock frame;
    frame.setLayoutManager(nullptr, 0);
    AttributedString text(QStringLiteral("Title: "), plain());
    AttributeSet field = plain();
    field.textTag = CCTextTagAttribute(12);
    text.append(QStringLiteral("Song"), field);
    frame.getContents()->setAttributedString(text);
    // "Title: " takes 0 to 6 and the field 7 to 10. With the field highlighted, both setting and
    // reading the colour are limited to it: position 0 stays without a colour, yet getTextColor()
    // gives blue.
    frame.SetHighlightedDataField(textTagAttribute(12));
    frame.setTextColor(CDDColor(QColor(Qt::blue)));
    EXPECT_FALSE(frame.getContents()->attributesAt(0).foregroundColor) << "outside the field: unchanged";
    EXPECT_EQ(frame.getContents()->attributesAt(8).foregroundColor, QColor(Qt::blue));
    EXPECT_EQ(*frame.getTextColor()->getData(), QColor(Qt::blue));
}

TEST(CDDTextBlock, SetStringWhileEditingReplacesOnlyTheEditedFrame)
{
    TextBlockTestHost host; // outlives the edited frames
    Chain chain;
    chain.storage().setAttributedString(AttributedString(words(30), plain()));
    const AttributedString before = chain.storage().attributedString();
    const auto own = chain.first.layoutManager()->characterRangeForTextContainer(chain.second.textContainer());
    ASSERT_GT(own.length, 0);

    host.edit(chain.second, 150, 0, 100, 40);
    chain.second.setString(QStringLiteral("NEW"), nullptr);
    const QString& now = chain.storage().string();
    EXPECT_EQ(now.left(own.location), before.string().left(own.location)) << "the first frame keeps its text";
    EXPECT_EQ(now.mid(own.location, 3), QStringLiteral("NEW"));
    // "NEW" is 3 characters long, so the text that stood behind the frame's old range now begins
    // at own.location + 3.
    EXPECT_EQ(now.mid(own.location + 3), before.string().mid(own.end()));
    ASSERT_FALSE(host.undoSteps.empty());
    host.undo();
    EXPECT_EQ(chain.storage().attributedString(), before) << "undoable";

    // The text's own string changes nothing and records nothing.
    host.undoSteps.clear();
    chain.second.setString(before.string(), nullptr);
    EXPECT_TRUE(host.undoSteps.empty());

    // setString() replaced the edited frame's part only, but setAttributedString() replaces the
    // text of the whole chain even while editing. Once editing has ended, setString() does so too.
    chain.second.setAttributedString(AttributedString(QStringLiteral("whole"), plain()));
    EXPECT_EQ(chain.storage().string(), QStringLiteral("whole")) << "the whole chain's text";
    chain.second.endEditing();
    chain.second.setString(QStringLiteral("plain"), nullptr);
    EXPECT_EQ(chain.storage().string(), QStringLiteral("plain"));
}

TEST(CDDTextBlock, OverflowMarkOnlyOnTheLastEditedFrameWithTextLeft)
{
    TextBlockTestHost host; // outlives the edited frames
    Chain chain;
    // Draws one frame at x and counts the strongly red pixels around the mark. With w = 100 and h
    // = 40 the mark's place is (x + 100, 33.3), so the search covers columns x + 92 to x + 107 and
    // rows 26 to 41; the image is 420 wide to hold this for the third frame, at 300.
    auto markPixels = [&](CDDTextBlock& frame, double x) {
        QImage image(420, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDDDrawer drawer(false);
        drawer.setPainter(&painter);
        frame.draw(x, 0, 100, 40, false, false, nullptr, taLeft, &drawer, 0, nullptr, nullptr, false, false);
        painter.end();
        // Around the mark's place at (x + w, y + 5h/6).
        int red = 0;
        for (int py = 26; py < 42; ++py)
            for (int px = int(x) + 92; px < int(x) + 108; ++px) {
                const QRgb c = image.pixel(px, py);
                red += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
            }
        return red;
    };
    chain.storage().setAttributedString(AttributedString(words(60), plain()));
    // The mark needs three things at once: the frame is edited, it is the last of the chain, and
    // text remains behind it. Each further step takes away one of them.
    host.edit(chain.third, 300, 0, 100, 40);
    EXPECT_GT(markPixels(chain.third, 300), 0) << "text remains beyond the last frame";
    chain.third.endEditing();
    EXPECT_EQ(markPixels(chain.third, 300), 0) << "not while not editing";
    host.edit(chain.second, 150, 0, 100, 40);
    EXPECT_EQ(markPixels(chain.second, 150), 0) << "not on a frame that is not the last";
    chain.second.endEditing();
    chain.storage().setAttributedString(AttributedString(QStringLiteral("short"), plain()));
    host.edit(chain.third, 300, 0, 100, 40);
    EXPECT_EQ(markPixels(chain.third, 300), 0) << "no text remains";
}

TEST(CDDTextBlock, EditorPaintsSelectionTextCaretAndMarkedTextUnderItsFrame)
{
    TextBlockTestHost host; // outlives the edited frames
    CDDTextBlock frame(200, 100);
    frame.setLayoutManager(nullptr, 0);
    frame.getContents()->setAttributedString(AttributedString(QStringLiteral("Hello world"), plain(14)));
    host.edit(frame, 40, 30, 200, 100);
    CCTextView& editor = frame.getEditor();

    auto paint = [&](bool caretOn) {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        editor.draw(&painter, caretOn);
        painter.end();
        return image;
    };
    // Counts the pixels of the area that are not pure white. QRect's bottom() and right() lie
    // inside the rectangle, so the loops include them.
    auto changedIn = [](const QImage& image, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    // The first word selected: painted at the frame's place on the canvas.
    editor.setSelectedRange({ 0, 5 });
    // The rectangle is in the frame's own coordinates; moving it by 40 and 30 gives its place on
    // the canvas. It is then made one pixel smaller on each side so that the count stays off its
    // edges.
    const QRectF word = frame.layoutManager()->boundingRectForGlyphRange({ 0, 5 }, frame.textContainer());
    QImage image = paint(false);
    EXPECT_GT(changedIn(image, word.translated(40, 30).toAlignedRect().adjusted(1, 1, -1, -1)), 20);
    EXPECT_EQ(changedIn(image, QRect(0, 0, 39, 200)), 0) << "nothing left of the frame";

    // Without a selection and with the caret off the editor paints the
    // text alone, at the frame's place (the frame leaves it to the editor
    // while edited); the caret after "Hello" only while it blinks on.
    editor.setSelectedRange({ 5, 0 });
    const QRectF caret = editor.insertionPointRect();
    EXPECT_NEAR(caret.left(), word.right(), 0.5);
    const QRect text = frame.layoutManager()
                           ->boundingRectForGlyphRange({ 0, 11 }, frame.textContainer())
                           .translated(40, 30)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1);
    // From here on plain is this image and hides the helper function of the same name.
    const QImage plain = paint(false);
    EXPECT_GT(changedIn(plain, text), 20);
    EXPECT_EQ(changedIn(plain, QRect(0, 0, 300, 200)), changedIn(plain, text)) << "nothing outside the text";
    EXPECT_GT(changedIn(paint(true), QRect(0, 0, 300, 200)), changedIn(plain, QRect(0, 0, 300, 200)));
    editor.setSelectedRange({ 11, 0 });
    EXPECT_GT(editor.insertionPointRect().left(), caret.left()) << "the end of the text";

    // Turned by 90 degrees about the frame origin, the selection lies below
    // the origin and to its left.
    editor.setFrameRotation(90);
    editor.setSelectedRange({ 0, 5 });
    image = paint(false);
    // A turn by 90 takes a point (x, y) of the frame to (40 - y, 30 + x). The word's bottom
    // becomes the left edge at 40 - bottom, and height and width change places; one pixel is left
    // off on each side.
    EXPECT_GT(
        changedIn(image, QRect(40 - int(word.bottom()) + 1, 30 + 1, int(word.height()) - 2, int(word.width()) - 2)),
        20);
    // The rotation has to be taken back, since the rectangle for the marked text below is again
    // only moved, not turned.
    editor.setFrameRotation(0);

    // Marked text is underlined.
    editor.setSelectedRange({ 11, 0 });
    editor.setMarkedText(QStringLiteral("ka"));
    const QRectF marked = frame.layoutManager()->boundingRectForGlyphRange(editor.markedRange(), frame.textContainer());
    image = paint(false);
    // The searched strip is three pixels high and starts two above the bottom of the marked text:
    // 30 - 2 gives the 28, and 40 + 1 the 41.
    EXPECT_GT(
        changedIn(image, QRect(int(marked.left() + 41), int(marked.bottom() + 28), int(marked.width()) - 2, 3)), 0);
}

TEST(CDDTextBlock, EditsUndoAndRedoThroughTheDocumentsUndoManager)
{
    UndoManager undo;
    TextBlockTestHost host;
    Chain chain;
    chain.storage().setAttributedString(AttributedString(words(30), plain()));
    const AttributedString before = chain.storage().attributedString();
    host.block = &chain.second;
    chain.second.getEditor().setUndoManager(&undo);
    double w = 100;
    double h = 40;
    chain.second.startEditing(150, 0, w, h, taLeft, nullptr, &host, false, tcNone, false, 0.0, false, false);
    // The grouping calls bracket the replacement, so one undo() takes all of it back and one
    // redo() brings it again.
    undo.beginUndoGrouping();
    chain.second.setString(QStringLiteral("NEW"), nullptr);
    undo.endUndoGrouping();
    const AttributedString after = chain.storage().attributedString();
    ASSERT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_EQ(chain.storage().attributedString(), before);
    ASSERT_TRUE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(chain.storage().attributedString(), after);
    chain.second.endEditing();
}

TEST(CDDTextBlock, FontCommands)
{
    CDDTextBlock frame(300, 200);
    frame.setLayoutManager(nullptr, 0);
    frame.invalidateLayout(nullptr, 0, 0, 300, 200, 0);
    frame.IncreaseFontSize(&FontManager::sharedFontManager());
    EXPECT_TRUE(frame.getContents()->isEmpty()) << "nothing for an empty text";

    AttributedString text(QStringLiteral("a"), plain(12));
    AttributeSet rest = plain(20);
    rest.font->setFamily(QStringLiteral("DejaVu Serif"));
    text.append(QStringLiteral("bcd"), rest);
    frame.getContents()->setAttributedString(text);
    bool mixed = false;
    EXPECT_EQ(frame.GetFont(&mixed).pointSizeF(), 12.0);
    EXPECT_TRUE(mixed) << "the first font's run ends before the frame's last glyph";
    EXPECT_TRUE(frame.hitPoint(2, 5, 0, 0));
    EXPECT_FALSE(frame.hitPoint(290, 190, 0, 0));

    // The first character's font a point larger, over the whole text.
    frame.IncreaseFontSize(&FontManager::sharedFontManager());
    for (const qsizetype i : { 0, 3 }) {
        const QFont font = *frame.getContents()->attributesAt(i).font;
        EXPECT_EQ(font.pointSizeF(), 13.0) << i;
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans")) << i;
    }
    // The size is relative here, 13 - 3 = 10, and absolute in the next command. Both work with a
    // null font manager.
    frame.ChangeFontSize(nullptr, -3);
    EXPECT_EQ(frame.getContents()->attributesAt(2).font->pointSizeF(), 10.0);
    frame.SetFontSize(nullptr, 18);
    EXPECT_EQ(frame.getContents()->attributesAt(2).font->pointSizeF(), 18.0);

    // While editing, replaced paragraph attributes are undoable.
    TextBlockTestHost host;
    host.edit(frame, 0, 0, 300, 200);
    const AttributedString before = frame.getAttributedString();
    const AttributeSet replacement = plain(30);
    frame.SetFontAttr(&replacement);
    EXPECT_EQ(frame.getContents()->attributesAt(1).font->pointSizeF(), 30.0);
    host.undo();
    EXPECT_EQ(frame.getAttributedString(), before);
    // The host is declared after the frame here and is destroyed before it, so editing has to end
    // first; otherwise the frame's destructor would reach for a host that is gone.
    frame.endEditing();
}
