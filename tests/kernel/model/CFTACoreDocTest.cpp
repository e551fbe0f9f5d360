/*
 * Checks a document's pages through the calls that add, remove, reorder, copy, measure and archive
 * components and guidelines. Most calls address a list by page index, a background flag and a
 * master-page flag, so one document holds several separate stacks. Objects added on the heap pass
 * to the document; removing one moves it to a released pool, from which it can be added again, and
 * the document's destructor deletes pages and pool alike. Model components count their own
 * deletions, resets and received values, which lets the tests see what the document did to them.
 */
#include "ModelTestObjects.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTLayoutGuideline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using List = CFTACoreDoc::ComponentList;

// Tells whether a component taken off its page is waiting in the released pool, still owned by the
// document.
bool inPool(const CFTACoreDoc& doc, const CFTComponent* c)
{
    const List& pool = doc.releasedComponents();
    return std::find(pool.begin(), pool.end(), c) != pool.end();
}

} // namespace

// A new document has one ordinary page and no master pages; -1 answers both "no master page" and
// "object not on a page".
TEST(DesignElement, NewElementHasOnePageWithDefaultMargins)
{
    CFTCDDocument doc;
    EXPECT_EQ(doc.getSidesCount(false), 1);
    EXPECT_EQ(doc.getSidesCount(true), 0);
    EXPECT_EQ(doc.getPageMarginTop(0, false), 25);
    EXPECT_EQ(doc.getPageMarginBottom(0, false), 25);
    EXPECT_EQ(doc.getPageMarginLeft(0, false), 15);
    EXPECT_EQ(doc.getPageMarginRight(0, false), 15);
    EXPECT_FALSE(doc.doesPageHasMasterPage(0));
    EXPECT_EQ(doc.getMasterPageIndexForPage(0), -1);
    EXPECT_TRUE(doc.LayoutGuidelinesVisible());
    ModelComponent loose;
    EXPECT_EQ(doc.NumberSideByObject(&loose, false, false), -1);
}

// A bad index is refused quietly: lists come back empty, pointers null, deletions false. The
// refused adds leave the component without an owner, so the last add on page 0 is also what gets
// it deleted.
TEST(DesignElement, PageIndicesOutsideThePagesAreRefused)
{
    CFTCDDocument doc;
    auto* c = new ModelComponent();
    doc.AddObject(c, 3, false, false, 0, nullptr);
    doc.AddObject(c, 0, false, true, 0, nullptr); // no master pages
    EXPECT_TRUE(doc.GetComponents(3, false, false, 0).empty());
    EXPECT_EQ(doc.GetComponentsPtr(-1, true, false, 0), nullptr);
    EXPECT_EQ(doc.getPage(1, false), nullptr);
    EXPECT_TRUE(doc.GetLayoutGuidelines(2, false).empty());
    EXPECT_FALSE(doc.DeleteObject(c, 5, false, false, 0));
    EXPECT_FALSE(doc.doesPageHasMasterPage(-1));
    EXPECT_EQ(doc.getCopyPage(1), nullptr);
    EXPECT_TRUE(doc.GetMasterPageComponentsForPage(0, false).empty());
    doc.AddObject(c, 0, false, false, 0, nullptr); // owned from here on
    EXPECT_EQ(doc.GetComponents(0, false, false, 0).size(), 1u);
}

