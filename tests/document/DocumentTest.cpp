/*
 * Checks how CCDDocument behaves in memory, without drawing anything: the state of a new document,
 * margins by document type, fitting a picture into a container, the list of design elements, sizes
 * and fold lines, and filling merge texts from a line of a file. Each test makes its own document,
 * so nothing carries over between them. Within a test the order matters, because later
 * expectations build on the indices or texts that earlier calls left. Texts are handed to the
 * document's current element and read back through the pointers the test kept.
 */
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"

#include <QFile>

namespace {

// A merge text of a column (-1: an ordinary text) showing a string.
CFTAText* mergeText(int column, const QString& text)
{
    auto* merge = new CFTAText(0, 0, nullptr, false);
    merge->setMergeFieldIndex(column);
    merge->SetString(CDDString(text));
    return merge;
}

QString shown(CFTAText* text)
{
    return text->GetText()->getString();
}

using DocumentTest = AppTest;

} // namespace

TEST_F(DocumentTest, NewDocumentIsOneDiscElement)
{
    CCDDocument document;
    ASSERT_EQ(document.designElementsCount(), 1);
    EXPECT_EQ(document.docType(), 3);
    EXPECT_EQ(document.currentDesignElementIndex(), 0);
    EXPECT_TRUE(document.ftDocumentController()->getShowMargins());
    EXPECT_TRUE(document.ftDocumentController()->getShowObjectBorders());
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_EQ(document.availableDocumentTypes(), QList<int>({ 3 }));
    EXPECT_EQ(CCDDocument::documentWithFTDoc(nullptr), nullptr);
}

TEST_F(DocumentTest, MarginDiametersOfLightScribeAreasAreZero)
{
    CCDDocument document;
    // The types 3 and 28 lie on either side of the range 25 to 27 and must give back what was set.
    // Inside the range both diameters read 0, although 7 and 9 were set just before.
    for (int type : { 3, 25, 26, 27, 28 }) {
        document.ftDocument()->setDocumentType(documentType(type));
        document.setMargineInnerDiameter(7.0);
        document.setMargineOuterDiameter(9.0);
        const bool lightScribe = type >= 25 && type <= 27;
        EXPECT_EQ(document.margineInnerDiameter(), lightScribe ? 0.0 : 7.0) << type;
        EXPECT_EQ(document.margineOuterDiameter(), lightScribe ? 0.0 : 9.0) << type;
    }
}

TEST_F(DocumentTest, ImageRectTurnsTheContainerToThePicture)
{
    struct Case {
        NSSize image;
        NSSize container;
        NSRect expected;
    };
    // The container is turned when its orientation differs from the picture's, so 300 × 150
    // becomes 150 × 300 for an upright picture. Each side is then cut to the container on its own,
    // without keeping proportions: 100 × 400 becomes 100 × 300. What is left over is halved for
    // centring, as (150 - 100) / 2 = 25.
    const Case cases[] = {
        { { 100, 200 }, { 300, 150 }, NSMakeRect(25, 50, 100, 200) },
        { { 400, 800 }, { 300, 150 }, NSMakeRect(0, 0, 150, 300) },
        { { 100, 400 }, { 300, 150 }, NSMakeRect(25, 0, 100, 300) },
        { { 200, 100 }, { 100, 300 }, NSMakeRect(50, 0, 200, 100) },
        { { 400, 50 }, { 300, 150 }, NSMakeRect(0, 50, 300, 50) },
    };
    for (const Case& c : cases) {
        // The container's origin (7, 9) must not enter the result, which is relative to the
        // container.
        const NSRect r
            = CCDDocument::imageRectForImage(c.image, NSMakeRect(7, 9, c.container.width, c.container.height));
        EXPECT_EQ(r.origin.x, c.expected.origin.x);
        EXPECT_EQ(r.origin.y, c.expected.origin.y);
        EXPECT_EQ(r.size.width, c.expected.size.width);
        EXPECT_EQ(r.size.height, c.expected.size.height);
    }
}

