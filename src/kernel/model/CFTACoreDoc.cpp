/*
 * Keeps the pages and master pages of a design element, each with a back layer, a front layer and
 * guidelines, and looks up, changes, reorders, copies, draws and archives what lies on them. Most
 * calls resolve an index through getPage or listFor, which give null for a missing page; the
 * caller then does nothing or returns an empty result. Objects removed from a page are not deleted
 * but wait in release lists until the element is destroyed, so they can be added again. Adding a
 * component also sends fresh date, page and name values to the fields of all pages.
 */
#include "kernel/model/CFTACoreDoc.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTLayoutGuideline.h"
#include "kernel/text/CDDVariant.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <optional>

namespace {

template <typename T> bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes the pointer out of the list and deletes nothing; an absent item leaves the list as it was.
template <typename T> void removeFrom(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// One static list lets the getters return a reference even when there is no page to take it from.
const CFTACoreDoc::ComponentList& emptyComponents()
{
    static const CFTACoreDoc::ComponentList empty;
    return empty;
}

const CFTACoreDoc::GuidelineList& emptyGuidelines()
{
    static const CFTACoreDoc::GuidelineList empty;
    return empty;
}

void logMissingPage(int index, bool isMaster)
{
    qWarning("Design element has no %s %d", isMaster ? "master page" : "page", index);
}

} // namespace

// ---- Page ---------------------------------------------------------------------

CFTACoreDoc::ftSide::ftSide(ftSide* masterPage)
    : mpMasterPage(masterPage)
{
}

// A page owns what lies on it but not its master page. The element empties its pages before
// destroying them, so these loops matter for pages that live on their own, such as clones.
CFTACoreDoc::ftSide::~ftSide()
{
    for (CFTComponent* c : mBackComponents)
        delete c;
    for (CFTComponent* c : mComponents)
        delete c;
    for (CFTLayoutGuideline* g : mGuidelines)
        delete g;
}

// The four margin getters rotate together, clockwise by quarter turns. With top 10, right 20,
// bottom 30 and left 40, turn 1 gives top 40, right 10, bottom 20 and left 30. The turn is not
// reduced modulo 4: anything but 1, 2 or 3 reads as unturned.
double CFTACoreDoc::ftSide::getMarginTop(int turn) const
{
    switch (turn) {
    case 1:
        return mdMarginLeft;
    case 2:
        return mdMarginBottom;
    case 3:
        return mdMarginRight;
    default:
        return mdMarginTop;
    }
}

double CFTACoreDoc::ftSide::getMarginBottom(int turn) const
{
    switch (turn) {
    case 1:
        return mdMarginRight;
    case 2:
        return mdMarginTop;
    case 3:
        return mdMarginLeft;
    default:
        return mdMarginBottom;
    }
}

double CFTACoreDoc::ftSide::getMarginLeft(int turn) const
{
    switch (turn) {
    case 1:
        return mdMarginBottom;
    case 2:
        return mdMarginRight;
    case 3:
        return mdMarginTop;
    default:
        return mdMarginLeft;
    }
}

double CFTACoreDoc::ftSide::getMarginRight(int turn) const
{
    switch (turn) {
    case 1:
        return mdMarginTop;
    case 2:
        return mdMarginLeft;
    case 3:
        return mdMarginBottom;
    default:
        return mdMarginRight;
    }
}

// Makes a deep copy by writing both layers and the guidelines to archives in memory and reading
// new objects from them. What an object does not archive is therefore not carried over.
std::unique_ptr<CFTACoreDoc::ftSide> CFTACoreDoc::ftSide::clone() const
{
    auto copy = std::make_unique<ftSide>(nullptr);
    CDDArchive back(true, ptOrdinary);
    CDDArchive front(true, ptOrdinary);
    ComponentList backList = mBackComponents.components();
    ComponentList frontList = mComponents.components();
    SerializeComponents(back, backList, false);
    SerializeComponents(front, frontList, false);
    CDDArchive guidelines(true, ptOrdinary);
    // With no guidelines no array is written, so the read below finds no key and skips its loop.
    if (!mGuidelines.empty()) {
        guidelines.BeginArrayData();
        for (CFTLayoutGuideline* g : mGuidelines) {
            CDDArchive sub(true, ptOrdinary);
            g->Serialize(sub, nullptr);
            guidelines.SetData(nullptr, sub);
        }
        guidelines.EndArrayData("Layout Guidelines");
    }

    // The reader borrows the dictionary of the stored archive and gives it back with Dettach
    // before it goes out of scope. The components it makes pass to the layer, which deletes them
    // with the page.
    auto readBack = [](const CDDArchive& stored, IndexedComponentList& layer) {
        CDDArchive reader(false, ptOrdinary);
        reader.Attach(stored.GetDictionary());
        ComponentList made;
        SerializeComponents(reader, made, false);
        reader.Dettach();
        layer.appendAll(made);
    };
    readBack(back, copy->mBackComponents);
    readBack(front, copy->mComponents);

    CDDArchive guidelineReader(false, ptOrdinary);
    guidelineReader.Attach(guidelines.GetDictionary());
    CDDArchive array(false, ptOrdinary);
    if (guidelineReader.GetData("Layout Guidelines", array)) {
        for (int i = 0; i < array.GetArrayCount(); ++i) {
            CDDArchive sub = array.objectAtIndexInArray(i);
            // An entry without a dictionary makes no guideline and is passed over.
            if (sub.GetDictionary())
                CFTLayoutGuideline::SerializeFromArchive(sub, &copy->mGuidelines);
            sub.Dettach();
        }
        array.DettachArray();
    }
    guidelineReader.Dettach();

    copy->mnOrientation = mnOrientation;
    copy->mNote = mNote;
    copy->mComment = mComment;
    // The master page is shared and not cloned, so the copy must not use it once the element that
    // owns it is gone.
    copy->mpMasterPage = mpMasterPage;
    return copy;
}

// ---- Element ------------------------------------------------------------------

CFTACoreDoc::CFTACoreDoc()
{
    // A new element starts with one page, index 0, without a master page.
    mPages.push_back(std::make_unique<ftSide>(nullptr));
}

CFTACoreDoc::~CFTACoreDoc()
{
    // Everything still on a page moves to the release lists first. The emptied pages then delete
    // nothing themselves, and objects removed earlier and objects still placed are deleted in one
    // go below.
    auto empty = [this](ftSide& side) {
        for (CFTComponent* c : side.mBackComponents.takeAll())
            autorelease(c);
        for (CFTComponent* c : side.mComponents.takeAll())
            autorelease(c);
        for (CFTLayoutGuideline* g : side.mGuidelines)
            autorelease(g);
        side.mGuidelines.clear();
    };
    for (auto& side : mMasterPages)
        empty(*side);
    for (auto& side : mPages)
        empty(*side);
    // Pages go before the master pages they point to.
    mPages.clear();
    mMasterPages.clear();
    for (CFTComponent* c : mReleasedComponents.takeAll())
        delete c;
    for (CFTLayoutGuideline* g : mReleasedGuidelines)
        delete g;
}

// Null for an index out of range. The page stays owned by the element, yet the caller may change
// it although this method is const.
CFTACoreDoc::ftSide* CFTACoreDoc::getPage(int index, bool isMaster) const
{
    const auto& pages = isMaster ? mMasterPages : mPages;
    if (index < 0 || size_t(index) >= pages.size())
        return nullptr;
    return pages[size_t(index)].get();
}

int CFTACoreDoc::getSidesCount(bool isMaster) const
{
    return int((isMaster ? mMasterPages : mPages).size());
}

// For a master page only masterIndex counts and `page` is ignored; otherwise it is the other way
// round. A missing page is logged and gives null, so each caller must test the result.
IndexedComponentList* CFTACoreDoc::listFor(int page, bool isBack, bool isMaster, int masterIndex) const
{
    const int index = isMaster ? masterIndex : page;
    ftSide* side = getPage(index, isMaster);
    if (!side) {
        logMissingPage(index, isMaster);
        return nullptr;
    }
    return isBack ? &side->mBackComponents : &side->mComponents;
}

// The reference is to the layer's own list, so a loop that adds or removes components should walk
// a copy. A missing page looks like an empty layer here; GetComponentsPtr tells them apart by
// returning null.
const CFTACoreDoc::ComponentList& CFTACoreDoc::GetComponents(
    int page, bool isBack, bool isMaster, int masterIndex) const
{
    const IndexedComponentList* list = listFor(page, isBack, isMaster, masterIndex);
    return list ? list->components() : emptyComponents();
}

const CFTACoreDoc::ComponentList* CFTACoreDoc::GetComponentsPtr(
    int page, bool isBack, bool isMaster, int masterIndex) const
{
    const IndexedComponentList* list = listFor(page, isBack, isMaster, masterIndex);
    return list ? &list->components() : nullptr;
}

const CFTACoreDoc::ComponentList& CFTACoreDoc::GetMasterPageComponentsForPage(int page, bool isBack) const
{
    const ComponentList* list = GetMasterPageComponentsPtrForPage(page, isBack);
    return list ? *list : emptyComponents();
}

// Null for a missing page as well as for a page without a master, and neither is logged. The check
// makes both dereferences below valid.
const CFTACoreDoc::ComponentList* CFTACoreDoc::GetMasterPageComponentsPtrForPage(int page, bool isBack) const
{
    if (!doesPageHasMasterPage(page))
        return nullptr;
    ftSide* master = getPage(page, false)->mpMasterPage;
    return &(isBack ? master->mBackComponents : master->mComponents).components();
}

const CFTACoreDoc::GuidelineList& CFTACoreDoc::GetLayoutGuidelines(int index, bool isMaster) const
{
    ftSide* side = getPage(index, isMaster);
    if (!side) {
        logMissingPage(index, isMaster);
        return emptyGuidelines();
    }
    return side->mGuidelines;
}

bool CFTACoreDoc::doesPageHasMasterPage(int page) const
{
    const ftSide* side = getPage(page, false);
    return side && side->mpMasterPage;
}

// Finds the master by its address. The answer is -1 for a page without a master and also for a
// master that is not in this element's list.
int CFTACoreDoc::getMasterPageIndexForPage(int page) const
{
    if (!doesPageHasMasterPage(page))
        return -1;
    const ftSide* master = getPage(page, false)->mpMasterPage;
    for (size_t i = 0; i < mMasterPages.size(); ++i)
        if (mMasterPages[i].get() == master)
            return int(i);
    return -1;
}

// Searches one layer of each page, the back or the front one, and gives the first index that holds
// the component, or -1.
int CFTACoreDoc::NumberSideByObject(const CFTComponent* c, bool isBack, bool isMaster) const
{
    const auto& pages = isMaster ? mMasterPages : mPages;
    for (size_t i = 0; i < pages.size(); ++i)
        if ((isBack ? pages[i]->mBackComponents : pages[i]->mComponents).contains(c))
            return int(i);
    return -1;
}

// A layer's list runs from bottom to top, so the walk starts at its end. Entries of the given list
// that are not on this layer play no part. `page` is passed twice to listFor, so it serves as the
// master index when isMaster is set.
CFTComponent* CFTACoreDoc::mostTopInZOrder(const ComponentList& list, int page, bool isBack, bool isMaster) const
{
    const IndexedComponentList* layer = listFor(page, isBack, isMaster, page);
    if (!layer)
        return nullptr;
    const ComponentList* chosen = &layer->components();
    for (auto it = chosen->rbegin(); it != chosen->rend(); ++it)
        if (contains(list, *it))
            return *it;
    return nullptr;
}

// The next entry in the list is the one directly above. Null when the component is topmost or not
// on this layer.
CFTComponent* CFTACoreDoc::higherCompInZOrder(const CFTComponent* c, int page, bool isBack, bool isMaster) const
{
    const IndexedComponentList* layer = listFor(page, isBack, isMaster, page);
    if (!layer || !layer->contains(c))
        return nullptr;
    const ComponentList* chosen = &layer->components();
    const auto it = std::find(chosen->begin(), chosen->end(), c);
    if (it == chosen->end() || it + 1 == chosen->end())
        return nullptr;
    return *(it + 1);
}

// ---- Adding and removing --------------------------------------------------------

void CFTACoreDoc::AddObject(
    CFTComponent* c, int page, bool isBack, bool isMaster, int masterIndex, const CFTComponent* before)
{
    IndexedComponentList* list = listFor(page, isBack, isMaster, masterIndex);
    if (!list || !c)
        return;
    // Only an actual insertion takes the component off the release list. From then on the page
    // owns it, and the destructor must not find it in both places.
    if (list->insert(c, before))
        autoretain(c);
    // A linked partner goes to the same layer, without a position of its own.
    if (CFTComponent* partner = c->GetLinked(); partner && list->insert(partner, nullptr))
        autoretain(partner);
    // Runs over all pages, even when nothing was inserted. An addition to a master page refreshes
    // the fields with the placeholder flag set, one to an ordinary page without it.
    validateObjectsValue(isMaster);
}

bool CFTACoreDoc::DeleteObject(const CFTComponent* c, int page, bool isBack, bool isMaster, int masterIndex)
{
    IndexedComponentList* list = listFor(page, isBack, isMaster, masterIndex);
    if (!list || !c || !list->remove(c))
        return false;
    // The component is parked and not deleted, which is why it can still be asked for its partner
    // on the next line and be handed to AddObject later.
    autorelease(c);
    if (CFTComponent* partner = c->GetLinked(); partner && list->remove(partner))
        autorelease(partner);
    return true;
}

// The element takes the guideline over only when this returns true. After false, for a missing
// page, a null pointer or a guideline already there, nothing has changed.
bool CFTACoreDoc::AddLayoutGuideline(CFTLayoutGuideline* g, int page, bool isMaster, int masterIndex)
{
    const int index = isMaster ? masterIndex : page;
    ftSide* side = getPage(index, isMaster);
    if (!side || !g || contains(side->mGuidelines, g))
        return false;
    side->mGuidelines.push_back(g);
    autoretain(g);
    return true;
}

bool CFTACoreDoc::DeleteLayoutGuideline(const CFTLayoutGuideline* g, int page, bool isMaster, int masterIndex)
{
    ftSide* side = getPage(isMaster ? masterIndex : page, isMaster);
    if (!side || !g || !contains(side->mGuidelines, g))
        return false;
    removeFrom(side->mGuidelines, g);
    autorelease(g);
    return true;
}

void CFTACoreDoc::DeleteLayoutGuidelines(int page, bool isMaster, int masterIndex)
{
    ftSide* side = getPage(isMaster ? masterIndex : page, isMaster);
    if (!side)
        return;
    // Each guideline is parked before the list is cleared; clearing alone would lose the only
    // pointers to them.
    for (CFTLayoutGuideline* g : side->mGuidelines)
        autorelease(g);
    side->mGuidelines.clear();
}

// Callers hold const pointers, but the release list must own what it will delete, hence the cast.
// Parked objects use memory until the element is destroyed.
void CFTACoreDoc::autorelease(const CFTComponent* c)
{
    mReleasedComponents.insert(const_cast<CFTComponent*>(c), nullptr);
}

void CFTACoreDoc::autorelease(const CFTLayoutGuideline* g)
{
    // Null and repeated entries are refused because the destructor deletes every entry, and a
    // guideline listed twice would be deleted twice.
    if (g && !contains(mReleasedGuidelines, g))
        mReleasedGuidelines.push_back(const_cast<CFTLayoutGuideline*>(g));
}

void CFTACoreDoc::autoretain(const CFTComponent* c)
{
    mReleasedComponents.remove(c);
}

// The counterpart of autorelease: a guideline placed on a page again must leave the release list.
// One that was never parked changes nothing.
void CFTACoreDoc::autoretain(const CFTLayoutGuideline* g)
{
    removeFrom(mReleasedGuidelines, g);
}

// ---- Z-order ----------------------------------------------------------------------

void CFTACoreDoc::SendToFront(int page, bool isBack, CFTComponent* c, bool isMaster)
{
    // `page` also stands in for the master index, so with isMaster set it counts master pages.
    if (IndexedComponentList* list = listFor(page, isBack, isMaster, page))
        list->moveToTop(c);
}

void CFTACoreDoc::SendToBack(int page, bool isBack, CFTComponent* c, bool isMaster)
{
    if (IndexedComponentList* list = listFor(page, isBack, isMaster, page))
        list->moveToBottom(c);
}

void CFTACoreDoc::StepToFront(int page, bool isBack, CFTComponent* c)
{
    // Works on ordinary pages only, as there is no flag to choose a master page.
    if (IndexedComponentList* list = listFor(page, isBack, false, page))
        list->stepUp(c);
}

void CFTACoreDoc::StepToBack(int page, bool isBack, CFTComponent* c)
{
    if (IndexedComponentList* list = listFor(page, isBack, false, page))
        list->stepDown(c);
}

// ---- Page data ----------------------------------------------------------------------

void CFTACoreDoc::setPageMarginTop(int page, bool isMaster, double margin)
{
    // The margin setters ignore a missing page without logging it. They store the margin of the
    // unturned page; the getters of ftSide apply the turn.
    if (ftSide* side = getPage(page, isMaster))
        side->mdMarginTop = margin;
}

void CFTACoreDoc::setPageMarginBottom(int page, bool isMaster, double margin)
{
    if (ftSide* side = getPage(page, isMaster))
        side->mdMarginBottom = margin;
}

void CFTACoreDoc::setPageMarginLeft(int page, bool isMaster, double margin)
{
    if (ftSide* side = getPage(page, isMaster))
        side->mdMarginLeft = margin;
}

void CFTACoreDoc::setPageMarginRight(int page, bool isMaster, double margin)
{
    if (ftSide* side = getPage(page, isMaster))
        side->mdMarginRight = margin;
}

// A missing page reads as 0.0, the same as a page whose margin is zero.
double CFTACoreDoc::getPageMarginTop(int page, bool isMaster) const
{
    const ftSide* side = getPage(page, isMaster);
    return side ? side->mdMarginTop : 0.0;
}

double CFTACoreDoc::getPageMarginBottom(int page, bool isMaster) const
{
    const ftSide* side = getPage(page, isMaster);
    return side ? side->mdMarginBottom : 0.0;
}

double CFTACoreDoc::getPageMarginLeft(int page, bool isMaster) const
{
    const ftSide* side = getPage(page, isMaster);
    return side ? side->mdMarginLeft : 0.0;
}

double CFTACoreDoc::getPageMarginRight(int page, bool isMaster) const
{
    const ftSide* side = getPage(page, isMaster);
    return side ? side->mdMarginRight : 0.0;
}

void CFTACoreDoc::setColor(const CDDColor& color)
{
    mDocumentColor = color;
    // The document colour is kept opaque: one given with opacity 0.5 is stored with 1.0.
    mDocumentColor.setOpacity(1.0f);
}

// The caller owns the copy, which is not part of the element's pages. Null when the page does not
// exist.
std::unique_ptr<CFTACoreDoc::ftSide> CFTACoreDoc::getCopyPage(int page) const
{
    const ftSide* side = getPage(page, false);
    return side ? side->clone() : nullptr;
}

// An odd orientation exchanges the sides: a document of 100 by 50 reads 50 by 100 on a page with
// orientation 1 or 3. Testing for a nonzero remainder covers negative odd values too, since -1 % 2
// is -1. A missing page gives the unturned size.
double CFTACoreDoc::getDocumentSizeX(int page) const
{
    const ftSide* side = getPage(page, false);
    return side && side->mnOrientation % 2 != 0 ? mdDocumentSizeY : mdDocumentSizeX;
}

double CFTACoreDoc::getDocumentSizeY(int page) const
{
    const ftSide* side = getPage(page, false);
    return side && side->mnOrientation % 2 != 0 ? mdDocumentSizeX : mdDocumentSizeY;
}

// ---- Counters and field values --------------------------------------------------------

void CFTACoreDoc::forCountersOfPage0(void (*action)(CFTComponent*, int), int n)
{
    if (mPages.empty())
        return;
    // The front layer goes first, then the back layer of the first page; other pages and master
    // pages are not touched. Each walk uses a copy of the list, so an action may change the layer.
    for (const IndexedComponentList* list : { &mPages[0]->mComponents, &mPages[0]->mBackComponents })
        for (CFTComponent* c : ComponentList(list->components()))
            if (c->getClassID() == ciCounterField || c->getClassID() == ciFileField)
                action(c, n);
}

void CFTACoreDoc::resetObjects()
{
    forCountersOfPage0([](CFTComponent* c, int) { c->Reset(); }, 0);
}

void CFTACoreDoc::nextStepObjects()
{
    forCountersOfPage0([](CFTComponent* c, int) { c->Next(); }, 0);
}

void CFTACoreDoc::setValueObjects(int n)
{
    // The action is a plain function pointer and can't capture, so the value travels as its second
    // argument.
    forCountersOfPage0([](CFTComponent* c, int value) { c->SetValue(value); }, n);
}

void CFTACoreDoc::clearObjects()
{
    forCountersOfPage0([](CFTComponent* c, int) { c->Clear(); }, 0);
}

namespace {

// Whether a component of this text category shows a value of the design
// element, and which kind of value.
bool showsElementValue(textCategory category)
{
    switch (category) {
    case tcDateTime:
    case tcPageNumber:
    case tcPageCount:
    case tcDocumentCategory:
        return true;
    default:
        return false;
    }
}

} // namespace

// The date, the author and the name, taken once per revalidation pass and
// only when a field asks for them (the local time reads the time zone).
class CFTACoreDoc::FieldValues {
public:
    FieldValues(const CFTACoreDoc& element, bool placeholder)
        : mElement(element)
        , mbPlaceholder(placeholder)
    {
    }

