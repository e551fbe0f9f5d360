// The document's script commands as the bus hands them their arguments:
// the export writes beside the given name with the type's extension (the
// TIFF's resolution read back with tiffinfo), merge texts and the
// background come from the named files, and every argument the commands
// cannot use is answered with its reason, the document and the folder
// unchanged.
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponent.h"

#include "kernel/foundation/OutsideTools.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using Reply = ScriptingBridge::Reply;
using DocumentScriptCommandsTest = AppTest;

// Puts each pair into the map under its key, the form in which the commands take their arguments.
// An empty list gives an empty map, which stands for a command called without arguments. A key
// given twice would keep its last value, since insert replaces.
QVariantMap args(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [key, value] : values)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

// Hidden entries are listed too, so a temporary file whose name starts with a dot would also show
// up. Sorting by name keeps the comparison with an expected list independent of the file system's
// order.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A document whose active element is a small square, quick to draw at
// 600 dots per inch.
std::unique_ptr<CCDDocument> smallDocument()
{
    // 36 points are half an inch, so the picture's side in pixels is half the resolution: 300
    // pixels at 600 dots per inch, 72 pixels at 144. The expected sizes and the “too large”
    // messages in the tests below follow from this size.
    auto document = std::make_unique<CCDDocument>();
    document->ftDocument()->setDocumentSize(36, 36);
    document->ftDocument()->setInnerDiameter(0);
    return document;
}

} // namespace

TEST_F(DocumentScriptCommandsTest, ExportWritesBesideTheNameWithTheTypesExtensionAt600DotsPerInch)
{
    auto document = smallDocument();
    // The name's own extension is replaced, not kept or added to: “a.png” with type “tif” must
    // give “a.tiff”. The extension is the type's long form, although the argument uses the short
    // one.
    const Reply tiff = document->exportDocumentToScriptCommand(
        args({ { "filename", path(QStringLiteral("a.png")) }, { "filetype", QStringLiteral("tif") } }));
    ASSERT_FALSE(tiff.isError()) << tiff.text.toStdString();
    EXPECT_EQ(tiff.kind, Reply::Kind::None);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.png"))));
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("a.tiff"))));
    EXPECT_EQ(QImage(path(QStringLiteral("a.tiff"))).size(), QSize(300, 300));
    // Qt alone gives the pixel size, but the stored resolution is read with tiffinfo. Without the
    // tool only this one check is left out and the rest of the test still runs.
    if (OutsideTools::available(QStringLiteral("tiffinfo"))) {
        const auto info = OutsideTools::run(QStringLiteral("tiffinfo"), { path(QStringLiteral("a.tiff")) });
        EXPECT_TRUE(info.output.contains("Resolution: 600, 600 pixels/inch")) << info.output.constData();
    }
    // Without a type: JPEG; the given resolution counts.
    const Reply jpeg = document->exportDocumentToScriptCommand(
        args({ { "filename", path(QStringLiteral("b.png")) }, { "resolution", 144 } }));
    ASSERT_FALSE(jpeg.isError()) << jpeg.text.toStdString();
    EXPECT_EQ(QImage(path(QStringLiteral("b.jpg"))).size(), QSize(72, 72));
    const Reply pdf = document->exportDocumentToScriptCommand(
        args({ { "filename", path(QStringLiteral("c")) }, { "filetype", QStringLiteral("pdf") } }));
    ASSERT_FALSE(pdf.isError()) << pdf.text.toStdString();
    EXPECT_TRUE(readFile(path(QStringLiteral("c.pdf"))).startsWith("%PDF"));
}

