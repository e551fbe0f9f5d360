// Imported records and pictures laid into a project, as the new-document
// assistant does it: merge texts of the first page (groups expanded, both
// lists) take the records through their own format with their own
// formatting, tab stops and list type; a format without an available field
// leaves the text; replaceable pictures take the artworks in turn (1, 2,
// 1, the next element restarting), a file that cannot be read leaves the
// placeholder, and the data reference is the picture's temporary copy.
#include "import/DataHolderFill.h"

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Image = std::shared_ptr<PictureImage>;

// Builds a text with a merge format. The caller owns it until add() hands it to an element.
CFTTextExt* linkedText(const QString& format, const QString& delimiter, listType list = ltNone)
{
    auto* text = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
    // Gives the text the block from which the merge test later reads the list type, through
    // textBlocks().
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, 10, 10, 200, 60);
    // Serves as a marker: a text that the fill must leave alone still reads "template text"
    // afterwards.
    text->SetString(CDDString(QStringLiteral("template text")));
    text->SetFormatString(CDDString(format));
    text->SetDelimeterString(CDDString(delimiter));
    text->SetListType(list);
    return text;
}

CFTACircleText* circleText(const QString& format, const QString& delimiter)
{
    auto* text = static_cast<CFTACircleText*>(CFTTextServices::shared().newCircleText(20, 20, nullptr));
    text->SetString(CDDString(QStringLiteral("round")));
    text->SetFormatString(CDDString(format));
    text->SetDelimeterString(CDDString(delimiter));
    return text;
}

Image bitmap(QSize size)
{
    // QImage does not clear its pixels when made with a size, so the fill is needed for defined
    // contents.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return PictureImage::fromBitmap(image);
}

// A placeholder picture 40 × 20 (a square image in it is cropped).
CFTPicture* placeholder(bool replaceable = true)
{
    // The sizes tell the images apart: 8 by 8 means untouched, while the artworks used below are
    // 30 by 30 and 12 by 12.
    auto* c = new CFTPicture(CDDPicture(bitmap(QSize(8, 8))));
    c->SetOrigin(5, 5);
    // The frame is twice as wide as high, so a square artwork cannot fill it without being
    // cropped. The test of hasSrcRect() depends on this.
    c->SetSize(40, 20);
    c->setReplaceable(replaceable);
    return c;
}

QSize imageSize(const CFTPicture* picture)
{
    const PictureImage* image = picture->picture().getData().get();
    // Without an image the answer is QSize(), which is -1 by -1 and so equals none of the sizes
    // expected in the tests.
    return image ? image->size().toSize() : QSize();
}

QString plain(const CFTComponent* c)
{
    const QVariant data = c->GetTextData();
    // The variant may hold an attributed string or a simple text. Both are reduced to their
    // characters, so one comparison serves linked and circle texts.
    return data.canConvert<AttributedString>() ? data.value<AttributedString>().string() : data.toString();
}

QVariantMap record(const QString& name)
{
    return { { QStringLiteral("Name"), name } };
}

class DataHolderFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Two elements, because the fill has to reach further than the first one and the pictures
        // are dealt out for each element.
        for (int i = 0; i < 2; ++i) {
            auto* element = new CFTCDDocument();
            element->setDocumentSize(300, 300);
            project.AddDocument(element);
        }
    }
    // The cast relies on SetUp, which puts nothing but CFTCDDocument objects into the project.
    CFTCDDocument* element(int i) { return static_cast<CFTCDDocument*>(project.getDocument(i)); }
    void add(CFTComponent* c, int index = 0, bool background = false)
    {
        // The flag chooses between the background list and the ordinary one of the element; the
        // tests need both, since the fill goes through both.
        element(index)->AddObject(c, 0, background, false, 0, nullptr);
    }
    QString pictureFile(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(name);
        // The file format follows from the extension of the name, so callers pass one such as
        // "cover.png".
        image.save(path);
        return path;
    }

    QTemporaryDir dir;
    // Declared after the folder and therefore destroyed before it, so the project is gone by the
    // time the picture files are removed.
    CFTCDDocumentController project;
};

} // namespace