TEST_F(DocumentTest, DeleteAnswersThePrecedingIndex)
{
    CCDDocument document;
    auto* second = new CFTCDDocument();
    auto* third = new CFTCDDocument();
    EXPECT_EQ(document.addDesignElement(second), 1);
    EXPECT_EQ(document.addDesignElement(third), 2);
    EXPECT_EQ(document.addDesignElement(third), -1);
    EXPECT_EQ(document.addDesignElement(nullptr), -1);
    // The third element leaves index 2 and the answer is 1. Deleting index 0 has no predecessor
    // and answers 0, after which the second element is the only one left. Elements that are not in
    // the list, and null, answer -1.
    EXPECT_EQ(document.deleteDesignElement(third), 1);
    EXPECT_EQ(document.deleteDesignElement(document.designByIndex(0)), 0);
    EXPECT_EQ(document.deleteDesignElement(third), -1);
    EXPECT_EQ(document.deleteDesignElement(nullptr), -1);
    EXPECT_EQ(document.designElementsCount(), 1);
}

TEST_F(DocumentTest, GeometrySettersAndFoldLines)
{
    CCDDocument document;
    document.setWidth(200);
    document.setHeight(100);
    EXPECT_EQ(document.getWidth(), 200);
    EXPECT_EQ(document.getHeight(), 100);
    document.setFoldLines({});
    // The size is kept in the fold lines themselves, so with no lines there is nowhere to put the
    // 5 and it reads back as 0.
    document.setFoldLineSize(5);
    EXPECT_EQ(document.getFoldLineSize(), 0.0);
    _foldLine line {};
    line.size = 3;
    document.setFoldLines({ line });
    document.setFoldLineSize(8);
    EXPECT_EQ(document.getFoldLineSize(), 8.0);
}

TEST_F(DocumentTest, MergeFieldsFromOneLineOfAFile)
{
    const QString file = path(QStringLiteral("fields.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Counted from 0, the lines are “a,b,c”, the padded pair, an empty one and “x,y”. The final
    // line break does not open a fifth line, so a number past the end lands on “x,y”.
    out.write("a,b,c\n  first , second  \n\nx,y\n");
    out.close();

    CCDDocument document;
    auto* column0 = mergeText(0, QStringLiteral("zero"));
    auto* column1 = mergeText(1, QStringLiteral("one"));
    auto* column2 = mergeText(2, QStringLiteral("two"));
    auto* notMerged = mergeText(-1, QStringLiteral("keep"));
    CFTCDDocument* element = document.ftDocument();
    element->AddObject(column0, 0, false, false, 0, nullptr);
    // This text goes in as a background object, unlike the others, so the test also shows that
    // filling reaches both kinds.
    element->AddObject(column1, 0, true, false, 0, nullptr);
    element->AddObject(column2, 0, false, false, 0, nullptr);
    element->AddObject(notMerged, 0, false, false, 0, nullptr);

    // The line is trimmed at both ends; the fields keep their blanks.
    document.fillTextMergeFieldsWithFile(file, 1);
    EXPECT_EQ(shown(column0), QStringLiteral("first "));
    EXPECT_EQ(shown(column1), QStringLiteral(" second"));
    EXPECT_EQ(shown(column2), QStringLiteral("two")); // only two fields
    // Past the end: the last line.
    document.fillTextMergeFieldsWithFile(file, 99);
    EXPECT_EQ(shown(column0), QStringLiteral("x"));
    EXPECT_EQ(shown(column1), QStringLiteral("y"));
    // An empty line is one empty field.
    document.fillTextMergeFieldsWithFile(file, 2);
    EXPECT_EQ(shown(column0), QString());
    // The empty line supplies field 0 only, so column 1 keeps the “y” of the call before.
    EXPECT_EQ(shown(column1), QStringLiteral("y"));
    EXPECT_EQ(shown(notMerged), QStringLiteral("keep"));
    document.fillTextMergeFieldsWithFile(path(QStringLiteral("absent.csv")), 0);
    EXPECT_EQ(shown(notMerged), QStringLiteral("keep"));
}
