#pragma once

#include "kernel/foundation/CDDString.h"

#include <cstdint>
#include <vector>

class CFTACoreDoc;

// A project: the ordered design elements of one document, the index of the
// element being edited, a pool that keeps removed elements alive for undo,
// and three view settings of the document. It owns every element on its
// list and in its pool.
class CFTDocumentController {
public:
    CFTDocumentController();
    ~CFTDocumentController();
    CFTDocumentController(const CFTDocumentController&) = delete;
    CFTDocumentController& operator=(const CFTDocumentController&) = delete;

    // The element's index; -1 when it is already on the list (or null).
    int AddDocument(CFTACoreDoc* element);
    // The element put at the index (at the end for an index past it); its
    // index, -1 when it is already on the list (or null).
    int InsertDocument(CFTACoreDoc* element, int index);
    // The index to make current next (that of the preceding element, 0 for
    // the first); -1 when the element is not on the list.
    int DeleteDocument(CFTACoreDoc* element);
    void autorelease(const CFTACoreDoc* element);
    void autoretain(const CFTACoreDoc* element);

    int getDocumentsCount() const;
    // Null for an index outside the list.
    CFTACoreDoc* getDocument(int index) const;
    const std::vector<CFTACoreDoc*>& getDocuments() const { return mDocuments; }
    const std::vector<CFTACoreDoc*>& releasedDocuments() const { return mReleased; }

    // The caller keeps the index in step with the list; the element at it
    // is null when it lies outside.
    uint32_t getCurrentIndex() const { return mnCurrentIndex; }
    void setCurrentIndex(uint32_t index) { mnCurrentIndex = index; }
    CFTACoreDoc* getCurrentDocument() const;

    bool getShowMargins() const { return mbShowMargins; }
    void setShowMargins(bool flag) { mbShowMargins = flag; }
    bool getShowObjectBorders() const { return mbShowObjectBorders; }
    void setShowObjectBorders(bool flag) { mbShowObjectBorders = flag; }
    const CDDString& getPreferredPaperID() const { return mPreferredPaperID; }
    void setPreferredPaperID(const CDDString& id) { mPreferredPaperID = id; }

protected:
    std::vector<CFTACoreDoc*> mDocuments;
    uint32_t mnCurrentIndex = 0;
    std::vector<CFTACoreDoc*> mReleased;
    bool mbShowMargins = true;
    bool mbShowObjectBorders = true;
    CDDString mPreferredPaperID;
};