TEST(DesignElement, LinkedPartnersTravelTogetherThroughThePool)
{
    // The deletion counts are static and outlive a test, so earlier ones are cleared first.
    ModelComponent::deletions().clear();
    // Plain addresses, kept as map keys for use after the objects are gone; they must not be
    // dereferenced then.
    const void* frameAddress = nullptr;
    const void* partnerAddress = nullptr;
    {
        CFTCDDocument doc;
        auto* below = new ModelComponent();
        auto* frame = new ModelComponent(16);
        auto* partner = new ModelComponent(16);
        frame->partner = partner;
        partner->partner = frame;
        frameAddress = frame;
        partnerAddress = partner;
        doc.AddObject(below, 0, false, false, 0, nullptr);
        doc.AddObject(frame, 0, false, false, 0, below);
        // A reference to the live list, so the later size checks see each add and delete without
        // fetching it again.
        const List& list = doc.GetComponents(0, false, false, 0);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], frame); // directly below "below"
        EXPECT_EQ(list[1], below);
        EXPECT_EQ(list[2], partner); // the partner goes on top

        // Deleting either partner takes both off the page: three components become one. A second
        // delete finds nothing and returns false.
        EXPECT_TRUE(doc.DeleteObject(frame, 0, false, false, 0));
        EXPECT_EQ(list.size(), 1u);
        EXPECT_TRUE(inPool(doc, frame));
        EXPECT_TRUE(inPool(doc, partner));
        EXPECT_FALSE(doc.DeleteObject(frame, 0, false, false, 0));

        // Adding one partner back brings the other along and takes both out of the pool. Left in
        // the pool, they would be owned twice and deleted twice.
        doc.AddObject(frame, 0, false, false, 0, nullptr);
        EXPECT_EQ(list.size(), 3u);
        EXPECT_FALSE(inPool(doc, frame));
        EXPECT_FALSE(inPool(doc, partner));

        // Deleted again, and one more in the background and one guideline
        // on the page: destruction must still delete each once.
        doc.DeleteObject(partner, 0, false, false, 0);
        doc.AddObject(new ModelComponent(), 0, true, false, 0, nullptr);
        auto* g = new CFTLayoutGuideline(gtVertical, 10);
        // Guidelines follow the same rules as components: a duplicate add or a repeated delete
        // returns false, a deleted guideline waits in the pool, and adding it again empties the
        // pool.
        EXPECT_TRUE(doc.AddLayoutGuideline(g, 0, false, 0));
        EXPECT_FALSE(doc.AddLayoutGuideline(g, 0, false, 0));
        EXPECT_TRUE(doc.DeleteLayoutGuideline(g, 0, false, 0));
        EXPECT_FALSE(doc.DeleteLayoutGuideline(g, 0, false, 0));
        EXPECT_EQ(doc.releasedGuidelines().size(), 1u);
        EXPECT_TRUE(doc.AddLayoutGuideline(g, 0, false, 0));
        EXPECT_TRUE(doc.releasedGuidelines().empty());
        doc.AddLayoutGuideline(new CFTLayoutGuideline(gtHorizontal, 5), 0, false, 0);
        doc.DeleteLayoutGuidelines(0, false, 0);
        EXPECT_EQ(doc.releasedGuidelines().size(), 2u);
        EXPECT_TRUE(doc.GetLayoutGuidelines(0, false).empty());
    }
    // Four components were made: "below", the two partners and the background one. Two are on the
    // page and two in the pool when the document goes.
    EXPECT_EQ(ModelComponent::deletions().size(), 4u);
    for (const auto& [address, count] : ModelComponent::deletions())
        EXPECT_EQ(count, 1) << address;
    EXPECT_EQ(ModelComponent::deletions()[frameAddress], 1);
    EXPECT_EQ(ModelComponent::deletions()[partnerAddress], 1);
}

// The front of the list is the bottom of the stack and its end the top. Moves past either end
// change nothing.
TEST(DesignElement, ZOrderMoves)
{
    CFTCDDocument doc;
    ModelComponent* c[3];
    for (auto& one : c) {
        one = new ModelComponent();
        doc.AddObject(one, 0, false, false, 0, nullptr);
    }
    const List& list = doc.GetComponents(0, false, false, 0);
    // This is a copy, unlike the reference above it, so it keeps the starting order for
    // comparison.
    const List start = list;
    doc.StepToFront(0, false, c[2]);
    doc.StepToBack(0, false, c[0]);
    doc.SendToFront(0, false, c[2], false);
    doc.SendToBack(0, false, c[0], false);
    EXPECT_EQ(list, start);

    // From 0 1 2 the orders run 1 0 2, then 2 1 0, then 1 0 2, then 1 2 0. Each step builds on the
    // one before, so these calls cannot be reordered.
    doc.StepToFront(0, false, c[0]);
    EXPECT_EQ(list, (List { c[1], c[0], c[2] }));
    doc.SendToBack(0, false, c[2], false);
    EXPECT_EQ(list, (List { c[2], c[1], c[0] }));
    doc.SendToFront(0, false, c[2], false);
    EXPECT_EQ(list, (List { c[1], c[0], c[2] }));
    doc.StepToBack(0, false, c[2]);
    EXPECT_EQ(list, (List { c[1], c[2], c[0] }));
    EXPECT_EQ(doc.higherCompInZOrder(c[1], 0, false, false), c[2]);
    EXPECT_EQ(doc.higherCompInZOrder(c[0], 0, false, false), nullptr);
    EXPECT_EQ(doc.mostTopInZOrder(List { c[1], c[2] }, 0, false, false), c[2]);
    EXPECT_EQ(doc.mostTopInZOrder(List {}, 0, false, false), nullptr);
}

