// Imported data into the design: merge fields, records replacing the text
// of data holders, artworks shared out to replaceable pictures, and live
// links (a fake service, and the exchange-file service with a real editor
// program started from the allow-list).
#include "ContentTestSupport.h"

#include "ImportRecordsDouble.h"
#include "canvas/ReplaceTextSource.h"
#include "canvas/SenderValues.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/text/FontManager.h"
#include "kernel/foundation/PropertyList.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CCLayoutManager.h"
#include "platform/ExchangeFileLiveLinkService.h"
#include "platform/LiveLinkService.h"
#include "platform/Localization.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

namespace {

// A sender for the replaceText: command that gives fixed records and notes the font size it was
// asked for. It is a QObject so that it can be sent with a command, and a ReplaceTextSource so
// that the canvas can ask it for the text, format and delimiter.
class Records : public QObject, public ReplaceTextSource {
public:
    AttributedString textStorage() const override { return AttributedString(text); }
    QString formatString() const override { return format; }
    QString delimiterString() const override { return delimiter; }
    // Notes the size for the test and returns the text without applying it.
    AttributedString createTextWithFontSize(double size) const override
    {
        askedSize = size;
        return AttributedString(text);
    }
    // Makes a text with one block of the size asked for, standing at (0, 0); the place in the
    // design is left to the canvas.
    CFTComponent* createComponentWithText(const AttributedString& t, QSizeF size) const override
    {
        CFTComponent* c = CFTTextServices::shared().newTextExt(0, 0);
        CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(c, 0, 0, size.width(), size.height());
        // SetObjectData takes a pointer to data that is not const, so it is given a local copy
        // instead of the parameter.
        AttributedString copy = t;
        c->SetObjectData(&copy);
        return c;
    }
    // One record of two columns with a tab between them; tests overwrite these fields before they
    // send the command.
    QString text = QStringLiteral("One\tTwo");
    QString format = QStringLiteral("#SN");
    QString delimiter = QStringLiteral(",");
    // Mutable because the method that sets it is const in the interface.
    mutable double askedSize = 0;
};

// Adds a text to the element that holds "old", with the given format and delimiter. The format is
// what makes it a data holder, so an empty one gives a text that replacing must pass over.
CFTTextExt* holder(CFTCDDocument* element, const QString& format, const QString& delimiter)
{
    auto* text = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, 10, 10, 80, 40);
    text->SetString(CDDString(QStringLiteral("old")));
    text->SetFormatString(CDDString(format));
    text->SetDelimeterString(CDDString(delimiter));
    element->AddObject(text, 0, false, false, 0, nullptr);
    return text;
}

// The text data comes as a variant that may hold an attributed string or a plain one; both are
// reduced to their characters.
QString plain(const CFTComponent* c)
{
    const QVariant data = c->GetTextData();
    return data.canConvert<AttributedString>() ? data.value<AttributedString>().string() : data.toString();
}

} // namespace

TEST_F(ContentTest, ReplaceTextWithNothingSelectedInsertsASmallTextLeftOfTheMiddle)
{
    bind();
    Records records;
    command("replaceText:", &records);
    ASSERT_EQ(front().size(), size_t(1));
    // The canvas asks the source for text at size 8, which is what makes the inserted text small.
    EXPECT_EQ(records.askedSize, 8);
    auto* inserted = dynamic_cast<CFTTextExt*>(front().front());
    ASSERT_TRUE(inserted);
    const CFTComponent* text = inserted->textBlocks().front();
    // The block is 100 by 100. With its top at 10 it leaves ten points free above and below on the
    // 120 point element.
    EXPECT_EQ(QRectF(text->GetOriginX(), text->GetOriginY(), text->GetSizeX(), text->GetSizeY()),
        QRectF(20, 10, 100, 100));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("INSERT_OBJECT"));
}