    // The date value with the author, the name and the placeholder flag.
    const CDDVariant& base()
    {
        // Built at the first request and then reused, so all fields of a pass show the same moment
        // even when the pass takes a while.
        if (!mBase) {
            mBase.emplace(QDateTime::currentDateTime());
            mBase->SetStringValue1(mElement.getDocumentAuthor());
            mBase->SetStringValue2(mElement.getDocumentName());
            mBase->setPlaceholder(mbPlaceholder);
        }
        return *mBase;
    }

private:
    // Held by reference, so the values must not outlive the element; both passes below keep them
    // on the stack.
    const CFTACoreDoc& mElement;
    bool mbPlaceholder;
    std::optional<CDDVariant> mBase;
};

void CFTACoreDoc::validateList(
    const IndexedComponentList& list, int pageNumber, int pageCount, FieldValues& values) const
{
    // Only the fields are walked again, so a field that changes the list in
    // taking its value changes nothing of the walk. A member without a text
    // category shows no field: the holders are all there is to ask.
    std::vector<std::pair<CFTComponent*, textCategory>> fields;
    for (CFTComponent* c : list.textCategoryHolders())
        if (const textCategory category = c->GetTextCategory(); showsElementValue(category))
            fields.emplace_back(c, category);
    // The numbered value is made once for the layer; each field is handed
    // its own copy of one of the two.
    std::optional<CDDVariant> numbered;
    for (const auto& [c, category] : fields) {
        // A date field gets the shared value without page numbers.
        if (category == tcDateTime) {
            c->SetValue(values.base());
            continue;
        }
        if (!numbered) {
            // The numbers go into a copy. The shared value serves other layers with other page
            // numbers and must stay free of them.
            numbered.emplace(values.base());
            numbered->SetIntValues(pageNumber, pageCount);
        }
        c->SetValue(*numbered);
    }
}

void CFTACoreDoc::validateObjectsValue(bool placeholder)
{
    // The count covers ordinary pages only, while the number is the position in its own list plus
    // one. With two master pages and three pages, a field on the second master page gets 2 of 3.
    const int count = int(mPages.size());
    FieldValues values(*this, placeholder);
    for (const auto* pages : { &mMasterPages, &mPages })
        for (size_t p = 0; p < pages->size(); ++p) {
            validateList((*pages)[p]->mBackComponents, int(p) + 1, count, values);
            validateList((*pages)[p]->mComponents, int(p) + 1, count, values);
        }
}

// Several pages can share one master page, whose fields hold one value at a time. Call this before
// the master page is shown for a page: for index 2 of three pages its fields then get 3 of 3.
void CFTACoreDoc::validateMasterPageObjectsValueForPage(int page)
{
    if (!doesPageHasMasterPage(page))
        return;
    const ftSide* master = getPage(page, false)->mpMasterPage;
    FieldValues values(*this, false);
    validateList(master->mBackComponents, page + 1, int(mPages.size()), values);
    validateList(master->mComponents, page + 1, int(mPages.size()), values);
}

void CFTACoreDoc::snapshotObjects()
{
    // Walks the live lists and not copies, so snapshotObject must not add or remove components on
    // the layer. The same holds for restoreObjects.
    for (const auto* pages : { &mMasterPages, &mPages })
        for (const auto& side : *pages) {
            for (CFTComponent* c : side->mBackComponents)
                c->snapshotObject();
            for (CFTComponent* c : side->mComponents)
                c->snapshotObject();
        }
}

// Reaches the components on the pages now, not those present at the snapshot: one added in between
// is asked to restore too, and a removed one is not.
void CFTACoreDoc::restoreObjects()
{
    for (const auto* pages : { &mMasterPages, &mPages })
        for (const auto& side : *pages) {
            for (CFTComponent* c : side->mBackComponents)
                c->restoreObject();
            for (CFTComponent* c : side->mComponents)
                c->restoreObject();
        }
}

// ---- Geometry, drawing, archive form of lists ------------------------------------------

void CFTACoreDoc::GetBoundForComponents(
    double* left, double* top, double* right, double* bottom, const ComponentList& list)
{
    if (!left || !top || !right || !bottom)
        return;
    *left = *top = 1e6;
    *right = *bottom = -1e6;
    // The start bounds are inside out so that the first component replaces them. Spans of 10 to 50
    // and 30 to 80 join to 10 to 80. An empty list leaves left at 1e6 and right at -1e6, which a
    // caller can tell by right being less than left.
    for (const CFTComponent* c : list) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        c->GetDrawRect(&l, &t, &r, &b, false, false);
        *left = std::min(*left, l);
        *top = std::min(*top, t);
        *right = std::max(*right, r);
        *bottom = std::max(*bottom, b);
    }
}

