#pragma once

#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/model/CFTComponentsInterface.h"
#include "kernel/model/CFTDefComponentBox.h"
#include "kernel/model/CFTDefComponentText.h"
#include "kernel/model/CFTSnapObject.h"
#include "kernel/model/IndexedComponentList.h"

#include <memory>
#include <vector>

class CDDDrawer;
class CDDWrappingPath;
class CFTComponent;
class CFTLayoutGuideline;

constexpr double MARGIN_TOP = 25.0;
constexpr double MARGIN_BOTTOM = 25.0;
constexpr double MARGIN_LEFT = 15.0;
constexpr double MARGIN_RIGHT = 15.0;

// One design element: its pages (each a background and a foreground list of
// components and a list of layout guidelines), optional master pages, the
// pools that keep removed components and guidelines alive for undo, the
// document colour and the settings for new objects.
//
// Lists are addressed by a page index, an isBack flag (background list) and
// an isMaster flag with a master-page index. Index 0 of a list is drawn
// first. The element owns every component and guideline on its pages and in
// its pools. An index outside the pages is answered with an empty list (and
// a log line) or refused; it never reaches a page that is not there.
class CFTACoreDoc : public CFTSnapObject, public CFTComponentsInterface {
public:
    using ComponentList = std::vector<CFTComponent*>;
    using GuidelineList = std::vector<CFTLayoutGuideline*>;

    // One page. It owns what is still on its lists when it is destroyed (a
    // page copy is deleted with its components; the element empties its own
    // pages into its pools first).
    class ftSide {
    public:
        explicit ftSide(ftSide* masterPage = nullptr);
        ~ftSide();
        ftSide(const ftSide&) = delete;
        ftSide& operator=(const ftSide&) = delete;

        int getPageOrientation() const { return mnOrientation; }
        void setPageOrientation(int orientation) { mnOrientation = orientation; }
        const CDDString& getNote() const { return mNote; }
        void setNote(const CDDString& note) { mNote = note; }
        const CDDString& getComment() const { return mComment; }
        void setComment(const CDDString& comment) { mComment = comment; }
        ftSide* getMasterPage() const { return mpMasterPage; }

        // The margin on that side after turn quarter turns clockwise.
        double getMarginTop(int turn) const;
        double getMarginBottom(int turn) const;
        double getMarginLeft(int turn) const;
        double getMarginRight(int turn) const;

        // A deep copy through the archive form: new components, the same
        // orientation, note, comment and master-page link.
        std::unique_ptr<ftSide> clone() const;

        // The background and the foreground layer. Each answers membership in
        // constant time and knows its members with a text category, so adding
        // an object and revalidating the fields do not walk the whole layer.
        IndexedComponentList mBackComponents;
        IndexedComponentList mComponents;
        GuidelineList mGuidelines;
        int mnOrientation = 0;
        CDDString mNote;
        CDDString mComment;
        ftSide* mpMasterPage = nullptr;
        double mdMarginTop = MARGIN_TOP;
        double mdMarginBottom = MARGIN_BOTTOM;
        double mdMarginLeft = MARGIN_LEFT;
        double mdMarginRight = MARGIN_RIGHT;
    };

    ~CFTACoreDoc() override;
    CFTACoreDoc(const CFTACoreDoc&) = delete;
    CFTACoreDoc& operator=(const CFTACoreDoc&) = delete;

    // ---- List access ----
    const ComponentList& GetComponents(int page, bool isBack, bool isMaster, int masterIndex) const;
    // Null for an index outside the pages.
    const ComponentList* GetComponentsPtr(int page, bool isBack, bool isMaster, int masterIndex) const;
    const ComponentList& GetMasterPageComponentsForPage(int page, bool isBack) const;
    const ComponentList* GetMasterPageComponentsPtrForPage(int page, bool isBack) const;
    const GuidelineList& GetLayoutGuidelines(int index, bool isMaster) const;
    // Null for an index outside the pages.
    ftSide* getPage(int index, bool isMaster) const;
    int getSidesCount(bool isMaster) const;
    bool doesPageHasMasterPage(int page) const;
    int getMasterPageIndexForPage(int page) const;
    int NumberSideByObject(const CFTComponent* c, bool isBack, bool isMaster) const;
    CFTComponent* mostTopInZOrder(const ComponentList& list, int page, bool isBack, bool isMaster) const;
    CFTComponent* higherCompInZOrder(const CFTComponent* c, int page, bool isBack, bool isMaster) const;

    // ---- Adding and removing ----
    void AddObject(CFTComponent* c, int page, bool isBack, bool isMaster, int masterIndex, const CFTComponent* before);
    bool DeleteObject(const CFTComponent* c, int page, bool isBack, bool isMaster, int masterIndex);
    bool AddLayoutGuideline(CFTLayoutGuideline* g, int page, bool isMaster, int masterIndex);
    bool DeleteLayoutGuideline(const CFTLayoutGuideline* g, int page, bool isMaster, int masterIndex);
    void DeleteLayoutGuidelines(int page, bool isMaster, int masterIndex);
    void autorelease(const CFTComponent* c);
    void autorelease(const CFTLayoutGuideline* g);
    void autoretain(const CFTComponent* c);
    void autoretain(const CFTLayoutGuideline* g);
    const ComponentList& releasedComponents() const { return mReleasedComponents.components(); }
    const GuidelineList& releasedGuidelines() const { return mReleasedGuidelines; }

