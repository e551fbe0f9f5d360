// The indexed component lists of a design element: after every kind of
// list edit (insert on top and below another, remove, the z-order moves,
// linked partners, the pool, a page copy, storing and loading) the index
// answers what a scan of the lists answers, and the field revalidation
// hands out exactly the values a walk over every component of every list
// gives.
#include "LayerIndexCheck.h"
#include "ModelTestObjects.h"
#include "kernel/model/CFTAAddressPanel.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/text/CDDVariant.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Stands for a component without any text category. The tests below list it beside tcNone as a
// case of its own, and the address panel test shows that a component may answer it and still be
// indexed as a holder.
constexpr textCategory kNoCategory = textCategory(-1);

using List = CFTACoreDoc::ComponentList;

// Components named by a letter for the edit table; a capital letter holds a
// text category, a small one answers none.
class Named {
public:
    // Makes a, b, c and d without a category and F, G and H with one. The maps and mAll keep raw
    // pointers; these stay valid because moving a unique_ptr into mOwned, or growing that vector,
    // leaves the component itself where it is.
    Named()
    {
        for (char name : std::string("abcdFGH")) {
            auto c = std::make_unique<ModelComponent>();
            c->category = std::isupper(name) ? tcPageNumber : kNoCategory;
            mByName[name] = c.get();
            mNames[c.get()] = name;
            mAll.push_back(c.get());
            mOwned.push_back(std::move(c));
        }
    }
    // A letter outside the seven makes at() throw, so a mistyped row in an edit table fails loudly
    // instead of passing a null component.
    CFTComponent* operator()(char name) const { return mByName.at(name); }
    // Spells a list from bottom to top, one letter per component, so that the last letter is the
    // topmost one. A component that was not made here makes at() throw.
    std::string order(const List& list) const
    {
        std::string names;
        for (const CFTComponent* c : list)
            names += mNames.at(c);
        return names;
    }
    // All seven components, whether or not they are on a list at the moment, so the check also
    // gets components that are absent.
    const std::vector<const CFTComponent*>& all() const { return mAll; }

private:
    std::vector<std::unique_ptr<ModelComponent>> mOwned;
    std::map<char, CFTComponent*> mByName;
    std::map<const CFTComponent*, char> mNames;
    std::vector<const CFTComponent*> mAll;
};

} // namespace

