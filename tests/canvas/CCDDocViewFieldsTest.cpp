// Column tab stops of linked texts and data holders, the undoable counter
// and file field settings, the document's background, merge fields and
// live links done by the canvas that shows it, the collage hint, and the
// end of the circle-text sheet.
#include "ContentTestSupport.h"

#include "canvas/CCDCollageAlertController.h"
#include "canvas/CDDCircleTextEditor.h"
#include "canvas/ReplaceTextSource.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MainPropertySettings.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTCounterField.h"
#include "kernel/model/CFTFileField.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CircleTextSheet.h"
#include "kernel/text/LayoutManager.h"
#include "kernel/text/TabStops.h"
#include "platform/LiveLinkService.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTimer>

namespace {

// The QFont constructor takes whole points, so int(size) would cut 10.5 to 10. Setting the size
// again with setPointSizeF puts the exact value back, which matters because the tests compare text
// widths to a millionth.
AttributeSet sans(double size)
{
    AttributeSet attributes;
    attributes.font = QFont(QStringLiteral("DejaVu Sans"), int(size));
    attributes.font->setPointSizeF(size);
    return attributes;
}

// Measures with the font that the layout manager derives from the attributes, not with
// attributes.font itself. The expected stops must come from the same font as the fitted ones, or
// they would not agree within 1e-6.
double widthOf(const QString& s, const AttributeSet& attributes)
{
    return QFontMetricsF(LayoutManager::layoutFont(attributes)).horizontalAdvance(s);
}

// Gives the stop locations of the paragraph style in force at one character. The list is empty
// both when there is no paragraph style and when the style has no stops, so an empty result alone
// can't tell these apart.
QList<double> stopsOf(const AttributedString& text, qsizetype at = 0)
{
    QList<double> stops;
    const auto& style = text.attributesAt(at).paragraphStyle;
    if (style)
        for (const ParagraphStyle::TextTab& tab : style->tabStops)
            stops << tab.location;
    return stops;
}

// The default stops in the same form as stopsOf gives them, so that the two lists can be compared
// with ==.
QList<double> defaultStops()
{
    QList<double> stops;
    for (const ParagraphStyle::TextTab& tab : ParagraphStyle::defaultTabStops())
        stops << tab.location;
    return stops;
}

// QVariant::value gives a default-constructed text when the variant holds another type, so a
// component with plain string data looks like an empty text here instead of failing.
AttributedString textOf(const CFTComponent* c)
{
    return c->GetTextData().value<AttributedString>();
}

// Puts a linked text of 100 by 60 at (10, 10) into the element. The cast relies on newTextExt
// making a CFTTextExt. SetObjectData takes a pointer, so the const argument goes in through a
// local copy. An empty text is a valid argument and gives a holder without content.
CFTTextExt* linkedText(CFTCDDocument* element, const AttributedString& text)
{
    auto* linked = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(linked, 10, 10, 100, 60);
    AttributedString copy = text;
    linked->SetObjectData(&copy);
    element->AddObject(linked, 0, false, false, 0, nullptr);
    return linked;
}

// The sender of replaceText: in the records test. Its format and delimiter are the same as those
// the test gives its holders. The two create methods return nothing, so the test depends on the
// text alone. The first column holds "Ann" and "Bartholomew", so a fitted first stop has to lie
// after "Bartholomew".
class TabbedRecords : public QObject, public ReplaceTextSource {
public:
    AttributedString textStorage() const override { return AttributedString(text, sans(10)); }
    QString formatString() const override { return QStringLiteral("#SN"); }
    QString delimiterString() const override { return QStringLiteral("\n"); }
    AttributedString createTextWithFontSize(double) const override { return {}; }
    CFTComponent* createComponentWithText(const AttributedString&, QSizeF) const override { return nullptr; }
    QString text = QStringLiteral("Ann\tLong title here\nBartholomew\tX\n");
};

} // namespace

