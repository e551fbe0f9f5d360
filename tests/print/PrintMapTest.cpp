// The print map of the printed sheet: automatic and stored placement,
// plain-paper stacking, the image rectangle, the hit test and drag and
// drop as the sheet's view hands them over.

#include "PrintTestSupport.h"

#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCounterField.h"
#include "platform/PasteboardTypes.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using PrintMapTest = AppTest;

// Builds a document and a paper layout, lets a PrintedSheet assign design elements to the labels,
// and reads the result as a list with one element index per label, -1 for an empty one. Label
// layouts have fixed places, filled automatically or from the stored settings; plain paper has
// none and stacks its elements instead. The drag tests go the way a drop does: mime data becomes a
// payload, the payload an operation with its cursor and highlight, and concluding it changes the
// map. Page sizes and positions are in points.
const NSSize kLetter { 612.0f, 792.0f };

// The sheet is given document and layout by address, so the tests declare both ahead of it.
// Without a controller it has nobody to ask for settings such as the bleed.
std::unique_ptr<PrintedSheet> labelSheet(CCDDocument& document, const CCDPaperFormat& layout,
    PrintSheetQuestions* controller = nullptr, int mode = PrintedSheet::viewModePreview, bool vector = false)
{
    return std::make_unique<PrintedSheet>(controller, &document, printInfoOfSize(612, 792), &layout, vector,
        /*plainPaper=*/false, 300, mode);
}

// The plain-paper counterpart: no layout at all, so the sheet itself makes a place for an element
// it takes.
std::unique_ptr<PrintedSheet> plainSheet(CCDDocument& document, PrintSheetQuestions* controller = nullptr)
{
    return std::make_unique<PrintedSheet>(
        controller, &document, printInfoOfSize(612, 792), nullptr, false, /*plainPaper=*/true, 300, 1);
}

} // namespace

// Checks the pairing rules one by one: kind, size, order of the elements, and the exception for
// printing direct to disc.
TEST_F(PrintMapTest, AutomaticPlacementTakesFittingElementsOfTheLabelsKind)
{
    struct Case {
        const char* name;
        std::vector<LabelPlace> labels;
        std::vector<std::tuple<int, double, double>> elements; // type, width, height
        // Element index per label, in the order of the labels; -1 is a label left empty.
        std::vector<int> expected;
        bool directToDisc = false;
    };
    // 117 against 120 is close enough, 90 is not, and kind 0 is refused on a label of kind 3 even
    // at equal size. Kinds 25 and 28 do go together. With directToDisc neither kind nor size
    // counts: the 50 by 80 element 0 lands on both labels.
    const std::vector<Case> cases {
        { "disc label takes a disc 3 points smaller", { { 3, 0, 0, 120, 120 } }, { { 3, 117, 117 } }, { 0 } },
        { "two labels take two elements", { { 3, 0, 0, 120, 120 }, { 3, 200, 0, 120, 120 } },
            { { 3, 117, 117 }, { 3, 120, 120 } }, { 0, 1 } },
        { "the second stays empty with one element", { { 3, 0, 0, 120, 120 }, { 3, 200, 0, 120, 120 } },
            { { 3, 117, 117 } }, { 0, -1 } },
        { "a LightScribe label takes a Labelflash element", { { 25, 0, 0, 330, 330 } }, { { 28, 330, 330 } }, { 0 } },
        { "another kind is not taken", { { 3, 0, 0, 120, 120 } }, { { 0, 120, 120 } }, { -1 } },
        { "too large a difference is not taken", { { 3, 0, 0, 120, 120 } }, { { 3, 90, 90 } }, { -1 } },
        { "direct to disc puts element 0 everywhere", { { 3, 100, 100, 120, 120 }, { 3, 300, 100, 120, 120 } },
            { { 0, 50, 80 }, { 3, 120, 120 } }, { 0, 0 }, true },
    };
    for (const Case& c : cases) {
        // A new document for each case, so that elements of the case before cannot be placed.
        CCDDocument document;
        for (size_t i = 0; i < c.elements.size(); ++i)
            shapeElement(document, int(i), std::get<0>(c.elements[i]), std::get<1>(c.elements[i]),
                std::get<2>(c.elements[i]));
        const auto layout = makeLayout(QStringLiteral("Test layout"), kLetter, c.labels, c.directToDisc);
        EXPECT_EQ(placement(*labelSheet(document, *layout)), c.expected) << c.name;
    }
}