// On a 120 mm CD label the records text lands left of the middle, its right
// edge over the hole's left side: once drawn, every record is shown, the
// lines at the hole's height shortened beside it.
TEST_F(ContentTest, RecordsInsertedOnACDLabelShowEveryLineBesideTheHole)
{
    // 120 mm is about 340 points. With the hole 41 mm across, about 116 points, the hole's left
    // side lies near 170 - 58 = 112.
    const double size = 120 * kPointsPerMillimetre;
    bind(QSize(800, 800), size, size);
    document->setInnerDiameter(41 * kPointsPerMillimetre);
    Records records;
    QStringList tracks;
    for (int i = 1; i <= 6; ++i)
        tracks << QStringLiteral("Track %1").arg(i);
    // One record on each line, six in all, so the number of lines can be compared with the number
    // of tracks below.
    records.text = tracks.join(u'\n');
    command("replaceText:", &records);
    ASSERT_EQ(front().size(), size_t(1));
    auto* inserted = dynamic_cast<CFTTextExt*>(front().front());
    ASSERT_TRUE(inserted);
    const auto* frame = static_cast<const CFTTextBlock*>(inserted->textBlocks().front());
    ASSERT_EQ(frame->GetOriginX(), 20);
    // Its right edge reaches over the hole's left side, short of its middle.
    const double right = frame->GetOriginX() + frame->GetSizeX();
    // These two assertions guard the test's premise: if the frame did not reach the hole, the
    // lines would need no shortening and the checks after drawing would prove nothing.
    ASSERT_GT(right, size / 2 - 41 * kPointsPerMillimetre / 2);
    ASSERT_LT(right, size / 2);

    // Drawing comes before the layout is read, because the checks are about the lines as they
    // stand once the label has been drawn.
    grab();
    const CCLayoutManager* manager = frame->getLayoutManager();
    // The range of characters that found room in the frame; text that did not fit would make it
    // shorter than the whole.
    const AttributedString::Range shown = manager->characterRangeForTextContainer(frame->textContainer());
    EXPECT_EQ(shown.location, 0);
    EXPECT_EQ(shown.length, records.text.length()) << "shown: " << qPrintable(records.text.mid(0, shown.length));
    // One line fragment for each track: the lines beside the hole are shortened but do not break
    // in two.
    EXPECT_EQ(manager->lineFragments().size(), size_t(tracks.size()));
}

TEST_F(ContentTest, ReplacedRecordsTurnTheColumnsFlagOffUnlessOnePerLine)
{
    bind();
    CFTTextExt* text = holder(element(), QStringLiteral("#SN"), QStringLiteral("\n"));
    // The flag starts on, so the first replacement can show that it is kept and the second that it
    // is turned off.
    text->setNeedAutoAdjustTabStops(true);
    view().select(text);
    Records records;
    // Holder and source both put one record on a line, the case in which the columns flag must
    // survive.
    records.delimiter = QStringLiteral("\n");
    command("replaceText:", &records);
    EXPECT_EQ(plain(text), QStringLiteral("One\tTwo"));
    EXPECT_TRUE(text->needAutoAdjustTabStops());
    records.delimiter = QStringLiteral(",");
    records.text = QStringLiteral("Three");
    command("replaceText:", &records);
    EXPECT_FALSE(text->needAutoAdjustTabStops());
    // The holder takes over the source's delimiter together with its text.
    EXPECT_EQ(text->GetDelimiterString().getData(), QStringLiteral(","));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_TEXT"));
    // One undo reverses the second replacement alone, and brings back the columns flag along with
    // the text.
    undo().undo();
    EXPECT_EQ(plain(text), QStringLiteral("One\tTwo"));
    EXPECT_TRUE(text->needAutoAdjustTabStops());
    // A text without a format is no data holder.
    CFTTextExt* plainText = holder(element(), QString(), QStringLiteral(","));
    // Selecting adds to what is selected, so the first holder is dropped before the plain text is
    // chosen.
    view().deselectAll();
    view().select(plainText);
    command("replaceText:", &records);
    EXPECT_EQ(plain(plainText), QStringLiteral("old"));
}