void CFTACoreDoc::DrawComponents(
    const ComponentList& list, CDDDrawer* drawer, bool selected, const CFTComponentsInterface* iface) const
{
    // Without an interface of its own the caller gets the element itself as the container.
    const CFTComponentsInterface* container = iface ? iface : this;
    // Draws in list order, so later components cover earlier ones, in line with the z-order of a
    // layer.
    for (CFTComponent* c : list) {
        if (selected)
            c->DrawSelected(drawer, false, container, false, true);
        else
            c->Draw(drawer, false, container, true, true, false);
    }
}

void CFTACoreDoc::DrawComponentsWithBleeds(const ComponentList& list, CDDDrawer* drawer, double bleed, double a,
    double b, double c, double d, bool selected, const CFTComponentsInterface* iface) const
{
    const CFTComponentsInterface* container = iface ? iface : this;
    for (CFTComponent* component : list) {
        // The bleed is capped at 4.5: a value of 9 becomes 4.5 and 3 stays 3. Selected components
        // are drawn without any bleed.
        if (selected)
            component->DrawSelected(drawer, false, container, false, true);
        else
            component->DrawWithBleeds(drawer, false, container, std::min(bleed, 4.5), a, b, c, d, false, true, false);
    }
}

CDDArchive CFTACoreDoc::GetArchiveFromObject(CFTComponent* c, const CDDArchive* parent)
{
    CDDArchive archive(true, parent ? parent->GetPackageType() : ptOrdinary);
    // The path is set before the component writes itself, so it is in place during Serialize. A
    // null component gives an archive with nothing written to it.
    if (parent)
        archive.SetArchivePath(parent->GetArchivePath());
    if (c)
        c->Serialize(archive, nullptr);
    return archive;
}