TEST(IndexedComponentList, EachEditKeepsTheOrderAndAgreesWithAScan)
{
    // Declared before the list, so the list is destroyed first and its pointers never outlive the
    // components they refer to.
    Named c;
    IndexedComponentList list;
    struct Edit {
        const char* what;
        std::function<bool()> edit; // the edit's answer, true for those without one
        bool answer;
        const char* order;
    };
    // The z-order moves answer nothing: their rows answer true.
    auto move = [&](void (IndexedComponentList::*how)(const CFTComponent*), char name) {
        // The method and the letter are parameters of the outer call and gone once it returns, so
        // they are captured by value. The list and the components live as long as the test and are
        // captured by reference.
        return [&, how, name] {
            (list.*how)(c(name));
            return true;
        };
    };
    auto toTop = [&](char name) { return move(&IndexedComponentList::moveToTop, name); };
    auto toBottom = [&](char name) { return move(&IndexedComponentList::moveToBottom, name); };
    auto up = [&](char name) { return move(&IndexedComponentList::stepUp, name); };
    auto down = [&](char name) { return move(&IndexedComponentList::stepDown, name); };
    // The rows form one sequence: each edit starts from the order the row before it left, so
    // adding, removing or moving a row changes what the later ones must expect. Nothing runs while
    // the table is built. Steps past plain components and past holders are both covered, as only
    // the latter change the order among the holders: F stepping over b in FbadG leaves the holders
    // F, G, while F stepping over H in bFHaGd turns F, H, G into H, F, G.
    const Edit edits[] = {
        { "a on top", [&] { return list.insert(c('a')); }, true, "a" },
        { "F on top", [&] { return list.insert(c('F')); }, true, "aF" },
        { "b below a", [&] { return list.insert(c('b'), c('a')); }, true, "baF" },
        { "G below a, among the holders before F", [&] { return list.insert(c('G'), c('a')); }, true, "bGaF" },
        { "d below a component not on the list goes on top", [&] { return list.insert(c('d'), c('H')); }, true,
            "bGaFd" },
        { "a again is refused", [&] { return list.insert(c('a')); }, false, "bGaFd" },
        { "null is refused", [&] { return list.insert(nullptr); }, false, "bGaFd" },
        { "G to the top", toTop('G'), true, "baFdG" },
        { "F to the bottom", toBottom('F'), true, "FbadG" },
        { "F one up", up('F'), true, "bFadG" },
        { "d one up past one holder", up('d'), true, "bFaGd" },
        { "H below a", [&] { return list.insert(c('H'), c('a')); }, true, "bFHaGd" },
        { "F one up past another holder", up('F'), true, "bHFaGd" },
        { "F one down past it again", down('F'), true, "bFHaGd" },
        { "the bottom one down", down('b'), true, "bFHaGd" },
        { "the top one up", up('d'), true, "bFHaGd" },
        { "the top one to the top", toTop('d'), true, "bFHaGd" },
        { "the bottom one to the bottom", toBottom('b'), true, "bFHaGd" },
        { "H off", [&] { return list.remove(c('H')); }, true, "bFaGd" },
        { "H off again", [&] { return list.remove(c('H')); }, false, "bFaGd" },
        { "b off", [&] { return list.remove(c('b')); }, true, "FaGd" },
        { "moves of a component not on the list",
            [&] {
                // Neither b nor H is on the list by now, b having been removed two rows earlier
                // and H before that. Each of the four moves must leave both the order and the
                // index alone.
                for (CFTComponent* absent : { c('b'), c('H') }) {
                    list.moveToTop(absent);
                    list.moveToBottom(absent);
                    list.stepUp(absent);
                    list.stepDown(absent);
                }
                return true;
            },
            true, "FaGd" },
        { "b, a and H appended, a left out",
            [&] {
                // The a is already on the list, so it keeps its place while b and H go on top in
                // the order given: FaGd becomes FaGdbH.
                list.appendAll({ c('b'), c('a'), c('H') });
                return true;
            },
            true, "FaGdbH" },
        { "all taken", [&] { return c.order(list.takeAll()) == "FaGdbH"; }, true, "" },
        { "F on the empty list", [&] { return list.insert(c('F'), c('a')); }, true, "F" },
    };
    // The edit runs inside the first expectation, so the order, the size and the index are checked
    // after it. As each letter stands for one component, the length of the expected string is also
    // the expected size.
    for (const Edit& e : edits) {
        EXPECT_EQ(e.edit(), e.answer) << e.what;
        EXPECT_EQ(c.order(list.components()), e.order) << e.what;
        EXPECT_EQ(list.size(), std::string(e.order).size()) << e.what;
        EXPECT_TRUE(layerindex::agrees(list, c.all())) << e.what;
    }
}

TEST(IndexedComponentList, AnAddressPanelIsAHolderWhileNoPartIsEdited)
{
    // Its category is that of the part being edited, none at rest.
    CFTAAddressPanel panel;
    // Makes sure the premise holds: if the panel answered a category at rest, finding it among the
    // holders would prove nothing about the special case.
    ASSERT_EQ(panel.GetTextCategory(), kNoCategory);
    ModelComponent plain;
    plain.category = kNoCategory;
    IndexedComponentList list;
    list.insert(&plain);
    list.insert(&panel);
    // Both components answer the same category here, yet only the panel may be listed. The index
    // therefore cannot rest on the current answer alone; the panel's answer can change later
    // without any edit of the list.
    EXPECT_EQ(list.textCategoryHolders(), (List { &panel }));
}