TEST(TabStops, ColumnsGetStopsAfterTheirWidestCellAndTheDefaultsComeBack)
{
    const AttributeSet ten = sans(10);
    AttributedString text(QStringLiteral("a\tbb\tc\nwide cell\tb\tlast"), ten);
    adjustTabstopsForString(&text);
    // A stop lies one unit after the widest cell of its column, here "wide cell" against "a".
    const double first = std::max(widthOf(QStringLiteral("a"), ten), widthOf(QStringLiteral("wide cell"), ten)) + 1;
    // The second stop counts from the first: "bb" is wider than the "b" below it. The third
    // column, "c" and "last", is the end of the line and needs no stop.
    const double second = first + widthOf(QStringLiteral("bb"), ten) + 1;
    const QList<double> stops = stopsOf(text);
    // Guards the two at() calls below, which must not go past the end of the list.
    ASSERT_GE(stops.size(), 2);
    EXPECT_NEAR(stops.at(0), first, 1e-6);
    EXPECT_NEAR(stops.at(1), second, 1e-6);
    // The default stops past the columns stay; those between them go.
    for (qsizetype i = 2; i < stops.size(); ++i)
        EXPECT_GT(stops.at(i), second);
    // After the fitted stops the list must still run on into the defaults, so its last entry has
    // to be one of them.
    EXPECT_TRUE(defaultStops().contains(stops.last()));
    // The whole text carries the one style.
    EXPECT_EQ(stopsOf(text, text.length() - 1), stops);

    // Resetting must give exactly the default list, at the first and at the last character, with
    // no fitted stop left behind.
    defaultTabstopsForString(&text);
    EXPECT_EQ(stopsOf(text), defaultStops());
    EXPECT_EQ(stopsOf(text, text.length() - 1), defaultStops());

    // The columns are those of the last line; a final line break starts
    // no line; a text without tabs keeps the default stops.
    AttributedString shortLast(QStringLiteral("a\tb\tc\nx\ty\n"), ten);
    // The last line "x\ty" has two cells and so one stop, though the first line has three. The
    // stop at index 1 is therefore already a default one. If the final line break opened an empty
    // line, no column would be fitted at all.
    adjustTabstopsForString(&shortLast);
    EXPECT_NEAR(stopsOf(shortLast).front(), std::max(widthOf("a", ten), widthOf("x", ten)) + 1, 1e-6);
    EXPECT_TRUE(defaultStops().contains(stopsOf(shortLast).at(1)));
    AttributedString noTabs(QStringLiteral("plain"), ten);
    adjustTabstopsForString(&noTabs);
    EXPECT_EQ(stopsOf(noTabs), defaultStops());
    // A null pointer must be accepted; the check is simply that the call returns.
    adjustTabstopsForString(nullptr);
}

// Runs both commands on a mixed selection and then undoes them one by one. Each command changes
// two things on the text, the stops and the flag that asks for automatic fitting.
TEST_F(ContentTest, TheArrangementCommandsSetTheStopsAndTheFlagAndUndoGivesTheTextBack)
{
    bind();
    const AttributeSet ten = sans(10);
    // These attributes carry a font but no paragraph style, which is the state the last undo has
    // to bring back.
    CFTTextExt* text = linkedText(element(), AttributedString(QStringLiteral("Name\tTrack\nSomebody\t2"), ten));
    // A shape has no tab stops; it is selected too, to show that the commands pass over it and
    // still reach the text.
    CFTFilledBasicShape* shape = box(80, 80, 10, 10);
    view().select(text);
    view().select(shape);
    command("adjustTabstopsAction:");
    EXPECT_TRUE(text->needAutoAdjustTabStops());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("COLUMNS_ARRANGEMENT"));
    EXPECT_NEAR(stopsOf(textOf(text)).front(),
        std::max(widthOf(QStringLiteral("Name"), ten), widthOf(QStringLiteral("Somebody"), ten)) + 1, 1e-6);

    command("defaultTabstopsAction:");
    EXPECT_FALSE(text->needAutoAdjustTabStops());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("DEFAULT_ARRANGEMENT"));
    EXPECT_EQ(stopsOf(textOf(text)), defaultStops());
    // The first undo takes back only the default arrangement, so the fitted stops are there again.
    // The second takes back the fitting as well.
    undo().undo();
    EXPECT_NE(stopsOf(textOf(text)), defaultStops());
    undo().undo();
    EXPECT_TRUE(stopsOf(textOf(text)).isEmpty()) << "the text had no paragraph style";

    // A linked text without text is left alone.
    view().deselectAll();
    CFTTextExt* empty = linkedText(element(), AttributedString());
    view().select(empty);
    command("adjustTabstopsAction:");
    // The flag would make later replacements fit the stops, so it must stay off when there was no
    // text to arrange.
    EXPECT_FALSE(empty->needAutoAdjustTabStops());
}