TEST(DesignElement, FieldValuesCountersBoundsAndBleeds)
{
    CFTCDDocument doc;
    auto* pageNumber = new ModelComponent();
    pageNumber->category = tcPageNumber;
    auto* date = new ModelComponent();
    date->category = tcDateTime;
    auto* plain = new ModelComponent();
    auto* counter = new ModelComponent(14);
    doc.AddObject(pageNumber, 0, false, false, 0, nullptr);
    doc.AddObject(date, 0, true, false, 0, nullptr);
    doc.AddObject(plain, 0, false, false, 0, nullptr);
    doc.AddObject(counter, 0, true, false, 0, nullptr);
    // The category decides the value: a page number gets two integers, a date field gets a date,
    // and a component without a category is not called. The date sits in the background, so that
    // list is visited too.
    doc.validateObjectsValue(true);
    EXPECT_EQ(pageNumber->lastValue.getKind(), CDDVariant::Integers);
    EXPECT_EQ(pageNumber->lastValue.getIntValue1(), 1);
    EXPECT_EQ(pageNumber->lastValue.getIntValue2(), 1);
    EXPECT_TRUE(pageNumber->lastValue.isPlaceholder());
    EXPECT_EQ(date->lastValue.getKind(), CDDVariant::Date);
    EXPECT_EQ(plain->valueCount, 0);

    doc.resetObjects();
    EXPECT_EQ(counter->resets, 1);
    EXPECT_EQ(plain->resets, 0);

    double l, t, r, b;
    // With no components the bounds come back inverted, left 1e6 and right -1e6. Callers must not
    // take that for a real rectangle.
    CFTACoreDoc::GetBoundForComponents(&l, &t, &r, &b, List {});
    EXPECT_EQ(l, 1e6);
    EXPECT_EQ(t, 1e6);
    EXPECT_EQ(r, -1e6);
    EXPECT_EQ(b, -1e6);

    // A bleed of 10 reaches the component as 4.5, while 3 passes unchanged.
    doc.DrawComponentsWithBleeds(List { plain }, nullptr, 10, 0, 0, 0, 0, false, nullptr);
    EXPECT_EQ(plain->lastBleed, 4.5);
    doc.DrawComponentsWithBleeds(List { plain }, nullptr, 3, 0, 0, 0, 0, false, nullptr);
    EXPECT_EQ(plain->lastBleed, 3);
}

TEST(DesignElement, TurnedPagesAnswerTurnedSizesAndMargins)
{
    CFTCDDocument doc;
    doc.setDocumentSize(300, 200);
    doc.setPageMarginTop(0, false, 1);
    doc.setPageMarginBottom(0, false, 2);
    doc.setPageMarginLeft(0, false, 3);
    doc.setPageMarginRight(0, false, 4);
    CFTACoreDoc::ftSide* page = doc.getPage(0, false);
    // Rows are turns 0 to 3, columns top, bottom, left, right. After one quarter turn the top
    // margin answers the stored left one (3), the bottom the right (4), the left the bottom (2)
    // and the right the top (1).
    const double expected[4][4] = { { 1, 2, 3, 4 }, { 3, 4, 2, 1 }, { 2, 1, 4, 3 }, { 4, 3, 1, 2 } };
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_EQ(page->getMarginTop(turn), expected[turn][0]) << turn;
        EXPECT_EQ(page->getMarginBottom(turn), expected[turn][1]) << turn;
        EXPECT_EQ(page->getMarginLeft(turn), expected[turn][2]) << turn;
        EXPECT_EQ(page->getMarginRight(turn), expected[turn][3]) << turn;
    }
    EXPECT_EQ(doc.getDocumentSizeX(0), 300);
    // The margins above took the turn as an argument; the document size uses the page's own
    // orientation, so 300 x 200 now reads as 200 x 300.
    page->setPageOrientation(1);
    EXPECT_EQ(doc.getDocumentSizeX(0), 200);
    EXPECT_EQ(doc.getDocumentSizeY(0), 300);

    doc.setColor(CDDColor(0.2f, 0.4f, 0.6f, 0.3f));
    // The page colour is kept opaque: the 0.3 passed in is replaced by 1.
    EXPECT_EQ(doc.getColor().getOpacity(), 1.0f);
}