TEST_F(DataHolderFillTest, MergeTextsTakeTheRecordsThroughTheirOwnFormat)
{
    CFTTextExt* songs = linkedText(QStringLiteral("#SN"), QStringLiteral("\n"), ltBullet);
    CFTACircleText* round = circleText(QStringLiteral("#SN"), QStringLiteral(", "));
    // The circle text goes in only as a member of the group, so it is filled only if the fill
    // looks inside groups.
    auto* group = new CFTGroup(std::vector<CFTComponent*> { round });
    CFTTextExt* columns = linkedText(QStringLiteral("#SN\t#SN"), QStringLiteral("\n"));
    // This flag is the sole difference between "columns" and "defaults". Their format is the same,
    // so a difference in tab stops later on comes from the flag.
    columns->setNeedAutoAdjustTabStops(true);
    CFTTextExt* defaults = linkedText(QStringLiteral("#SN\t#SN"), QStringLiteral("\n"));
    // The records hold nothing but "Name", so this format finds no field and the text must stay.
    // The next text has no format at all and must stay for that reason.
    CFTTextExt* unavailable = linkedText(QStringLiteral("#AR"), QStringLiteral("\n"));
    CFTTextExt* noFormat = linkedText(QString(), QStringLiteral("\n"));
    CFTTextExt* behind = linkedText(QStringLiteral("#SN"), QStringLiteral("/"));
    CFTTextExt* second = linkedText(QStringLiteral("#SN"), QStringLiteral(" "));
    for (CFTComponent* c : std::vector<CFTComponent*> { songs, group, columns, defaults, unavailable, noFormat })
        add(c);
    add(behind, 0, true);
    add(second, 1);

    const QVariantList records = { record(QStringLiteral("Song A")), record(QStringLiteral("Song B")) };
    // One call fills both elements. Each text joins the two records with its own delimiter, so the
    // same data gives "Song A/Song B" in one and "Song A Song B" in another.
    DataHolderFill::fillDocumentControllerWithData(&project, records);
    // The bullet list the text had marks every record.
    const QString bulleted = QStringLiteral("\t\u2022\tSong A\n\t\u2022\tSong B");
    EXPECT_EQ(plain(songs), bulleted);
    EXPECT_EQ(plain(round), QStringLiteral("Song A, Song B")) << "a member of a group";
    EXPECT_EQ(plain(behind), QStringLiteral("Song A/Song B")) << "the background list too";
    EXPECT_EQ(plain(second), QStringLiteral("Song A Song B")) << "every element";
    EXPECT_EQ(plain(unavailable), QStringLiteral("template text")) << "no field of the format in the records";
    EXPECT_EQ(plain(noFormat), QStringLiteral("template text"));
    // The bullets appear as characters in the text, so the list type is checked separately on each
    // block.
    for (CFTTextBlock* frame : songs->textBlocks())
        EXPECT_EQ(frame->GetListType(), ltBullet) << "the list type stays";

    // "Need Autoadjust Tabtops": the columns get stops of their own width.
    const auto stopsOf = [](const CFTComponent* c) {
        // Looks at the style of the first character. Where none is set it falls back to the stops
        // of a default ParagraphStyle, so "no style" and "default stops" compare as equal.
        const auto style = c->GetTextData().value<AttributedString>().attributesAt(0).paragraphStyle;
        return style ? style->tabStops : ParagraphStyle().tabStops;
    };
    // Checks only that the stops differ from the defaults, since their exact positions depend on
    // the measured width of the text.
    EXPECT_NE(stopsOf(columns), ParagraphStyle().tabStops);
    EXPECT_EQ(stopsOf(defaults), ParagraphStyle().tabStops);

    // No records: nothing changes.
    DataHolderFill::fillDocumentControllerWithData(&project, {});
    // A null controller must be accepted too. The check that follows covers this call and the one
    // with no records.
    DataHolderFill::fillDocumentControllerWithData(nullptr, records);
    EXPECT_EQ(plain(songs), bulleted);
}