TEST_F(ContentTest, RecordsGoIntoAColumnsArrangedHolderWithFittedStopsAndIntoOthersWithTheDefaults)
{
    bind();
    const AttributeSet ten = sans(10);
    // Both holders get the same old text, format and delimiter and differ only in the flag, so the
    // flag alone can explain the different stops afterwards.
    auto holder = [&](bool columns) {
        CFTTextExt* t = linkedText(element(), AttributedString(QStringLiteral("old"), ten));
        t->SetFormatString(CDDString(QStringLiteral("#SN")));
        t->SetDelimeterString(CDDString(QStringLiteral("\n")));
        t->setNeedAutoAdjustTabStops(columns);
        return t;
    };
    CFTTextExt* arranged = holder(true);
    CFTTextExt* plain = holder(false);
    // Only the arranged holder is selected, since replaceText: works on the selection and the
    // plain one gets its own run below.
    view().select(arranged);
    TabbedRecords records;
    command("replaceText:", &records);
    EXPECT_EQ(textOf(arranged).string(), records.text);
    // The expected width is measured with the attributes the text has after the replacement, so
    // the check doesn't depend on whether the font of the holder or that of the records is used.
    const AttributeSet used = textOf(arranged).attributesAt(0);
    EXPECT_NEAR(stopsOf(textOf(arranged)).front(),
        std::max(widthOf(QStringLiteral("Ann"), used), widthOf(QStringLiteral("Bartholomew"), used)) + 1, 1e-6);

    // Without this the second command would reach the arranged holder again.
    view().deselectAll();
    view().select(plain);
    command("replaceText:", &records);
    EXPECT_EQ(stopsOf(textOf(plain)), defaultStops());
}