// Runs the same edit on the indexed list and on a plain vector that serves as the model, then
// compares the two after every step. The vector's end is the top of the z-order.
TEST(IndexedComponentList, ThousandsOfRandomEditsMatchAPlainVector)
{
    // 40 components, every third with a text category.
    std::vector<std::unique_ptr<ModelComponent>> owned;
    std::vector<const CFTComponent*> all;
    for (int i = 0; i < 40; ++i) {
        owned.push_back(std::make_unique<ModelComponent>());
        owned.back()->category = i % 3 == 0 ? tcDateTime : kNoCategory;
        all.push_back(owned.back().get());
    }
    IndexedComponentList list;
    List expected;
    // A fixed seed and plain remainders instead of the library's distributions give the same
    // sequence on every platform, so the step number in a failure message can be reproduced.
    std::mt19937 random(20240611);
    auto pick = [&] { return owned[random() % owned.size()].get(); };
    auto at = [&](const CFTComponent* c) { return std::find(expected.begin(), expected.end(), c); };
    for (int step = 0; step < 4000; ++step) {
        CFTComponent* c = pick();
        // Position and presence are taken from the model before either container changes. The
        // iterator stays usable after the call on the indexed list, because that call does not
        // touch the vector.
        const auto it = at(c);
        const bool on = it != expected.end();
        switch (random() % 7) {
        // Two of the seven draws insert and one removes, so the list drifts towards two thirds of
        // the components, about 27 of 40. Both present and absent components thus keep being
        // picked.
        case 0:
        case 1: {
            // Half of the inserts name no neighbour. The others name a random component, which may
            // be off the list or even the inserted one itself; in both of these cases the new
            // component goes on top.
            CFTComponent* before = random() % 2 ? pick() : nullptr;
            ASSERT_EQ(list.insert(c, before), !on) << step;
            if (!on)
                expected.insert(before && at(before) != expected.end() ? at(before) : expected.end(), c);
            break;
        }
        case 2:
            ASSERT_EQ(list.remove(c), on) << step;
            if (on)
                expected.erase(it);
            break;
        case 3:
            // Rotating by one from the component to the end puts it last and keeps the others in
            // order: x c y z becomes x y z c. An absent component has no position to advance from,
            // so the model is left alone then.
            list.moveToTop(c);
            if (on)
                std::rotate(it, it + 1, expected.end());
            break;
        case 4:
            // The mirror image: rotating the range from the start up to and including the
            // component puts it first, so x y c z becomes c x y z.
            list.moveToBottom(c);
            if (on)
                std::rotate(expected.begin(), it, it + 1);
            break;
        case 5:
            list.stepUp(c);
            if (on && it + 1 != expected.end())
                std::iter_swap(it, it + 1);
            break;
        default:
            list.stepDown(c);
            if (on && it != expected.begin())
                std::iter_swap(it, it - 1);
            break;
        }
        // Assertions rather than expectations, since after the first difference the model and the
        // list would drift apart and every later step would only repeat the failure.
        ASSERT_EQ(list.components(), expected) << step;
        ASSERT_TRUE(layerindex::agrees(list, all)) << step;
    }
}

namespace {

// A design element of two pages, the second on a master page, that shows
// its pool's index and answers an author and a name.
class PagedElement : public CFTCDDocument {
public:
    // The master page has to exist first, because the new page is given its address. That address
    // stays good if the vector grows, as the vector holds the page through a unique_ptr.
    PagedElement()
    {
        mMasterPages.push_back(std::make_unique<ftSide>(nullptr));
        mPages.push_back(std::make_unique<ftSide>(mMasterPages[0].get()));
    }
    const IndexedComponentList& pool() const { return mReleasedComponents; }
    CDDString getDocumentAuthor() const override { return CDDString(QStringLiteral("Ann")); }
    CDDString getDocumentName() const override { return CDDString(QStringLiteral("Songs")); }
};

::testing::AssertionResult agreesWithPool(PagedElement& element, bool formerHolders = false)
{
    // The first failure is returned with its own message, so a caller sees which check failed and
    // the pool is looked at only when the element's own lists are right.
    if (::testing::AssertionResult lists = layerindex::elementAgrees(element, formerHolders); !lists)
        return lists;
    // Gathers what lies on every page and master page, background and foreground. The pool's check
    // is given these, so it also covers components that the pool does not hold.
    std::vector<const CFTComponent*> onLists;
    for (bool isMaster : { true, false })
        for (int p = 0; p < element.getSidesCount(isMaster); ++p)
            for (bool isBack : { true, false })
                for (const CFTComponent* c : element.GetComponents(p, isBack, isMaster, p))
                    onLists.push_back(c);
    return layerindex::agrees(element.pool(), onLists, formerHolders);
}

} // namespace