bool CFTACoreDoc::GetArchiveArrayFromObject(CFTComponent* c, std::vector<CDDArchive>& archives)
{
    return c && c->SerializeSelectedSubcomponents(archives);
}

bool CFTACoreDoc::SerializeComponents(CDDArchive& archive, ComponentList& list, bool selectedBlocksOnly)
{
    if (archive.IsStoring()) {
        // An empty list writes no "Components" key, and the reading side takes a missing key as an
        // empty list and a success.
        if (list.empty())
            return true;
        archive.BeginArrayData();
        for (CFTComponent* c : list) {
            // In this mode an extended text adds one entry for each archive it returns, so the
            // array can be longer or shorter than the list. Other components are written whole.
            if (selectedBlocksOnly && c->getClassID() == ciExtendedText) {
                std::vector<CDDArchive> frames;
                c->SerializeSelectedSubcomponents(frames);
                for (const CDDArchive& frame : frames)
                    archive.SetData(nullptr, frame);
            } else {
                archive.SetData(nullptr, GetArchiveFromObject(c, nullptr));
            }
        }
        archive.EndArrayData("Components");
        return true;
    }

    CDDArchive array(false, archive.GetPackageType());
    if (!archive.GetData("Components", array))
        return true;
    bool allMade = true;
    for (int i = 0; i < array.GetArrayCount(); ++i) {
        CDDArchive sub = array.objectAtIndexInArray(i);
        // A component that can't be made does not stop the loop. The ones after it are still read
        // into the list, and false at the end reports the gap.
        if (!CFTComponent::SerializeFromArchive(sub, &list, nullptr))
            allMade = false;
        sub.Dettach();
    }
    // The array is let go only after the loop, since each entry is taken from it.
    array.DettachArray();
    array.Dettach();
    return allMade;
}