// Each setter of the canvas is called once and must be one undo step, so four calls are matched by
// four undos. The label is compared as well as the values, because undo has to renew it too.
TEST_F(ContentTest, CounterAndFileFieldSettingsAreUndoableAndRenewTheLabelWhereItShowsThem)
{
    bind();
    auto* counter = new CFTCounterField(10, 10, element()->getDefComponentText());
    counter->ChangeLabel();
    element()->AddObject(counter, 0, false, false, 0, nullptr);
    auto label = [](const CFTCounterField* f) { return f->getLabel().getString(); };

    canvas->setCounterStartNumberForObject(7, counter);
    canvas->setCounterIncrementForObject(3, counter);
    // Start 7 and increment 3 both show in the label. Each setter must renew it, or one of the old
    // values of 1 would still be there.
    EXPECT_EQ(label(counter), QStringLiteral("Counter 7 by 3"));
    canvas->setCounterNumberOfDigitsForObject(4, counter);
    canvas->setCounterLeadingZerosForObject(true, counter);
    EXPECT_EQ(counter->getDigitsCount(), 4);
    EXPECT_TRUE(counter->hasLeadingZeros());
    EXPECT_EQ(label(counter), QStringLiteral("Counter 7 by 3")) << "the digits are not in the label";
    // Takes back leading zeros, digits, increment and start number, in that order, down to the
    // values of a new counter: one digit, increment 1, start 1.
    for (int i = 0; i < 4; ++i)
        undo().undo();
    EXPECT_FALSE(counter->hasLeadingZeros());
    EXPECT_EQ(counter->getDigitsCount(), 1);
    EXPECT_EQ(counter->getIncrement(), 1);
    EXPECT_EQ(counter->getStartNumber(), 1);
    EXPECT_EQ(label(counter), QStringLiteral("Counter 1 by 1"));

    QFile data(dir.filePath(QStringLiteral("names.csv")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("Ann;Lee\nBob;Ray\n");
    data.close();
    auto* file = new CFTFileField(10, 40, element()->getDefComponentText());
    element()->AddObject(file, 0, false, false, 0, nullptr);
    canvas->setFileFieldFileNameForObject(data.fileName(), file);
    // Taken before the column settings, to compare with the label once the field reads a single
    // column.
    const QString wholeLine = label(file);
    EXPECT_TRUE(wholeLine.contains(QStringLiteral("names.csv"))) << wholeLine.toStdString();
    canvas->setFileCountFieldsForObject(1, file);
    canvas->setFileNumberFieldForObject(2, file);
    canvas->setDelimeterForObject(QStringLiteral(";"), file);
    // A count of 1 reads back as fcColumn, and undo below brings back fcWholeLine.
    EXPECT_EQ(file->getFieldsCount(), fcColumn);
    EXPECT_EQ(file->getNumberField(), 2);
    EXPECT_EQ(file->getDelimiter().getData(), QStringLiteral(";"));
    EXPECT_NE(label(file), wholeLine) << "the column shows in the label";
    // Reset comes before UpdateText so that the field reads from the start of the file. The first
    // line is "Ann;Lee"; split at ";" its second field is "Lee", so field numbers count from 1.
    file->Reset();
    file->UpdateText();
    const QVariant shown = file->GetTextData();
    // The text data may be an attributed text or a plain string; both are accepted, since only the
    // characters matter here.
    EXPECT_EQ(shown.canConvert<AttributedString>() ? shown.value<AttributedString>().string() : shown.toString(),
        QStringLiteral("Lee"));
    // Undoes delimiter, field number, field count and file name. Each of them must be its own
    // step, or the file name would not be empty again.
    for (int i = 0; i < 4; ++i)
        undo().undo();
    EXPECT_EQ(file->getFieldsCount(), fcWholeLine);
    EXPECT_TRUE(file->getFile().GetFile().getData().isEmpty());
    EXPECT_TRUE(file->getDelimiter().getData().isEmpty());

    // Fields of other kinds are left alone and register nothing.
    CFTFilledBasicShape* shape = box(60, 60, 10, 10);
    // The token stands for the state of the undo stack. An equal token after the calls shows that
    // not even an empty step was added.
    const uint64_t steps = undo().stateToken();
    canvas->setCounterStartNumberForObject(9, shape);
    // A counter is a field too, but not a file field, so being some kind of field must not be
    // enough.
    canvas->setFileNumberFieldForObject(3, counter);
    EXPECT_EQ(undo().stateToken(), steps);
}

// With a canvas attached, both operations of the document must go onto the undo stack.
TEST_F(ContentTest, TheDocumentHasItsCanvasMakeTheBackgroundAndFillTheMergeFieldsUndoably)
{
    bind(QSize(600, 600), 200, 100);
    const QString picture = pictureFile(QStringLiteral("tall.png"), QSize(50, 100));
    box(10, 10, 10, 10);
    // The picture must cover the document of 200 by 100. It is 50 by 100, so the larger ratio
    // counts: 200 / 50 = 4 against 100 / 100 = 1. That makes it 200 by 400, and centring gives y =
    // (100 - 400) / 2 = -150.
    ASSERT_TRUE(document->makeNewBackgroundFromContentsOfFile(picture));
    ASSERT_EQ(front().size(), size_t(2));
    const CFTComponent* made = front().front();
    EXPECT_EQ(made->getClassID(), ciPicture) << "at the back";
    EXPECT_EQ(QRectF(made->GetOriginX(), made->GetOriginY(), made->GetSizeX(), made->GetSizeY()),
        QRectF(0, -150, 200, 400));
    ASSERT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_EQ(front().size(), size_t(1));
    // A picture that can't be loaded is reported by the return value.
    EXPECT_FALSE(document->makeNewBackgroundFromContentsOfFile(dir.filePath(QStringLiteral("missing.png"))));

    auto* merge = new CFTAText(10, 10, element()->getDefComponentText(), false);
    // Column index 1 together with row 1 in the call below picks "d" from the rows "a,b" and
    // "c,d", so both count from zero.
    merge->setMergeFieldIndex(1);
    merge->SetString(CDDString(QStringLiteral("before")));
    element()->AddObject(merge, 0, false, false, 0, nullptr);
    QFile csv(dir.filePath(QStringLiteral("rows.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("a,b\nc,d\n");
    csv.close();
    document->fillTextMergeFieldsWithFile(csv.fileName(), 1);
    EXPECT_EQ(merge->GetTextData().toString(), QStringLiteral("d"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_TEXT"));
    undo().undo();
    EXPECT_EQ(merge->GetTextData().toString(), QStringLiteral("before"));
}

// No canvas is attached here, so the document has to place the background itself. The picture and
// the document have the same sizes as in the test above and must give the same rectangle, but with
// nothing to undo.
TEST(DocumentWithoutWindow, TheBackgroundCoversTheElementBehindEverythingAndMergeFieldsFillWithoutUndo)
{
    QTemporaryDir dir;
    QImage image(QSize(50, 100), QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(image.save(path));
    CCDDocument document;
    CFTCDDocument* element = document.ftDocument();
    element->setDocumentSize(200, 100);
    auto* first = new CFTFilledBasicShape(0, 0, 10, 10, element->getDefComponentBox());
    element->AddObject(first, 0, true, false, 0, nullptr);
    ASSERT_TRUE(document.makeNewBackgroundFromContentsOfFile(path));
    // The first component of the list is the one at the back, so the picture has to come before
    // the shape that was added earlier.
    const auto& back = element->GetComponents(0, true, false, 0);
    ASSERT_EQ(back.size(), size_t(2));
    const CFTComponent* picture = back.front();
    EXPECT_EQ(picture->getClassID(), ciPicture);
    EXPECT_EQ(QRectF(picture->GetOriginX(), picture->GetOriginY(), picture->GetSizeX(), picture->GetSizeY()),
        QRectF(0, -150, 200, 400));
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_FALSE(document.makeNewBackgroundFromContentsOfFile(dir.filePath(QStringLiteral("none.png"))));
    // The failed load must not leave an empty picture behind: still the shape and the one
    // background.
    EXPECT_EQ(element->GetComponents(0, true, false, 0).size(), size_t(2));
}

namespace {

// A link without an editor behind it. It tells its delegate of the closing at most once, but
// counts the calls of close().
class ClosingLink : public LiveLink {
public:
    explicit ClosingLink(LiveLinkDelegate* d)
        : delegate(d)
    {
    }
    // The delegate is taken out before it is told, so a further close(), even one made from inside
    // liveLinkDidClose, finds none and only raises the count.
    void close() override
    {
        ++closes;
        if (auto* d = std::exchange(delegate, nullptr))
            d->liveLinkDidClose(this);
    }
    LiveLinkDelegate* delegate;
    int closes = 0;
};

// Installs itself as the shared service for as long as it lives and takes itself out again in the
// destructor, so later tests don't reach a dead object. It accepts any editor and makes a new link
// for each request.
class OneLinkService : public LiveLinkService {
public:
    OneLinkService() { LiveLinkService::setShared(this); }
    ~OneLinkService() override { LiveLinkService::setShared(nullptr); }
    bool isEditorAvailable(const QString&) const override { return true; }
    std::shared_ptr<LiveLink> openItemForEditing(const QString&, const QByteArray&, const QByteArray&,
        const QString&, LiveLinkDelegate* delegate, const QString&) override
    {
        last = std::make_shared<ClosingLink>(delegate);
        return last;
    }
    // Shares the newest link with the test, which can close it as the editor would and can still
    // look at it after the document has let go.
    std::shared_ptr<ClosingLink> last;
};

} // namespace

TEST_F(ContentTest, TheDocumentKeepsTheOpenLinksAndTheyCloseWithTheCanvas)
{
    bind();
    OneLinkService service;
    CFTPicture* pict = picture(10, 10, 40, 40);
    // The picture gets the identifier of an editor as its link data; the service says yes to
    // whatever identifier it is asked about.
    pict->getData()->setLiveLinkData({ { QStringLiteral("BundleIdentifier"), QStringLiteral("org.example.textart") } });
    view().select(pict);
    command("editTetherItems:");
    ASSERT_TRUE(service.last);
    ASSERT_EQ(document->activeLinks().size(), size_t(1));
    EXPECT_EQ(document->activeLinks().front().get(), service.last.get());
    EXPECT_EQ(service.last->representedObject(), pict);
    // Closed from the other side, the document forgets it.
    service.last->close();
    EXPECT_TRUE(document->activeLinks().empty());

    command("editTetherItems:");
    ASSERT_EQ(document->activeLinks().size(), size_t(1));
    // A second owner keeps the link alive, so its count can be read after the document is gone.
    const std::shared_ptr<ClosingLink> open = service.last;
    // The scroll view goes first, and the canvas with it, while the document lives on. The link
    // must be closed at this point, not only with the document.
    scroll.reset();
    EXPECT_EQ(open->closes, 1) << "no canvas is left to take its edits";
    document.reset();
    // The document closes its link once more when it goes. The first close cleared the delegate,
    // so nobody is told a second time.
    EXPECT_EQ(open->closes, 2);
}

TEST_F(ContentTest, TheCollageHintShowsUntilItsBoxIsTicked)
{
    bind();
    // The controller is shared and its setting is stored, so the test first sets a known state.
    CCDCollageAlertController& hint = CCDCollageAlertController::collageAlert();
    // The argument is the state of the box, while the getter without an argument says whether the
    // hint will show. False here therefore makes the getter answer true.
    hint.showDialogAtStartupCheck(false);
    // A collage package written by a canvas of its own.
    CCDDocument source;
    CCDDocScrollView sourceScroll;
    sourceScroll.docView()->setDocument(&source);
    source.ftDocument()->AddObject(
        new CFTFilledBasicShape(0, 0, 30, 30, source.ftDocument()->getDefComponentBox()), 0, false, false, 0, nullptr);
    ASSERT_TRUE(sourceScroll.docView()->addSelectionToBackgroundLibraryWithName(dir.path(), QStringLiteral("c")));
    const QString package = dir.filePath(QStringLiteral("c.tldoc"));

    int shown = 0;
    bool modal = false;
    bool boxShownTicked = true;
    // Must be called before the drop, because the drop doesn't return until the hint is closed.
    // The timer fires while the dialog is waiting, notes what it sees and presses OK. A dialog
    // that isn't visible leaves the count as it was.
    auto answer = [&](bool tick) {
        QTimer::singleShot(50, [&, tick] {
            QDialog* dialog = hint.window();
            if (!dialog->isVisible())
                return;
            ++shown;
            modal = dialog->windowModality() == Qt::WindowModal && dialog->parentWidget() == canvas->window();
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("showDialogAtStartupCheck"));
            // Read before any click, so this is the state in which the dialog opened.
            boxShownTicked = box->isChecked();
            if (tick)
                box->click();
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
    };
    auto data = std::make_unique<QMimeData>();
    // The dragged data is the path of the package as UTF-8, not its content.
    data->setData(CCDDocView::collageMimeType, package.toUtf8());
    const size_t before = front().size();
    answer(false);
    canvas->concludeDragOperation(data.get(), QPointF(60, 60));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(boxShownTicked);
    EXPECT_EQ(front().size(), before + 1) << "the collage follows the hint";
    EXPECT_TRUE(hint.showDialogAtStartupCheck());

    answer(true);
    canvas->concludeDragOperation(data.get(), QPointF(60, 60));
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(hint.showDialogAtStartupCheck());
    // The tick must also reach the stored defaults, not just the controller.
    EXPECT_FALSE(UserDefaults::boolForKey(kShowCollageDialogSetting.name()));

    answer(false);
    canvas->concludeDragOperation(data.get(), QPointF(60, 60));
    EXPECT_EQ(shown, 2) << "ticked, the hint stays away";
    // Three drops make three new objects: the tick stops the hint, not the collage.
    EXPECT_EQ(front().size(), before + 3);
}

// Opens the sheet twice and ends it once with its button and once by rejecting the dialog. Both
// ways must end the editing in the circle text and in the view's mode.
TEST_F(ContentTest, TheEndOfTheCircleTextSheetEndsTheKernelsTextEditing)
{
    CircleTextSheet::setFactory([] { return std::make_unique<CDDCircleTextEditor>(); });
    bind();
    auto* circle = new CFTACircleText(20, 20, 80, 80, element()->getDefComponentText());
    element()->AddObject(circle, 0, false, false, 0, nullptr);
    for (const char* button : { "btnClose", "escape" }) {
        view().deselectAll();
        // The frame runs from 20 to 100, so the top of the circle is at (60, 20); the click lands
        // one unit below it.
        doubleClick(at(60, 21));
        QApplication::processEvents();
        ASSERT_TRUE(circle->isEditing()) << button;
        ASSERT_EQ(view().getOperMode(), omTextEditing) << button;
        QDialog* sheet = canvas->window()->findChild<QDialog*>(QStringLiteral("CircleTextEditor"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        // QDialog turns the Escape key into reject(), so calling it takes the same way out without
        // a key event.
        if (QByteArray(button) == "escape")
            sheet->reject();
        else
            sheet->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        QApplication::processEvents();
        EXPECT_FALSE(circle->isEditing()) << button;
        EXPECT_NE(view().getOperMode(), omTextEditing) << button;
    }
    // The factory is global, so it is taken out again for the tests that follow.
    CircleTextSheet::setFactory(nullptr);
}