TEST(DesignElementIndex, EveryListEditOfTheElementKeepsItsLayersAndPoolRight)
{
    PagedElement element;
    // The components are made with new and not deleted by the test: adding one hands it to the
    // element, and deleting it from a page moves it to the pool, from where some rows add it back.
    auto make = [](textCategory category) {
        auto* c = new ModelComponent();
        c->category = category;
        return c;
    };
    ModelComponent* plain = make(kNoCategory);
    ModelComponent* field = make(tcPageNumber);
    ModelComponent* date = make(tcDateTime);
    ModelComponent* frame = make(kNoCategory);
    ModelComponent* partner = make(tcSimpleText);
    // The link is set in both directions, so adding or deleting either of the two takes the other
    // along.
    frame->partner = partner;
    partner->partner = frame;
    ModelComponent* onMaster = make(tcPageCount);
    struct Edit {
        const char* what;
        std::function<void()> edit;
    };
    // The rows build on each other. Page 0's foreground goes from frame, field, plain, partner
    // after the fourth row to frame, partner, field, plain before the two linked ones are deleted
    // together.
    const Edit edits[] = {
        { "a plain component on page 0", [&] { element.AddObject(plain, 0, false, false, 0, nullptr); } },
        { "a field below it", [&] { element.AddObject(field, 0, false, false, 0, plain); } },
        { "a date on the background of page 1", [&] { element.AddObject(date, 1, true, false, 0, nullptr); } },
        { "a frame below the field brings its partner on top",
            [&] { element.AddObject(frame, 0, false, false, 0, field); } },
        { "a field on the master page", [&] { element.AddObject(onMaster, 0, false, true, 0, nullptr); } },
        { "the field to the top", [&] { element.SendToFront(0, false, field, false); } },
        { "the partner to the bottom", [&] { element.SendToBack(0, false, partner, false); } },
        { "the partner one up", [&] { element.StepToFront(0, false, partner); } },
        { "the field one down", [&] { element.StepToBack(0, false, field); } },
        { "the master field to the back", [&] { element.SendToBack(0, false, onMaster, true); } },
        { "the frame and its partner deleted", [&] { element.DeleteObject(frame, 0, false, false, 0); } },
        { "the partner added back from the pool brings the frame",
            [&] { element.AddObject(partner, 0, false, false, 0, plain); } },
        { "the field deleted", [&] { element.DeleteObject(field, 0, false, false, 0); } },
        { "the field back from the pool onto page 1", [&] { element.AddObject(field, 1, false, false, 0, nullptr); } },
        { "the date moved from page 1 to page 0",
            [&] {
                // Taken off the old page before it is added to the new one, so the component
                // passes through the pool and is never on two lists at once.
                element.DeleteObject(date, 1, true, false, 0);
                element.AddObject(date, 0, true, false, 0, nullptr);
            } },
        { "the master field deleted", [&] { element.DeleteObject(onMaster, 0, false, true, 0); } },
    };
    for (const Edit& e : edits) {
        e.edit();
        EXPECT_TRUE(agreesWithPool(element)) << e.what;
    }
    // After the pair is deleted, field and plain remain. Adding the partner below plain gives
    // field, partner, plain, and the frame it brings goes on top; the field then leaves for page
    // 1. Only the master field, deleted last, is still in the pool. The field's value is 2 because
    // pages count from 0 and the shown numbers from 1.
    EXPECT_EQ(element.GetComponents(0, false, false, 0), (List { partner, plain, frame }));
    EXPECT_EQ(element.releasedComponents(), (List { onMaster }));
    // The field and the date still get their values from where they are.
    EXPECT_EQ(field->lastValue.getIntValue1(), 2);
    EXPECT_EQ(date->lastValue.getKind(), CDDVariant::Date);
}