TEST_F(DataHolderFillTest, PlaceholdersTakeTheArtworksInTurnAndEachElementStartsAgain)
{
    const QString file = pictureFile(QStringLiteral("cover.png"), QSize(30, 30));
    // The two ways an artwork can be given: as a path under "Image Path", or as an image in memory
    // under "image". The second has no file, which matters for the data reference at the end.
    const QVariantList artworks = {
        QVariantMap { { QStringLiteral("Image Path"), file } },
        QVariantMap { { QStringLiteral("image"), QVariant::fromValue(bitmap(QSize(12, 12))) } },
    };
    CFTPicture* first = placeholder();
    CFTPicture* fixed = placeholder(false);
    CFTPicture* second = placeholder();
    CFTPicture* third = placeholder();
    CFTPicture* behind = placeholder();
    CFTPicture* nextElement = placeholder();
    // The fixed picture stands between two placeholders to show that it uses up no turn. In this
    // element the artworks go 1 to "first", 2 to "second", then on through the background list
    // with 1 to "third" and 2 to "behind".
    for (CFTPicture* c : { first, fixed, second })
        add(c);
    add(third, 0, true);
    add(behind, 0, true);
    add(nextElement, 1);

    DataHolderFill::fillDocumentControllerWithImages(&project, artworks);
    EXPECT_EQ(imageSize(first), QSize(30, 30));
    EXPECT_EQ(imageSize(fixed), QSize(8, 8)) << "not a placeholder";
    EXPECT_EQ(imageSize(second), QSize(12, 12));
    EXPECT_EQ(imageSize(third), QSize(30, 30)) << "after the last artwork the first again";
    EXPECT_EQ(imageSize(behind), QSize(12, 12));
    EXPECT_EQ(imageSize(nextElement), QSize(30, 30)) << "the next element starts with the first";
    EXPECT_TRUE(first->picture().hasSrcRect()) << "a picture is cropped to its frame";
    // The frame keeps its 40 by 20 although the new image is 30 by 30; the image is fitted to the
    // frame and not the other way round.
    EXPECT_EQ(first->GetSizeX(), 40);
    EXPECT_EQ(first->GetSizeY(), 20);

    // The file's picture refers to its copy in the temporary folder: the
    // copy's path the first time, its name once the copy is current.
    const QString temporary = QDir(CAEnvironment::tempPath()).filePath(QStringLiteral("cover.png"));
    EXPECT_TRUE(QFileInfo::exists(temporary));
    // Both forms are accepted because which one appears depends on whether a current copy was
    // already in the temporary folder when the fill began.
    EXPECT_TRUE(first->getDataRef().getData() == temporary || first->getDataRef().getData() == "cover.png")
        << first->getDataRef().getData().toStdString();
    // By the time the third picture takes the same file, the first has already made the copy, so
    // here the bare name is the only right answer.
    EXPECT_EQ(third->getDataRef().getData(), QStringLiteral("cover.png"));
    EXPECT_EQ(second->getDataRef().getData(), QString()) << "an artwork without a file";
}

TEST_F(DataHolderFillTest, AnArtworkWithoutAnImageLeavesThePlaceholder)
{
    CFTPicture* c = placeholder();
    add(c);
    // No file of this name is ever written to the test's own folder, so loading it must fail.
    const QVariantList missing = { QVariantMap { { QStringLiteral("Image Path"), dir.filePath("gone.png") } } };
    DataHolderFill::fillDocumentControllerWithImages(&project, missing);
    EXPECT_EQ(imageSize(c), QSize(8, 8));
    // With no image loaded, the placeholder must not be cropped either, although its own square
    // image does not match the frame.
    EXPECT_FALSE(c->picture().hasSrcRect());
    // An empty list offers no artwork to take in turn, so the call has to leave the picture as it
    // is.
    DataHolderFill::fillDocumentControllerWithImages(&project, {});
    EXPECT_EQ(imageSize(c), QSize(8, 8));

    // Only a placeholder is a target: the fill picture of a filled shape
    // counts when it is one, never a text.
    EXPECT_EQ(DataHolderFill::replaceablePicture(c), c);
    // Null goes in and null comes out, so a caller can pass on a component without checking it
    // first.
    EXPECT_EQ(DataHolderFill::replaceablePicture(nullptr), nullptr);
    CFTTextExt* text = linkedText(QStringLiteral("#SN"), QStringLiteral("\n"));
    EXPECT_EQ(DataHolderFill::replaceablePicture(text), nullptr);
    // This text was not handed to an element with add(), so the test still owns it and has to
    // delete it itself.
    delete text;
}