TEST(DesignElement, PageCopyHasNewComponentsAndGuidelines)
{
    FactoryStandIns standIns;
    CFTCDDocument doc;
    auto* front = new ModelComponent(20, 4, 5, 6, 7);
    doc.AddObject(front, 0, false, false, 0, nullptr);
    doc.AddObject(new ModelComponent(3), 0, true, false, 0, nullptr);
    auto* locked = new CFTLayoutGuideline(gtVertical, 42);
    locked->Lock();
    doc.AddLayoutGuideline(locked, 0, false, 0);
    doc.AddLayoutGuideline(new CFTLayoutGuideline(gtHorizontal, 17), 0, false, 0);
    CFTACoreDoc::ftSide* page = doc.getPage(0, false);
    page->setPageOrientation(2);
    page->setNote(CDDString(QStringLiteral("note")));

    // The copy belongs to the caller and holds new components, with class, frame, guideline locks,
    // orientation and note carried over. Nothing passes through the document's released pool.
    std::unique_ptr<CFTACoreDoc::ftSide> copy = doc.getCopyPage(0);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->mComponents.size(), 1u);
    ASSERT_EQ(copy->mBackComponents.size(), 1u);
    EXPECT_NE(copy->mComponents[0], front);
    EXPECT_EQ(copy->mComponents[0]->GetOriginY(), 5);
    EXPECT_EQ(copy->mBackComponents[0]->getClassID(), 3);
    ASSERT_EQ(copy->mGuidelines.size(), 2u);
    EXPECT_EQ(copy->mGuidelines[0]->getType(), gtVertical);
    EXPECT_TRUE(copy->mGuidelines[0]->isLocked());
    EXPECT_EQ(copy->mGuidelines[1]->getPosition(), 17);
    EXPECT_EQ(copy->getPageOrientation(), 2);
    EXPECT_EQ(copy->getNote().getData(), "note");
    EXPECT_TRUE(doc.releasedComponents().empty());
}

namespace {

// An extended text with two frames, archiving its selected frame alone.
class FramedText : public ModelComponent {
public:
    FramedText()
        : ModelComponent(16)
    {
    }
    // Both pointers are borrowed and stay null until a test sets them.
    std::vector<CFTComponent*> getSubComponents() const override { return { first, last }; }
    // Returning true tells the caller to store the archives added here in place of the whole text.
    bool SerializeSelectedSubcomponents(std::vector<CDDArchive>& archives) override
    {
        CDDArchive frame(true, ptOrdinary);
        frame.SetClassID(17);
        archives.push_back(frame);
        return true;
    }
    CFTComponent* first = nullptr;
    CFTComponent* last = nullptr;
};

} // namespace

TEST(DesignElement, ExtendedTextsByFrameAndSelectedFramesInArchives)
{
    CFTCDDocument doc;
    // These stay on the stack and are never added to the document, which would delete them.
    ModelComponent a, b, middle;
    auto* text = new FramedText();
    text->first = &a;
    text->last = &b;
    doc.AddObject(new ModelComponent(), 0, false, false, 0, nullptr);
    doc.AddObject(text, 0, false, false, 0, nullptr);
    int page = -1;
    EXPECT_EQ(doc.textExtHavingTextBlock(&b, false, page), text);
    EXPECT_EQ(page, 0);
    // On a miss the page number ends up at the page count, here 1, so it is meaningful only when a
    // text is returned.
    EXPECT_EQ(doc.textExtHavingTextBlock(&middle, false, page), nullptr);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(doc.textExtHavingTextBlock(&a, true, page), nullptr);

    CFTACoreDoc::ComponentList list = doc.GetComponents(0, false, false, 0);
    CDDArchive selected(true, ptOrdinary);
    // Asked for the selection, the text contributes its frame (class 17) instead of itself (class
    // 16). The plain component is stored in both cases, so the text's entry is at index 1.
    CFTACoreDoc::SerializeComponents(selected, list, true);
    CDDArchive whole(true, ptOrdinary);
    CFTACoreDoc::SerializeComponents(whole, list, false);
    const ArchiveArrayRef frames = selected.GetValue("Components").toArray();
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_EQ(frames->at(1).toDictionary()->at("Class ID").toString(), "Extended Text Block");
    EXPECT_EQ(whole.GetValue("Components").toArray()->at(1).toDictionary()->at("Class ID").toString(), "Extended Text");
}