TEST(DesignElementIndex, LoadedCopiedAndDuplicatedListsAreIndexed)
{
    CFTCDDocument element;
    auto* shape = new CFTFilledBasicShape(0, 0, 10, 10, nullptr);
    auto* pageNumber = new CFTSmartField(10, 10, nullptr, tcPageNumber);
    auto* date = new CFTSmartField(10, 40, nullptr, tcDateTime);
    element.AddObject(shape, 0, false, false, 0, nullptr);
    element.AddObject(pageNumber, 0, false, false, 0, nullptr);
    element.AddObject(date, 0, true, false, 0, nullptr);

    // A copy of the page.
    std::unique_ptr<CFTACoreDoc::ftSide> copy = element.getCopyPage(0);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->mComponents.size(), 2u);
    // The lists of the copy are filled without going through AddObject in this test, so their
    // indexes are checked separately. The page number must be the one foreground holder and the
    // date the one background holder, while the shape is none.
    EXPECT_TRUE(layerindex::agrees(copy->mComponents, {}));
    EXPECT_TRUE(layerindex::agrees(copy->mBackComponents, {}));
    EXPECT_EQ(copy->mComponents.textCategoryHolders().size(), 1u);
    EXPECT_EQ(copy->mBackComponents.textCategoryHolders().size(), 1u);

    // Stored and loaded into another element, as the duplicate of an
    // element is made; loading revalidates the loaded fields.
    CDDArchive storing(true, ptOrdinary);
    ASSERT_TRUE(element.Serialize(storing));
    CDDArchive loading(false, ptOrdinary);
    // The loading archive reads exactly what the storing one wrote: Dettach takes the data out of
    // the first and Attach gives it to the second.
    loading.Attach(storing.Dettach());
    CFTCDDocument loaded;
    ASSERT_TRUE(loaded.Serialize(loading));
    loading.Dettach();
    const List& front = loaded.GetComponents(0, false, false, 0);
    ASSERT_EQ(front.size(), 2u);
    // The page number was added after the shape, so it is the upper of the two and comes second.
    // Its text is "1" as it is on page 0.
    EXPECT_EQ(front[1]->GetTextCategory(), tcPageNumber);
    EXPECT_EQ(front[1]->GetText()->getString(), QStringLiteral("1"));
    EXPECT_TRUE(layerindex::elementAgrees(loaded));
    EXPECT_EQ(loaded.getPage(0, false)->mComponents.textCategoryHolders(), (List { front[1] }));
    // The loaded components are on the page, not in the pool.
    EXPECT_TRUE(loaded.releasedComponents().empty());
    // Removes the shape, the bottom component. This comes after the checks that use front, whose
    // positions may no longer hold once the list has changed.
    loaded.DeleteObject(front[0], 0, false, false, 0);
    EXPECT_EQ(loaded.releasedComponents().size(), 1u);
    EXPECT_TRUE(layerindex::elementAgrees(loaded));
}

namespace {

// One value handed to a component, as the revalidation hands it.
struct Handed {
    const CFTComponent* to;
    int kind;
    int page;
    int count;
    bool placeholder;
    QString author;
    QString name;
    bool operator==(const Handed& o) const
    {
        return to == o.to && kind == o.kind && page == o.page && count == o.count && placeholder == o.placeholder
            && author == o.author && name == o.name;
    }
};

// Lets the test library print the two logs readably when they differ, instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Handed& h)
{
    return out << h.to << " kind " << h.kind << " " << h.page << "/" << h.count << (h.placeholder ? " placeholder" : "")
               << " " << h.author.toStdString() << " " << h.name.toStdString();
}

// A component that writes down every value it is handed; it may take a
// component off its list when handed its value.
class Recording : public ModelComponent {
public:
    Recording(std::vector<Handed>& log, textCategory shown)
        : mLog(log)
    {
        category = shown;
    }
    // The base class runs first so that its own record of the value stays up to date. The entry is
    // logged before any component is taken off, which keeps the log in the order in which values
    // arrive.
    void SetValue(CDDVariant value) override
    {
        ModelComponent::SetValue(value);
        const bool dated = value.getKind() == CDDVariant::Date;
        // A date's numbers are logged as 0, just as the walk writes them, so the comparison does
        // not depend on what a date value holds in them.
        mLog.push_back({ this, value.getKind(), dated ? 0 : value.getIntValue1(), dated ? 0 : value.getIntValue2(),
            value.isPlaceholder(), value.getStringValue1().getData(), value.getStringValue2().getData() });
        if (takeOff) {
            // Uses this component's own page and layer, so the one to take off must be on the same
            // list, and not on a master page. The pointer is cleared afterwards so that a second
            // value does not delete it again.
            element->DeleteObject(takeOff, page, isBack, false, 0);
            takeOff = nullptr;
        }
    }
    using ModelComponent::SetValue;

    CFTACoreDoc* element = nullptr;
    CFTComponent* takeOff = nullptr;
    int page = 0;
    bool isBack = false;

private:
    // Shared by all recording components, so the order between different components is logged too.
    // The vector belongs to the test and must outlive them.
    std::vector<Handed>& mLog;
};

bool showsElementValue(textCategory category)
{
    return category == tcDateTime || category == tcPageNumber || category == tcPageCount
        || category == tcDocumentCategory;
}

// What the revalidation hands out, found by the plain walk: master pages
// and then pages, each page's background and then foreground list, every
// component of a copy of the list asked its category.
std::vector<Handed> walked(PagedElement& element, bool placeholder)
{
    std::vector<Handed> log;
    // The count is that of ordinary pages, even for fields on a master page. With two pages and
    // one master page, a master field is thus expected to get 1 of 2 in the general walk.
    const int count = element.getSidesCount(false);
    for (bool isMaster : { true, false })
        for (int p = 0; p < element.getSidesCount(isMaster); ++p)
            for (bool isBack : { true, false })
                for (const CFTComponent* c : List(element.GetComponents(p, isBack, isMaster, p))) {
                    const textCategory category = c->GetTextCategory();
                    if (!showsElementValue(category))
                        continue;
                    const bool dated = category == tcDateTime;
                    // Author and name repeat what PagedElement answers; changing them there means
                    // changing them here.
                    log.push_back({ c, dated ? CDDVariant::Date : CDDVariant::Integers, dated ? 0 : p + 1,
                        dated ? 0 : count, placeholder, QStringLiteral("Ann"), QStringLiteral("Songs") });
                }
    return log;
}

} // namespace