// ---- Virtual defaults ------------------------------------------------------------------

CFTComponent* CFTACoreDoc::textExtHavingTextBlock(void*, bool, int&) const
{
    // The methods from here on are plain defaults for elements without the feature. This one
    // leaves its reference argument unset, so a caller must test for null before reading it.
    return nullptr;
}

// Locking has no effect in this class, which is why isLockLayoutGuidelines answers false even
// after this call.
void CFTACoreDoc::lockLayoutGuidelines() { }

void CFTACoreDoc::unlockLayoutGuidelines() { }

bool CFTACoreDoc::isLockLayoutGuidelines() const
{
    return false;
}

int CFTACoreDoc::layoutGuidelinesCount(bool) const
{
    // A fixed zero that does not count the guidelines on the pages; GetLayoutGuidelines gives
    // those.
    return 0;
}

double CFTACoreDoc::getPrintableSizeX() const
{
    return mdPrintableSizeX;
}

double CFTACoreDoc::getPrintableSizeY() const
{
    return mdPrintableSizeY;
}

void CFTACoreDoc::DrawBackground(CDDDrawer*) { }

std::vector<CDDWrappingPath*> CFTACoreDoc::GetPathsForTextWrap(CDDDrawer*, NSRect, bool, textWrap) const
{
    // An empty result means that no path limits the text.
    return {};
}

bool CFTACoreDoc::HasInnerHole() const
{
    return false;
}

// The element's own margins are not stored here: the setters drop the value and the getters return
// 0.0. They are separate from the page margins behind setPageMarginTop and its siblings.
void CFTACoreDoc::setMarginTop(double) { }

void CFTACoreDoc::setMarginBottom(double) { }

void CFTACoreDoc::setMarginLeft(double) { }

void CFTACoreDoc::setMarginRight(double) { }

double CFTACoreDoc::getMarginTop(int) const
{
    return 0.0;
}

double CFTACoreDoc::getMarginBottom(int) const
{
    return 0.0;
}

double CFTACoreDoc::getMarginLeft(int) const
{
    return 0.0;
}

double CFTACoreDoc::getMarginRight(int) const
{
    return 0.0;
}

// The pointer is neither read nor kept, so the string stays the caller's. The same goes for the
// author and the description.
void CFTACoreDoc::setDocumentName(CDDString*) { }

void CFTACoreDoc::setDocumentAuthor(CDDString*) { }

void CFTACoreDoc::setDocumentDescription(CDDString*) { }