// These two trays depart from the direct-to-disc rule above: not element 0 on all labels, but the
// current element on the first and nothing on the second.
TEST_F(PrintMapTest, DiscPublishersGetTheCurrentElementOnTheirFirstLabelOnly)
{
    for (const QString& id : { PrintedSheet::primeraTrayID, PrintedSheet::imationTrayID }) {
        CCDDocument document;
        shapeElement(document, 0, 3, 120, 120);
        shapeElement(document, 1, 3, 120, 120);
        // Both elements would fit, so only the choice of the current one can put index 1 on the
        // label.
        document.setDesignElementIndex(1);
        const auto layout = makeLayout(id, kLetter, { { 3, 100, 100, 120, 120 }, { 3, 300, 100, 120, 120 } }, true);
        const auto sheet = labelSheet(document, *layout);
        EXPECT_EQ(placement(*sheet), (std::vector<int> { 1, -1 })) << id.toStdString();
        EXPECT_EQ(sheet->currentDesignIndex(), 1);
    }
}

// The settings hold the layout's id and a list with one element index per label. Once the id
// matches, the list decides alone; there is no return to automatic placement.
TEST_F(PrintMapTest, StoredPlacementOfTheLastLayout)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120);
    shapeElement(document, 1, 3, 120, 120);
    const auto layout = makeLayout(QStringLiteral("Three discs"), kLetter,
        { { 3, 0, 0, 120, 120 }, { 3, 200, 0, 120, 120 }, { 3, 400, 0, 120, 120 } });
    const QString name = PrintedSheet::lastPaperNameKey;
    const QString indexes = PrintedSheet::lastDesignElementsIndexesKey;

    // No stored name: automatic.
    EXPECT_EQ(placement(*labelSheet(document, *layout)), (std::vector<int> { 0, 1, -1 }));

    struct Case {
        const char* name;
        QVariant stored;
        std::vector<int> expected;
    };
    // A missing or unusable list empties all labels. In { 2, 1, -5, 0, 1 } the 2 is beyond the two
    // elements and the -5 below them, so both become -1; the 1 stays, and the last two entries
    // have no label. 1.5 and true are refused although both could be converted to an integer.
    const std::vector<Case> cases {
        { "missing", QVariant(), { -1, -1, -1 } },
        { "empty", QVariantList {}, { -1, -1, -1 } },
        { "stored places", QVariantList { 1, -1, 0 }, { 1, -1, 0 } },
        { "out of range and surplus", QVariantList { 2, 1, -5, 0, 1 }, { -1, 1, -1 } },
        { "not integers", QVariantList { QStringLiteral("one"), 1.5, true }, { -1, -1, -1 } },
        { "not a list", QStringLiteral("1"), { -1, -1, -1 } },
    };
    for (const Case& c : cases) {
        UserDefaults::setObject(name, layout->idString());
        // An invalid QVariant stands for a key that is not there at all, which differs from a
        // stored empty list.
        if (c.stored.isValid())
            UserDefaults::setObject(indexes, c.stored);
        else
            UserDefaults::removeObject(indexes);
        EXPECT_EQ(placement(*labelSheet(document, *layout)), c.expected) << c.name;
    }

    // Saving writes the id and one integer per container.
    UserDefaults::removeObject(name);
    // With both keys gone the next sheet starts from the automatic { 0, 1, -1 }.
    UserDefaults::removeObject(indexes);
    const auto sheet = labelSheet(document, *layout);
    sheet->removeDesignElementFromMap(0);
    // The container comes first, then the element: { -1, 1, -1 } becomes { -1, 1, 1 }. One element
    // may stand on several labels.
    sheet->addDesignElementIntoMap(2, 1);
    sheet->saveLastPaperPreferences();
    EXPECT_EQ(UserDefaults::stringForKey(name), layout->idString());
    const QVariantList saved = UserDefaults::objectForKey(indexes).toList();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved.at(0).toInt(), -1);
    EXPECT_EQ(saved.at(1).toInt(), 1);
    EXPECT_EQ(saved.at(2).toInt(), 1);
    // A new sheet reads the saved list back, so writing and reading agree.
    EXPECT_EQ(placement(*labelSheet(document, *layout)), (std::vector<int> { -1, 1, 1 }));
}