// All cases run against one document and one folder, so anything a refused command left behind is
// still there when the folder and the edited flag are checked after the loop.
TEST_F(DocumentScriptCommandsTest, ExportArgumentsItCannotUseAreRefusedWithTheirReasonAndNothingWritten)
{
    auto document = smallDocument();
    const QString target = path(QStringLiteral("out/a.png"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
    struct Case {
        QVariantMap arguments;
        QString reason;
    };
    // Numbers must arrive as whole numbers: neither 300.5 nor the text “600” is converted. Types
    // are compared with their case, so “TIFF” is refused while “tiff” is in the list. The large
    // resolutions are answered with the size they would need: 1000000 · 36 / 72 = 500000 pixels,
    // and 2^40 = 1099511627776 gives 549755813888, which no longer fits 32 bits, so the sum has to
    // be done in a wider type.
    const std::vector<Case> cases = {
        { args({}), QStringLiteral("The command needs a “filename”.") },
        { args({ { "filename", QString() } }), QStringLiteral("The command needs a “filename”.") },
        { args({ { "filename", 7 } }), QStringLiteral("The argument “filename” must be a text.") },
        { args({ { "filename", target }, { "filetype", QStringLiteral("png") } }),
            QStringLiteral("The file type “png” is none of jpg, pdf, tif and tiff.") },
        { args({ { "filename", target }, { "filetype", QStringLiteral("TIFF") } }),
            QStringLiteral("The file type “TIFF” is none of jpg, pdf, tif and tiff.") },
        { args({ { "filename", target }, { "resolution", 0 } }),
            QStringLiteral("The resolution must be a positive whole number of dots per inch, not 0.") },
        { args({ { "filename", target }, { "resolution", -300 } }),
            QStringLiteral("The resolution must be a positive whole number of dots per inch, not -300.") },
        { args({ { "filename", target }, { "resolution", 300.5 } }),
            QStringLiteral("The argument “resolution” must be a whole number.") },
        { args({ { "filename", target }, { "resolution", QStringLiteral("600") } }),
            QStringLiteral("The argument “resolution” must be a whole number.") },
        { args({ { "filename", target }, { "resolution", 1000000 } }),
            QStringLiteral(
                "At 1000000 dots per inch the picture would be 500000 × 500000 pixels: too large to make.") },
        { args({ { "filename", target }, { "resolution", qint64(1) << 40 } }),
            QStringLiteral("At 1099511627776 dots per inch the picture would be 549755813888 × 549755813888 pixels: "
                           "too large to make.") },
        // A folder stands where the file goes.
        { args({ { "filename", path(QStringLiteral("out/blocked.x")) } }),
            QStringLiteral("“%1” could not be written.").arg(path(QStringLiteral("out/blocked.jpg"))) },
    };
    // The last case names “blocked.x” without a type, which means JPEG, so the export aims at
    // “blocked.jpg”. A folder of that name makes the write itself fail after the arguments have
    // been accepted. It has to exist before the loop runs.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out/blocked.jpg"))));
    TestSupport::LogCapture log;
    for (const Case& c : cases) {
        const Reply reply = document->exportDocumentToScriptCommand(c.arguments);
        EXPECT_TRUE(reply.isError()) << c.reason.toStdString();
        EXPECT_EQ(reply.text, c.reason);
    }
    // The folder made above is the one entry allowed. A picture written by a refused case, or a
    // half-written file beside the blocked name, would lengthen the list.
    EXPECT_EQ(entries(path(QStringLiteral("out"))), QStringList { QStringLiteral("blocked.jpg") });
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(DocumentScriptCommandsTest, MergeTextsAndTheBackgroundComeFromTheNamedFiles)
{
    const QString csv = TestSupport::writeFile(mDir.path(), QStringLiteral("rows.csv"), "first,1\nsecond,2\nlast,3\n");
    CCDDocument document;
    CFTCDDocument* element = document.ftDocument();
    // The element receives the text through AddObject and the test does not delete it. The plain
    // pointer is kept to read the text back after each command.
    auto* column0 = new CFTAText(0, 0, nullptr, false);
    column0->setMergeFieldIndex(0);
    element->AddObject(column0, 0, false, false, 0, nullptr);
    const auto shown = [&] { return column0->GetText()->getString(); };

    // Line numbers count from 0 and a missing one means 0. A number outside the file is moved to
    // the nearest line instead of being refused: with three rows, 99 shows “last” and -4 shows
    // “first”.
    EXPECT_FALSE(document.setMergeFieldsFromFileScriptCommand(args({ { "filename", csv } })).isError());
    EXPECT_EQ(shown(), QStringLiteral("first"));
    EXPECT_FALSE(
        document.setMergeFieldsFromFileScriptCommand(args({ { "filename", csv }, { "lineNumber", 1 } })).isError());
    EXPECT_EQ(shown(), QStringLiteral("second"));
    EXPECT_FALSE(
        document.setMergeFieldsFromFileScriptCommand(args({ { "filename", csv }, { "lineNumber", 99 } })).isError());
    EXPECT_EQ(shown(), QStringLiteral("last"));
    EXPECT_FALSE(
        document.setMergeFieldsFromFileScriptCommand(args({ { "filename", csv }, { "lineNumber", -4 } })).isError());
    EXPECT_EQ(shown(), QStringLiteral("first"));
    // The text stands at “first” from the call before, and each refusal must leave it so. The line
    // number given as the text “2” is a case in point: had it been converted, the third row would
    // show “last”. A folder's path is answered like a missing file.
    const std::vector<std::pair<QVariantMap, QString>> refused = {
        { args({}), QStringLiteral("The command needs a “filename”.") },
        { args({ { "filename", path(QStringLiteral("none.csv")) } }),
            QStringLiteral("There is no file “%1”.").arg(path(QStringLiteral("none.csv"))) },
        { args({ { "filename", mDir.path() } }), QStringLiteral("There is no file “%1”.").arg(mDir.path()) },
        { args({ { "filename", csv }, { "lineNumber", QStringLiteral("2") } }),
            QStringLiteral("The argument “lineNumber” must be a whole number.") },
    };
    for (const auto& [arguments, reason] : refused) {
        const Reply reply = document.setMergeFieldsFromFileScriptCommand(arguments);
        EXPECT_EQ(reply.text, reason);
        EXPECT_EQ(shown(), QStringLiteral("first"));
    }

    // The background: a covering picture behind everything on page 1.
    QImage picture(QSize(20, 10), QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path(QStringLiteral("wide.png"))));
    element->setDocumentSize(100, 100);
    EXPECT_FALSE(document.setImageAsBackgroundScriptCommand(args({ { "filename", path(QStringLiteral("wide.png")) } }))
                     .isError());
    const auto& back = element->GetComponents(0, true, false, 0);
    // The size is asserted, not just expected, because front() on an empty vector is undefined.
    // The merge text added earlier went in with false in the place where backgrounds have true, so
    // it is not counted here.
    ASSERT_EQ(back.size(), size_t(1));
    EXPECT_EQ(back.front()->getClassID(), ciPicture);
    EXPECT_EQ(QRectF(back.front()->GetOriginX(), back.front()->GetOriginY(), back.front()->GetSizeX(),
                  back.front()->GetSizeY()),
        QRectF(-50, 0, 200, 100));
    // A file that is no picture, or none at all: refused, nothing added.
    const Reply text = document.setImageAsBackgroundScriptCommand(args({ { "filename", csv } }));
    EXPECT_EQ(text.text, QStringLiteral("“%1” is no picture that can be read.").arg(csv));
    EXPECT_TRUE(
        document.setImageAsBackgroundScriptCommand(args({ { "filename", path(QStringLiteral("x.png")) } })).isError());
    EXPECT_EQ(element->GetComponents(0, true, false, 0).size(), size_t(1));
}

TEST_F(DocumentScriptCommandsTest, ThePrintCommandPrintsWithoutPanelsAndSaysWhenItCouldNot)
{
    CCDDocument document;
    std::vector<bool> panels;
    bool prints = true;
    // The hook is shared by all documents and captures this test's locals by reference, so it must
    // be taken out again before the test ends. The flag “prints” is read at each call, which lets
    // the same hook first succeed and then fail.
    CCDDocument::setDefaultPrintHook([&](CCDDocument& printed, bool showPanels) {
        EXPECT_EQ(&printed, &document);
        panels.push_back(showPanels);
        return prints;
    });
    EXPECT_EQ(document.printDocumentScriptCommand({}).kind, Reply::Kind::None);
    prints = false;
    EXPECT_EQ(document.printDocumentScriptCommand({}).text, QStringLiteral("The document could not be printed."));
    EXPECT_EQ(panels, (std::vector<bool> { false, false }));
    // Besides ending the use of the captured locals, this sets up the third outcome: with no hook
    // at all the command answers an error and logs why.
    CCDDocument::setDefaultPrintHook(nullptr);
    TestSupport::LogCapture log;
    EXPECT_TRUE(document.printDocumentScriptCommand({}).isError());
    EXPECT_TRUE(log.contains(QStringLiteral("No printing is installed")));
    // The commands by their names, as the document's script object offers
    // them.
    QStringList names;
    // The names are compared as a list, so their order counts as well as their spelling. A new
    // script command has to be added to the expected list at its place in that order.
    for (const auto& entry : document.scriptCommands())
        names << entry.first;
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("exportDocumentToScriptCommand"), QStringLiteral("printDocumentScriptCommand"),
            QStringLiteral("setImageAsBackgroundScriptCommand"),
            QStringLiteral("setMergeFieldsFromFileScriptCommand") }));
}