TEST_F(ContentTest, ArtworksGoToReplaceablePicturesInTurnRestartingOnEveryElementAndOneUndoRestoresAll)
{
    bind();
    auto* second = new CFTCDDocument();
    second->setDocumentSize(120, 120);
    document->addDesignElement(second);
    std::vector<CFTPicture*> pictures;
    // Five replaceable pictures for three artworks, so that the artworks run out and have to start
    // over.
    for (int i = 0; i < 5; ++i) {
        pictures.push_back(picture(10 + 20 * i, 10, 15, 15));
        pictures.back()->setReplaceable(true);
    }
    auto* onSecond = new CFTPicture(CDDPicture(bitmap()));
    onSecond->SetOrigin(10, 10);
    onSecond->SetSize(15, 15);
    onSecond->setReplaceable(true);
    // Goes to the second element with a flag that the other objects of this test leave false, so
    // the search for replaceable pictures has to reach beyond the current element's front layer.
    second->AddObject(onSecond, 0, true, false, 0, nullptr);
    CFTTextExt* text = holder(element(), QStringLiteral("#SN"), QStringLiteral("\n"));

    ImportRecordsDouble import;
    import.records = { QVariantMap { { QStringLiteral("Name"), QStringLiteral("Song A") } },
        QVariantMap { { QStringLiteral("Name"), QStringLiteral("Song B") } } };
    // The images are kept here because the checks compare pointers: a picture must hold the very
    // image that was shared out.
    std::vector<std::shared_ptr<PictureImage>> art;
    for (int i = 0; i < 3; ++i) {
        art.push_back(bitmap(QSize(10 + i, 10)));
        import.artworks << QVariantMap { { QStringLiteral("image"), QVariant::fromValue(art.back()) } };
    }
    // The original image, kept so that undo can be checked against the same object.
    const auto before = imageOf(pictures[0]);
    command("rearrangeDataHolders:", &import);
    // Picture i gets artwork i modulo 3: the fourth starts again at artwork 0 and the fifth gets
    // artwork 1.
    const int expected[] = { 0, 1, 2, 0, 1 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(imageOf(pictures[i]), art[expected[i]]) << i;
    // Counting on across elements would have given this sixth picture artwork 5 modulo 3 = 2;
    // artwork 0 shows that the count restarts.
    EXPECT_EQ(imageOf(onSecond), art[0]);
    // The frame stays where it was.
    EXPECT_EQ(QSizeF(pictures[0]->GetSizeX(), pictures[0]->GetSizeY()), QSizeF(15, 15));
    // The same command fills the data holder from the records, beside the pictures.
    EXPECT_TRUE(plain(text).contains(QLatin1String("Song A")));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_TEXT"));
    undo().undo();
    EXPECT_EQ(imageOf(pictures[0]), before);
    EXPECT_EQ(plain(text), QStringLiteral("old"));
    // Nothing is left to undo, so text and pictures on both elements were changed in a single
    // step.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ContentTest, MergeFieldsAreFilledOnEveryElementAndLayerBelowTheCount)
{
    bind();
    auto* second = new CFTCDDocument();
    second->setDocumentSize(120, 120);
    document->addDesignElement(second);
    // Adds a text bound to the given column to the given element, on the back or the front layer.
    // Each starts as "field", so one that was not filled can be recognised.
    auto mergeText = [](CFTCDDocument* element, int column, bool back) {
        CFTComponent* c = CFTTextServices::shared().newText(5, 5, element->getDefComponentText());
        CFTTextServices::shared().setMergeFieldIndex(c, column);
        c->SetString(CDDString(QStringLiteral("field")));
        element->AddObject(c, 0, back, false, 0, nullptr);
        return c;
    };
    CFTComponent* a = mergeText(element(), 0, false);
    CFTComponent* b = mergeText(second, 1, true);
    CFTComponent* beyond = mergeText(second, 2, false);
    // Two values fill columns 0 and 1. The third text asks for column 2, which lies past the end,
    // and keeps what it had.
    canvas->fillTextMergeFieldsWithArray({ QStringLiteral("first"), QStringLiteral("second") });
    EXPECT_EQ(plain(a), QStringLiteral("first"));
    EXPECT_EQ(plain(b), QStringLiteral("second"));
    EXPECT_EQ(plain(beyond), QStringLiteral("field"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_TEXT"));
}

// ---- Live links -------------------------------------------------------------------

namespace {

// A link without an editor behind it: a test plays the editor by calling the delegate itself.
class FakeLink : public LiveLink {
public:
    explicit FakeLink(LiveLinkDelegate* d)
        : delegate(d)
    {
    }
    void close() override
    {
        if (delegate)
            delegate->liveLinkDidClose(this);
        // Cleared after the delegate has been told, so a second close does not report again.
        delegate = nullptr;
    }
    LiveLinkDelegate* delegate;
};

// Takes the place of the shared live-link service for as long as it exists and removes itself
// afterwards. One at a time, then: the destructor clears the shared service whoever set it.
class FakeLiveLinks : public LiveLinkService {
public:
    FakeLiveLinks() { LiveLinkService::setShared(this); }
    ~FakeLiveLinks() override { LiveLinkService::setShared(nullptr); }
    bool isEditorAvailable(const QString& bundle) const override { return allowed.contains(bundle); }
    std::shared_ptr<LiveLink> openItemForEditing(const QString& bundle, const QByteArray& data, const QByteArray&,
        const QString&, LiveLinkDelegate* delegate, const QString& key) override
    {
        // Noted before the check, so that refused requests are recorded as well.
        opened << bundle;
        lastData = data;
        if (!allowed.contains(bundle))
            return nullptr;
        auto link = std::make_shared<FakeLink>(delegate);
        link->setItemKey(key);
        // Shared with the test, which reaches the delegate through it to send edits.
        last = link;
        return link;
    }
    QStringList allowed;
    QStringList opened;
    QByteArray lastData;
    std::shared_ptr<FakeLink> last;
};

} // namespace

TEST_F(ContentTest, AnEditReceivedReplacesTheLinkedPicturesImageUndoably)
{
    bind();
    FakeLiveLinks links;
    // The picture below carries the same identifier in its live-link data; the two must match for
    // the link to open.
    links.allowed << QStringLiteral("org.example.textart");
    CFTPicture* pict = picture(10, 10, 40, 40);
    pict->getData()->setLiveLinkData({ { QStringLiteral("BundleIdentifier"), QStringLiteral("org.example.textart") } });
    view().select(pict);
    command("editTetherItems:");
    ASSERT_TRUE(links.last);
    // A link that opens must not raise the alert as well.
    EXPECT_TRUE(prompter.titles.isEmpty());
    QVariantMap sent;
    // What the editor receives has to be a readable property list that still carries the item's
    // identifier.
    ASSERT_TRUE(readPropertyListData(links.lastData, &sent));
    EXPECT_EQ(sent.value(QStringLiteral("BundleIdentifier")).toString(), QStringLiteral("org.example.textart"));

    const auto before = imageOf(pict);
    QImage edited(64, 32, QImage::Format_ARGB32);
    edited.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    edited.save(&buffer, "PNG");
    const QByteArray newData = propertyListXml({ { QStringLiteral("BundleIdentifier"), QStringLiteral("org.example.textart") },
        { QStringLiteral("Text"), QStringLiteral("edited") } });
    // Plays the editor's part: new picture bytes, new item data and a new key reach the canvas
    // through the link's delegate.
    links.last->delegate->liveLinkDidReceiveEdit(links.last.get(), png, newData, QStringLiteral("key-2"));
    EXPECT_EQ(imageOf(pict)->pixelSize(), QSize(64, 32));
    EXPECT_EQ(pict->picture().liveLinkData().value(QStringLiteral("Text")).toString(), QStringLiteral("edited"));
    // Data that is no property-list dictionary leaves the item data alone.
    links.last->delegate->liveLinkDidReceiveEdit(links.last.get(), png, QByteArray("[1, 2]"), QStringLiteral("k"));
    EXPECT_EQ(pict->picture().liveLinkData().value(QStringLiteral("Text")).toString(), QStringLiteral("edited"));
    ASSERT_TRUE(undo().canUndo());
    // Two edits were received, the second with unusable item data but a valid picture, and each is
    // a step of its own. Two undos therefore lead back to the image from before.
    undo().undo();
    undo().undo();
    EXPECT_EQ(imageOf(pict), before);
}

TEST_F(ContentTest, AnItemNoAllowedEditorCanOpenShowsTheAlert)
{
    bind();
    // Nothing is put on the allowed list, so every identifier is refused by this service.
    FakeLiveLinks links;
    CFTPicture* pict = picture(10, 10, 40, 40);
    pict->getData()->setLiveLinkData({ { QStringLiteral("BundleIdentifier"), QStringLiteral("com.unknown") } });
    view().select(pict);
    command("editTetherItems:");
    ASSERT_EQ(prompter.titles.size(), 1);
    EXPECT_EQ(prompter.titles.front(), Localization::text("Vexmor"));
    // A picture without live-link data opens nothing and says nothing.
    view().deselectAll();
    view().select(picture(60, 10, 20, 20));
    command("editTetherItems:");
    // The count is still one, from the first picture: the second adds no alert.
    EXPECT_EQ(prompter.titles.size(), 1);
}

TEST_F(ContentTest, TheExchangeServiceStartsOnlyAnAllowedEditorAndHearsItsEdit)
{
    QTemporaryDir work;
    const QString editor = work.filePath(QStringLiteral("editor.sh"));
    // The picture the script copies over the one it was handed, which is the edit the service must
    // notice.
    const QString replacement = pictureFile(QStringLiteral("edited.png"), QSize(33, 11), Qt::blue);
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Arguments: --source-name N --item-key K picture data.
    // The arguments are noted before the edit lands, so they are there
    // once the edit is heard.
    script.write(QStringLiteral("#!/bin/sh\nsleep 0.2\necho \"$2|$4\" > '%2'\ncp '%1' \"$5\"\n")
                     .arg(replacement, work.filePath(QStringLiteral("args")))
                     .toUtf8());
    script.close();
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    ExchangeFileLiveLinkService service(work.path());
    // Keeps the last image and key it was sent and counts the closings, for the checks after the
    // wait.
    struct Heard : LiveLinkDelegate {
        void liveLinkDidClose(LiveLink*) override { ++closed; }
        void liveLinkDidReceiveEdit(LiveLink*, const QByteArray& i, const QByteArray&, const QString& k) override
        {
            image = i;
            key = k;
        }
        QByteArray image;
        QString key;
        int closed = 0;
    } heard;
    QSettings settings(QStringLiteral("Quorvane Software"), QStringLiteral("Tessaline"));
    // An entry left by an earlier run would make the refusals below fail, so the list is removed
    // and the change written out before the service is asked.
    settings.remove(QString::fromLatin1(LiveLinkService::editorsKey));
    settings.sync();
    EXPECT_FALSE(service.isEditorAvailable(QStringLiteral("org.example.textart")));
    // Refused although the call is complete: without an entry in the list no link comes back.
    EXPECT_FALSE(service.openItemForEditing(QStringLiteral("org.example.textart"), "<plist/>", "x",
        QStringLiteral("Doc"), &heard, QStringLiteral("k1")));
    settings.setValue(QString::fromLatin1(LiveLinkService::editorsKey),
        QVariantMap { { QStringLiteral("org.example.textart"), editor } });
    settings.sync();
    // The title holds a semicolon and spaces on purpose. A shell would split it into two commands,
    // while a direct start passes it on whole.
    auto link = service.openItemForEditing(
        QStringLiteral("org.example.textart"), "<plist/>", "x", QStringLiteral("Doc; rm -rf"), &heard, QStringLiteral("k1"));
    ASSERT_TRUE(link);
    QElapsedTimer timer;
    timer.start();
    // The edit is heard through the event loop, so events are processed while waiting. The loop
    // ends as soon as an image arrives and gives up after ten seconds, well beyond the script's
    // pause of 0.2 seconds.
    while (heard.image.isEmpty() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(heard.image.isEmpty());
    // The edit comes back under the key that the item was opened with.
    EXPECT_EQ(heard.key, QStringLiteral("k1"));
    QFile args(work.filePath(QStringLiteral("args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The title reached the editor as one argument, never through a shell.
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("Doc; rm -rf|k1"));
    // Closing must reach the delegate once; a count of two would mean that it was told again.
    link->close();
    EXPECT_EQ(heard.closed, 1);
    // Takes the test's editor back out of the stored list, since its script disappears with the
    // temporary directory.
    settings.remove(QString::fromLatin1(LiveLinkService::editorsKey));
}

namespace {

// Turns every font bold.
class BoldManager : public QObject, public FontManager {
public:
    // Changes the weight on a copy and keeps family and size, so runs of different sizes stay
    // different after the conversion.
    QFont convertFont(const QFont& font) const override
    {
        QFont bold = font;
        bold.setBold(true);
        return bold;
    }
};

} // namespace

TEST_F(ContentTest, UndoOfAFontChangeGivesEveryRunItsOwnFormattingBack)
{
    bind();
    auto* text = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, 10, 10, 80, 40);
    AttributeSet small, large;
    small.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    large.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    AttributedString mixed(QStringLiteral("smallLARGE"), small);
    // Characters 0 to 4 keep size 9 and the range of five from index 5 gets size 20, which gives
    // two runs in one text.
    mixed.setAttributes(large, AttributedString::Range { 5, 5 });
    text->SetObjectData(&mixed);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    view().select(text);
    BoldManager bold;
    // The command's sender converts the fonts, so the change is whatever this manager makes of
    // each font.
    command("changeAttributes:", &bold);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_FONT"));
    const AttributedString changed = text->GetTextData().value<AttributedString>();
    EXPECT_TRUE(changed.attributesAt(0).font->bold());
    // Index 7 lies in the second run. Its size of 20 must survive, which shows that the fonts are
    // converted run by run and the first run's font is not spread over the whole text.
    EXPECT_EQ(changed.attributesAt(7).font->pointSizeF(), 20);
    undo().undo();
    const AttributedString restored = text->GetTextData().value<AttributedString>();
    EXPECT_FALSE(restored.attributesAt(0).font->bold());
    // Index 0 and index 7 are checked apart: an undo that put one font back over the whole text
    // would give both the same size.
    EXPECT_EQ(restored.attributesAt(0).font->pointSizeF(), 9);
    EXPECT_EQ(restored.attributesAt(7).font->pointSizeF(), 20);
}