// Plain paper has no fixed places: the stack is centred on the page anew when elements come or go.
TEST_F(PrintMapTest, PlainPaperStacksCentredElementsThatFit)
{
    CCDDocument document;
    shapeElement(document, 0, 0, 300, 300);
    shapeElement(document, 1, 0, 300, 300);
    shapeElement(document, 2, 0, 300, 300);
    const auto sheet = plainSheet(document);
    // A plain sheet starts with one element placed, although the document has three.
    ASSERT_EQ(sheet->designElementsMap().size(), 1u);
    sheet->addDEOnPlainPaper(1);
    // A reference to the sheet's own list, so the sizes and positions checked later follow the
    // changes in between.
    const auto& map = sheet->designElementsMap();
    ASSERT_EQ(map.size(), 2u);
    // Two elements of 300 and a gap of 28.35 make 628.35; the remaining 163.65 of the page's 792
    // is halved to 81.83 above. The second starts at 81.83 + 300 + 28.35, or 410.17 before
    // rounding.
    EXPECT_NEAR(map[0].paperLabel()->y(), 81.83, 0.01);
    EXPECT_NEAR(map[1].paperLabel()->y(), 410.17, 0.01);
    // Centred across the page as well: (612 - 300) / 2 = 156.
    EXPECT_FLOAT_EQ(map[0].paperLabel()->x(), 156.0f);
    EXPECT_FLOAT_EQ(map[1].paperLabel()->width(), 300.0f);
    // 777.83 is below 2 × 28.35 + 900 = 956.69.
    EXPECT_FALSE(sheet->canAddDesignElementIntoPlainPaper(2, -1));
    // The second argument is the place to be replaced, with -1 for appending. Replacing keeps the
    // stack at two elements, so it still fits.
    EXPECT_TRUE(sheet->canAddDesignElementIntoPlainPaper(2, 1));

    // A stack that no longer fits stays where it was.
    sheet->addDEOnPlainPaper(2);
    // Adding does not ask whether the element fits. It gets its entry but no position, hence the 0
    // below; callers ask canAddDesignElementIntoPlainPaper first.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_NEAR(map[0].paperLabel()->y(), 81.83, 0.01);
    EXPECT_NEAR(map[1].paperLabel()->y(), 410.17, 0.01);
    EXPECT_FLOAT_EQ(map[2].paperLabel()->y(), 0.0f);

    // Taking one away restacks the rest.
    sheet->removeDEFromPlainPaper(0);
    ASSERT_EQ(map.size(), 2u);
    // The remaining elements 1 and 2 move up one index, and being two again they fit and take the
    // places from before.
    EXPECT_EQ(map[0].designElementIndex(), 1);
    EXPECT_NEAR(map[0].paperLabel()->y(), 81.83, 0.01);
    EXPECT_NEAR(map[1].paperLabel()->y(), 410.17, 0.01);
    // An index outside the list is ignored.
    sheet->removeDEFromPlainPaper(7);
    EXPECT_EQ(map.size(), 2u);
}

