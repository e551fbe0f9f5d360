/*
 * Keeps design elements as raw owning pointers that move between the document list and a pool of
 * removed ones. Adding or inserting takes an element out of the pool, and deleting puts it there
 * instead of destroying it, so undo can bring back the same pointer. Memory is freed only in the
 * destructor. None of these methods changes mnCurrentIndex; the caller must do so.
 */
#include "kernel/model/CFTDocumentController.h"

#include "kernel/model/CFTACoreDoc.h"

#include <algorithm>

CFTDocumentController::CFTDocumentController() = default;

CFTDocumentController::~CFTDocumentController()
{
    for (CFTACoreDoc* element : mDocuments)
        delete element;
    // autorelease can also be called for an element still on the list; skipping those prevents a
    // double delete.
    for (CFTACoreDoc* element : mReleased)
        if (std::find(mDocuments.begin(), mDocuments.end(), element) == mDocuments.end())
            delete element;
}

int CFTDocumentController::AddDocument(CFTACoreDoc* element)
{
    if (!element || std::find(mDocuments.begin(), mDocuments.end(), element) != mDocuments.end())
        return -1;
    mDocuments.push_back(element);
    autoretain(element);
    return int(mDocuments.size()) - 1;
}

int CFTDocumentController::InsertDocument(CFTACoreDoc* element, int index)
{
    if (!element || std::find(mDocuments.begin(), mDocuments.end(), element) != mDocuments.end())
        return -1;
    // With three elements, index 1 inserts before the second, while -1 or 7 becomes 3, the end.
    const int at = index < 0 || index > int(mDocuments.size()) ? int(mDocuments.size()) : index;
    mDocuments.insert(mDocuments.begin() + at, element);
    autoretain(element);
    return at;
}

int CFTDocumentController::DeleteDocument(CFTACoreDoc* element)
{
    const auto it = std::find(mDocuments.begin(), mDocuments.end(), element);
    if (!element || it == mDocuments.end())
        return -1;
    const int index = int(it - mDocuments.begin());
    mDocuments.erase(it);
    autorelease(element);
    // Deleting index 2 answers 1; deleting index 0 answers 0, even if the list is now empty.
    return index > 0 ? index - 1 : 0;
}

void CFTDocumentController::autorelease(const CFTACoreDoc* element)
{
    // Each element enters the pool once, so the destructor deletes it once.
    if (element && std::find(mReleased.begin(), mReleased.end(), element) == mReleased.end())
        mReleased.push_back(const_cast<CFTACoreDoc*>(element));
}

void CFTDocumentController::autoretain(const CFTACoreDoc* element)
{
    mReleased.erase(std::remove(mReleased.begin(), mReleased.end(), element), mReleased.end());
}

int CFTDocumentController::getDocumentsCount() const
{
    return int(mDocuments.size());
}

CFTACoreDoc* CFTDocumentController::getDocument(int index) const
{
    if (index < 0 || size_t(index) >= mDocuments.size())
        return nullptr;
    return mDocuments[size_t(index)];
}

CFTACoreDoc* CFTDocumentController::getCurrentDocument() const
{
    if (mnCurrentIndex >= mDocuments.size())
        return nullptr;
    return mDocuments[mnCurrentIndex];
}