    // ---- Z-order ----
    void SendToFront(int page, bool isBack, CFTComponent* c, bool isMaster);
    void SendToBack(int page, bool isBack, CFTComponent* c, bool isMaster);
    void StepToFront(int page, bool isBack, CFTComponent* c);
    void StepToBack(int page, bool isBack, CFTComponent* c);

    // ---- Page data ----
    void setPageMarginTop(int page, bool isMaster, double margin);
    void setPageMarginBottom(int page, bool isMaster, double margin);
    void setPageMarginLeft(int page, bool isMaster, double margin);
    void setPageMarginRight(int page, bool isMaster, double margin);
    double getPageMarginTop(int page, bool isMaster) const;
    double getPageMarginBottom(int page, bool isMaster) const;
    double getPageMarginLeft(int page, bool isMaster) const;
    double getPageMarginRight(int page, bool isMaster) const;
    // Stored with its opacity set to 1.
    void setColor(const CDDColor& color);
    const CDDColor& getColor() const { return mDocumentColor; }
    // A copy for the caller; null for a page that is not there.
    std::unique_ptr<ftSide> getCopyPage(int page) const;
    documentType getDocumentType() const { return mDocumentType; }
    void setDocumentType(documentType type) { mDocumentType = type; }
    bool LayoutGuidelinesVisible() const { return mbFlags[2]; }
    void SetLayoutGuidelinesVisible(bool flag) { mbFlags[2] = flag; }
    CFTDefComponentBox* getDefComponentBox() { return &mDefBox; }
    CFTDefComponentText* getDefComponentText() { return &mDefText; }

    // ---- Counters and field values ----
    void resetObjects();
    void nextStepObjects();
    void setValueObjects(int n);
    void clearObjects();
    void validateObjectsValue(bool placeholder);
    void validateMasterPageObjectsValueForPage(int page);
    void snapshotObjects();
    void restoreObjects();

    // ---- Geometry, drawing and the archive form of lists ----
    static void GetBoundForComponents(
        double* left, double* top, double* right, double* bottom, const ComponentList& list);
    static CDDArchive GetArchiveFromObject(CFTComponent* c, const CDDArchive* parent);
    static bool GetArchiveArrayFromObject(CFTComponent* c, std::vector<CDDArchive>& archives);
    // Storing writes the list under "Components"; loading appends the
    // components made from it to the list.
    static bool SerializeComponents(CDDArchive& archive, ComponentList& list, bool selectedBlocksOnly);

    // ---- Virtual operations ----
    virtual CFTComponent* textExtHavingTextBlock(void* block, bool isBack, int& page) const;
    virtual void lockLayoutGuidelines();
    virtual void unlockLayoutGuidelines();
    virtual bool isLockLayoutGuidelines() const;
    virtual int layoutGuidelinesCount(bool isMaster) const;
    virtual double getDocumentSizeX(int page) const;
    virtual double getDocumentSizeY(int page) const;
    virtual double getPrintableSizeX() const;
    virtual double getPrintableSizeY() const;
    virtual void DrawComponents(
        const ComponentList& list, CDDDrawer* drawer, bool selected, const CFTComponentsInterface* iface) const;
    virtual void DrawComponentsWithBleeds(const ComponentList& list, CDDDrawer* drawer, double bleed, double a,
        double b, double c, double d, bool selected, const CFTComponentsInterface* iface) const;
    virtual void DrawBackground(CDDDrawer* drawer);
    virtual std::vector<CDDWrappingPath*> GetPathsForTextWrap(
        CDDDrawer* drawer, NSRect rect, bool flag, textWrap mode) const;
    virtual bool HasInnerHole() const;
    virtual void setMarginTop(double margin);
    virtual void setMarginBottom(double margin);
    virtual void setMarginLeft(double margin);
    virtual void setMarginRight(double margin);
    virtual double getMarginTop(int turn) const;
    virtual double getMarginBottom(int turn) const;
    virtual double getMarginLeft(int turn) const;
    virtual double getMarginRight(int turn) const;
    virtual void setDocumentName(CDDString* name);
    virtual void setDocumentAuthor(CDDString* author);
    virtual void setDocumentDescription(CDDString* description);
    virtual CDDString getDocumentAuthor() const = 0;
    virtual CDDString getDocumentName() const = 0;

protected:
    CFTACoreDoc();

    // The writable layer; null (and a log line) for an index outside the
    // pages.
    IndexedComponentList* listFor(int page, bool isBack, bool isMaster, int masterIndex) const;

    std::vector<std::unique_ptr<ftSide>> mPages;
    std::vector<std::unique_ptr<ftSide>> mMasterPages;
    // The same kind of list as a layer, for its constant-time membership.
    IndexedComponentList mReleasedComponents;
    GuidelineList mReleasedGuidelines;
    documentType mDocumentType = dtLabel;
    double mdDocumentSizeX = 0.0;
    double mdDocumentSizeY = 0.0;
    double mdPrintableSizeX = 0.0;
    double mdPrintableSizeY = 0.0;
    CDDColor mDocumentColor;
    // Kept as stored state; the third says whether guidelines are shown.
    bool mbFlags[8] = { false, true, true, true, true, true, false, false };
    int mnReserved = 0;
    CFTDefComponentBox mDefBox;
    CFTDefComponentText mDefText;

private:
    // What one revalidation pass hands its fields, taken once per pass.
    class FieldValues;

    void forCountersOfPage0(void (*action)(CFTComponent*, int), int n);
    // Hands each member of the layer that shows a value of the element its
    // value; only the members with a text category are asked.
    void validateList(const IndexedComponentList& list, int pageNumber, int pageCount, FieldValues& values) const;
};