// 700 wide is more than the page's 612, but turned to 400 by 700 the element fits into its height
// of 792.
TEST_F(PrintMapTest, PlainPaperTurnsAnElementThatFitsOnlyTurned)
{
    CCDDocument document;
    shapeElement(document, 0, 0, 700, 400);
    const auto sheet = plainSheet(document);
    const auto& map = sheet->designElementsMap();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_FLOAT_EQ(map[0].paperLabel()->width(), 400.0f);
    EXPECT_FLOAT_EQ(map[0].paperLabel()->height(), 700.0f);
    EXPECT_TRUE(sheet->isTurned(map[0]));
    // Remembered to show that arranging the sheet again neither turns the element a second time
    // nor moves it.
    const float x = map[0].paperLabel()->x(), y = map[0].paperLabel()->y();
    sheet->rearrangeDEsOnPlainPaper();
    EXPECT_FLOAT_EQ(map[0].paperLabel()->width(), 400.0f);
    EXPECT_FLOAT_EQ(map[0].paperLabel()->height(), 700.0f);
    EXPECT_FLOAT_EQ(map[0].paperLabel()->x(), x);
    EXPECT_FLOAT_EQ(map[0].paperLabel()->y(), y);
    // The hit test follows the turned outline: the label's lower part is
    // the element's left part.
    EXPECT_EQ(sheet->designContainerIndexByPoint(QPointF(x + 200, y + 650)), 0);
    // 450 lies outside the turned width of 400, though it would be inside the unturned 700.
    EXPECT_EQ(sheet->designContainerIndexByPoint(QPointF(x + 450, y + 100)), -1);
}

// Takes the rectangle rules first without a bleed, then with one, and last the two transforms.
TEST_F(PrintMapTest, ImageRectangleTurnsFitsStretchesAndGrowsByTheBleed)
{
    CCDDocument document;
    shapeElement(document, 0, 0, 100, 100);
    const auto layout = makeLayout(QStringLiteral("One"), kLetter, { { 0, 0, 0, 100, 100 } });
    const auto sheet = labelSheet(document, *layout);
    struct Case {
        QSizeF container, image;
        QRectF expected;
    };
    // In order: a portrait image on a landscape label gets the turned 50 by 100; a lower one is
    // centred, (120 - 60) / 2 = 30; one less than a point off is stretched to the label; a smaller
    // one is centred at its own size, (100 - 40) / 2 = 30 and (50 - 20) / 2 = 15; a larger one is
    // shrunk to fit.
    const std::vector<Case> cases {
        { { 100, 50 }, { 50, 100 }, { 0, 0, 50, 100 } },
        { { 120, 120 }, { 120, 60 }, { 0, 30, 120, 60 } },
        { { 100, 50 }, { 100.8, 49.3 }, { 0, 0, 100, 50 } },
        { { 100, 50 }, { 40, 20 }, { 30, 15, 40, 20 } },
        { { 100, 100 }, { 110, 110 }, { 0, 0, 100, 100 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet->imageRectForImage(c.image, c.container), c.expected) << c.image.width();

    // Bleed 5: a vector rendering of 110 × 110 carries it; a bitmap in the preview
    // is fitted; both end at the same rectangle.
    FakePrintSheet controller;
    // The sheet takes its bleed from this controller while it is built, so both values are set
    // beforehand.
    controller.customBleeds = true;
    controller.customBleed = 5;
    const auto vector = labelSheet(document, *layout, &controller, PrintedSheet::viewModePrint, /*vector=*/true);
    EXPECT_FLOAT_EQ(vector->bleed(), 5.0f);
    // 110 is the label's 100 and the bleed of 5 on both sides, so the rectangle begins 5 outside
    // the label.
    EXPECT_EQ(vector->imageRectForImage({ 110, 110 }, { 100, 100 }), QRectF(-5, -5, 110, 110));
    const auto preview = labelSheet(document, *layout, &controller, PrintedSheet::viewModePreview, /*vector=*/true);
    EXPECT_EQ(preview->imageRectForImage({ 110, 110 }, { 100, 100 }), QRectF(-5, -5, 110, 110));

    // Without a print sheet the bleed stays 0.
    EXPECT_FLOAT_EQ(sheet->bleed(), 0.0f);

    // A bitmap's size is its element's, the bleed lying around it: a
    // landscape element with a bleed keeps its proportions on its label.
    CCDDocument wide;
    shapeElement(wide, 0, 0, 100, 50);
    const auto wideLayout = makeLayout(QStringLiteral("Wide"), kLetter, { { 0, 0, 0, 100, 50 } });
    const auto bitmap = labelSheet(wide, *wideLayout, &controller, PrintedSheet::viewModePreview);
    // cachedImage() returns a pointer that the next lines follow, so a missing image has to end
    // the test here.
    ASSERT_TRUE(bitmap->cachedImage(0));
    EXPECT_EQ(bitmap->cachedImage(0)->size, QSizeF(100, 50));
    // 110 / 72 * 150 = 229.17, cut to 229, and 60 / 72 * 150 = 125. The pixels include the bleed
    // while the size above does not.
    EXPECT_EQ(bitmap->cachedImage(0)->bitmap.size(), QSize(229, 125)); // 110 × 60 at 150 dpi
    EXPECT_EQ(bitmap->imageRectForImage(bitmap->cachedImage(0)->size, { 100, 50 }), QRectF(-5, -5, 110, 60));

    // The quarter turn clockwise and the mirror.
    const QRectF r(2, 3, 50, 100);
    // The corner (2, 3) goes to (103, 2): the turned image fills x from 3 to 103 and y from 2 to
    // 52, the rectangle with its axes exchanged.
    EXPECT_EQ(PrintedSheet::turnTransform(r).map(QPointF(10, 20)), QPointF(2 * 3 + 100 - 20, 10));
    // The x coordinate is reflected between the edges 2 and 52, so 10 becomes 44; y stays.
    EXPECT_EQ(PrintedSheet::mirrorTransform(r).map(QPointF(10, 20)), QPointF(2 * 2 + 50 - 10, 20));
}

TEST_F(PrintMapTest, SheetSizeModesAndTag)
{
    CCDDocument document;
    const auto layout = makeLayout(QStringLiteral("Canon"), kLetter, { { 3, 300, 200, 120, 120 } }, true);
    const auto sheet = labelSheet(document, *layout);
    sheet->setPaperSize(7);
    EXPECT_FLOAT_EQ(sheet->printRect().width(), 600.0f);
    EXPECT_EQ(PrintedSheet::resolutionForViewMode(PrintedSheet::viewModePreview), 150.0f);
    EXPECT_EQ(PrintedSheet::resolutionForViewMode(PrintedSheet::viewModePrint), 600.0f);
    EXPECT_EQ(PrintedSheet::resolutionForViewMode(PrintedSheet::viewModeCalibration), 600.0f);
    EXPECT_EQ(PrintedSheet::sheetTag, 27);
    // The result is the 300 that labelSheet passes to the constructor, not the 600 which
    // resolutionForViewMode names for printing.
    EXPECT_EQ(sheet->setPrintViewMode(PrintedSheet::viewModePrint), 300.0f);
}

namespace {

// Writes the payload by hand, so that bytes the sheet itself would not produce can be tried. The
// first type carries no data; its presence alone marks a design element.
std::unique_ptr<QMimeData> dragText(const QByteArray& element, const QByteArray& container)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementType), {});
    data->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementIndexType), element);
    data->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designContainerIndexType), container);
    return data;
}

} // namespace