TEST(DesignElementIndex, RevalidationHandsOutWhatAWalkOverEveryComponentDoes)
{
    // Declared before the element, so it is destroyed after the element and the components that
    // hold a reference to it.
    std::vector<Handed> log;
    PagedElement element;
    std::vector<Recording*> made;
    auto add = [&](textCategory shown, int page, bool isBack, bool isMaster) {
        auto* c = new Recording(log, shown);
        c->element = &element;
        c->page = page;
        c->isBack = isBack;
        element.AddObject(c, page, isBack, isMaster, page, nullptr);
        made.push_back(c);
        return c;
    };
    // Every category that matters, on every list.
    const textCategory shown[]
        = { kNoCategory, tcNone, tcName, tcSimpleText, tcDateTime, tcPageNumber, tcPageCount, tcDocumentCategory };
    // Eight categories on each of six lists, the two layers of one master page and of two pages,
    // make 48 components. Four of the eight categories get a value, so each list contributes four
    // entries.
    for (bool isMaster : { true, false })
        for (int page = 0; page < (isMaster ? 1 : 2); ++page)
            for (bool isBack : { true, false })
                for (textCategory category : shown)
                    add(category, page, isBack, isMaster);
    // A smart field turned from simple text into a page number on its page
    // is asked again, and one turned to no category is left out.
    Recording* turned = add(tcSimpleText, 1, false, false);
    // The category is changed directly while the component is on its list, with no list edit to
    // announce it. The revalidation must therefore ask for the current category and not rely on
    // the one seen at insertion.
    turned->category = tcPageNumber;
    Recording* silenced = add(tcPageCount, 1, false, false);
    silenced->category = kNoCategory;
    // A field that takes the next field off its list when handed its value:
    // the walk over the copy still reaches that one this time.
    Recording* taking = add(tcPageNumber, 0, true, false);
    Recording* taken = add(tcDateTime, 0, true, false);
    // Set only once both are on the page. The taken one was added later to the same background
    // list, so it comes after the taking one in the walk.
    taking->takeOff = taken;

    for (bool placeholder : { false, true }) {
        // Worked out anew before each round, since the first round changes the page. It expects 27
        // entries: 8 from the master page, 16 from the pages and one each for turned, taking and
        // taken. The second expects 26, as taken is in the pool by then.
        const std::vector<Handed> expected = walked(element, placeholder);
        // Adding components may already have handed out values, and the round before has left its
        // own, so only what the next call hands out may remain.
        log.clear();
        element.validateObjectsValue(placeholder);
        EXPECT_EQ(log, expected) << "placeholder " << placeholder;
    }
    // The flag is passed here because silenced lost its category while staying on its list, unlike
    // in the other tests, where categories stay as they were when the component was added.
    EXPECT_TRUE(agreesWithPool(element, true));
    EXPECT_GT(taken->valueCount, 0);

    // The master page's fields for page 1 alone: numbered 2 of 2.
    log.clear();
    // The walk numbers master fields 1, from the master page's own position. For page 1 the same
    // fields must show 2, so the loop below takes copies of the entries, keeps those on either
    // layer of master page 0 and replaces their number; dates keep their 0.
    element.validateMasterPageObjectsValueForPage(1);
    std::vector<Handed> onMaster;
    for (Handed h : walked(element, false))
        if (element.NumberSideByObject(h.to, true, true) == 0 || element.NumberSideByObject(h.to, false, true) == 0) {
            if (h.kind == CDDVariant::Integers)
                h.page = 2;
            onMaster.push_back(h);
        }
    EXPECT_EQ(log, onMaster);
    // Four categories with a value on two layers. Without this count, a filter that matched
    // nothing would let two empty logs pass as equal.
    EXPECT_EQ(onMaster.size(), 8u);
}