// The bytes come from outside the sheet and become indexes into its lists, so only plain decimal
// numbers within range may pass.
TEST_F(PrintMapTest, DragPayloadsAreRefusedUnlessDecimalIndexesOfElements)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120);
    shapeElement(document, 1, 3, 120, 120);
    const auto layout = makeLayout(QStringLiteral("Two"), kLetter, { { 3, 0, 0, 120, 120 }, { 3, 200, 0, 120, 120 } });
    const auto sheet = labelSheet(document, *layout);
    struct Case {
        QByteArray element, container;
        bool valid;
    };
    // A container of -1 is valid and means the palette, while -1 as element is not. With two
    // elements and two labels, element 2 and container 5 are out of range. "+1" is refused
    // although a lenient conversion would read it as 1.
    const std::vector<Case> cases { { "1", "-1", true }, { "0", "1", true }, { "abc", "-1", false },
        { "2", "-1", false }, { "1.0", "-1", false }, { "", "-1", false }, { "1", "5", false },
        { "+1", "-1", false }, { "-1", "-1", false } };
    for (const Case& c : cases)
        EXPECT_EQ(sheet->dragPayload(dragText(c.element, c.container).get()).valid, c.valid)
            << c.element.toStdString() << " " << c.container.toStdString();
    auto partial = std::make_unique<QMimeData>();
    partial->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementIndexType), "1");
    // The index itself is good, but the other two types are absent.
    EXPECT_FALSE(sheet->dragPayload(partial.get()).valid);

    const auto out = sheet->mimeDataForContainer(0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->data(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementIndexType)), "0");
    EXPECT_EQ(out->data(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designContainerIndexType)), "0");
    sheet->removeDesignElementFromMap(1);
    // An empty label has nothing to drag, so no data is made for it.
    EXPECT_FALSE(sheet->mimeDataForContainer(1));
}

// On labels a palette element is copied, a placed one is copied to another label or removed
// outside, and a palette element dropped outside does nothing.
TEST_F(PrintMapTest, DragAndDropOnALabelSheet)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120);
    shapeElement(document, 1, 0, 200, 100);
    const auto layout = makeLayout(QStringLiteral("Two"), kLetter, { { 3, 50, 50, 120, 120 }, { 3, 300, 50, 120, 120 } });
    const auto sheet = labelSheet(document, *layout);
    // Element 1 is of another kind and size, so automatic placement leaves the second label empty.
    // A drop by the user below is not held to that.
    ASSERT_EQ(placement(*sheet), (std::vector<int> { 0, -1 }));
    // Points on the discs' rings, clear of their holes.
    const QPointF outside(20, 600), onFirst(110, 70), onSecond(360, 70);
    using Op = PrintedSheet::DragOperation;
    int cursor = 0;
    bool redraw = false;

    // From the palette, outside every label: generic, and nothing happens.
    const auto palette = sheet->dragPayload(PrintedSheet::mimeDataForPaletteElement(1).get());
    EXPECT_EQ(sheet->dragOperationForDrag(palette, outside, true, &cursor, &redraw), Op::generic);
    EXPECT_EQ(cursor, cuBan);
    // Concluding after this refusal must leave the map alone as well, which the next lines check.
    EXPECT_FALSE(sheet->performDragOperation(palette, outside));
    sheet->concludeDragOperation(palette, outside);
    EXPECT_EQ(placement(*sheet), (std::vector<int> { 0, -1 }));

    // Hovering over the second label highlights it; leaving clears it.
    EXPECT_EQ(sheet->dragOperationForDrag(palette, onSecond, true, &cursor, &redraw), Op::copy);
    EXPECT_TRUE(redraw);
    EXPECT_EQ(sheet->highlightedContainer(), 1);
    // Returns whether a highlight was cleared, so the second call, with none left, gives false.
    EXPECT_TRUE(sheet->draggingExited(true, &cursor));
    EXPECT_EQ(cursor, cuClosedHand);
    EXPECT_EQ(sheet->highlightedContainer(), -1);
    EXPECT_FALSE(sheet->draggingExited(true, &cursor));

    // A placed element dropped on another label is copied there.
    const auto placed = sheet->dragPayload(sheet->mimeDataForContainer(0).get());
    EXPECT_EQ(sheet->dragOperationForDrag(placed, onSecond, false, &cursor, &redraw), Op::copy);
    EXPECT_TRUE(sheet->performDragOperation(placed, onSecond));
    sheet->concludeDragOperation(placed, onSecond);
    // The source label keeps its element: a drop on another label copies and does not move.
    EXPECT_EQ(placement(*sheet), (std::vector<int> { 0, 0 }));
    EXPECT_EQ(sheet->highlightedContainer(), -1);

    // Dragged off the sheet it empties its label.
    EXPECT_EQ(sheet->dragOperationForDrag(placed, outside, false, &cursor, &redraw), Op::remove);
    EXPECT_EQ(cursor, cuCloud);
    EXPECT_TRUE(sheet->performDragOperation(placed, outside));
    sheet->concludeDragOperation(placed, outside);
    // Only label 0, where the drag began, is emptied; the copy on the other stays.
    EXPECT_EQ(placement(*sheet), (std::vector<int> { -1, 0 }));
    // Finding a label by point depends on its outline, not on its having an element.
    EXPECT_EQ(sheet->designContainerIndexByPoint(onFirst), 0);
}

// The same steps on plain paper, where a drop outside the placed elements can add to the stack.
TEST_F(PrintMapTest, DragAndDropOnPlainPaper)
{
    CCDDocument document;
    shapeElement(document, 0, 0, 300, 300);
    shapeElement(document, 1, 0, 300, 300);
    shapeElement(document, 2, 0, 300, 300);
    const auto sheet = plainSheet(document);
    using Op = PrintedSheet::DragOperation;
    int cursor = 0;
    bool redraw = false;
    const QPointF corner(5, 5);

    // From the palette outside every label: appended when it fits.
    const auto second = sheet->dragPayload(PrintedSheet::mimeDataForPaletteElement(1).get());
    EXPECT_EQ(sheet->dragOperationForDrag(second, corner, true, &cursor, &redraw), Op::copy);
    // There is no label under the pointer, so the sheet as a whole is highlighted.
    EXPECT_TRUE(sheet->isSheetHighlighted());
    EXPECT_TRUE(sheet->performDragOperation(second, corner));
    sheet->concludeDragOperation(second, corner);
    EXPECT_EQ(placement(*sheet), (std::vector<int> { 0, 1 }));
    EXPECT_FALSE(sheet->isSheetHighlighted());

    // A third does not fit: refused, with the ban cursor.
    const auto third = sheet->dragPayload(PrintedSheet::mimeDataForPaletteElement(2).get());
    // Three elements of 300 and two gaps need 956.69, more than the 777.83 there is.
    EXPECT_EQ(sheet->dragOperationForDrag(third, corner, true, &cursor, &redraw), Op::generic);
    EXPECT_EQ(cursor, cuBan);
    EXPECT_FALSE(sheet->performDragOperation(third, corner));
    // Onto a placed one it replaces it.
    const QPointF onFirst(306, 200);
    EXPECT_EQ(sheet->dragOperationForDrag(third, onFirst, true, &cursor, &redraw), Op::copy);
    // The map is changed here, without performDragOperation having been called first; that call
    // only tells whether the drop is accepted.
    sheet->concludeDragOperation(third, onFirst);
    EXPECT_EQ(placement(*sheet), (std::vector<int> { 2, 1 }));

    // A placed element dragged off leaves the restacked sheet.
    const auto placed = sheet->dragPayload(sheet->mimeDataForContainer(0).get());
    EXPECT_EQ(sheet->dragOperationForDrag(placed, corner, false, &cursor, &redraw), Op::remove);
    sheet->concludeDragOperation(placed, corner);
    EXPECT_EQ(placement(*sheet), (std::vector<int> { 1 }));
    // A single element is centred: 231.83 + 14.17 = 246, the same as (792 - 300) / 2.
    EXPECT_NEAR(sheet->designElementsMap()[0].paperLabel()->y(), (792 - 28.346457 - 300) / 2 + 14.173228, 0.01);
}

// A print run steps the document's counters; the sheet ending gives them
// back the frame of their last reset, with no text.
TEST_F(PrintMapTest, EndingTheSheetClearsTheDocumentsCounters)
{
    CCDDocument document;
    CFTCDDocument* element = shapeElement(document, 0, 3, 120, 120);
    auto* counter = new CFTCounterField(20, 30, element->getDefComponentBox());
    counter->Init(1, 1, false, 1);
    element->AddObject(counter, 0, false, false, 0, nullptr);
    // Taken right after Init, as the width the counter has to return to.
    const double width = counter->GetSizeX();
    const auto layout = makeLayout(QStringLiteral("Canon"), kLetter, { { 3, 300, 200, 120, 120 } }, true);
    auto sheet = labelSheet(document, *layout);
    document.setValueObjects(99990);
    document.nextStepObjects();
    // The larger value must really have widened the counter, or the comparison at the end would
    // prove nothing.
    ASSERT_GT(counter->GetSizeX(), width);
    sheet->clearPV();
    EXPECT_TRUE(counter->GetText()->isEmpty());
    EXPECT_FLOAT_EQ(float(counter->GetSizeX()), float(width));
}
