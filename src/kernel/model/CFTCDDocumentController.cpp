/*
 * Stores and loads a whole project: the current index plus one nested archive per element, each
 * filled by the element's own Serialize. Loading builds the elements one at a time and hands them
 * to the base class, then settles the index against the number really present.
 */
#include "kernel/model/CFTCDDocumentController.h"

#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTCDDocument.h"

#include <algorithm>
#include <memory>

CFTCDDocumentController::CFTCDDocumentController() = default;

bool CFTCDDocumentController::Serialize(CDDArchive& archive)
{
    if (archive.IsStoring()) {
        archive.SetData("Current Page Number", int(mnCurrentIndex));
        archive.BeginArrayData();
        for (CFTACoreDoc* element : mDocuments) {
            CDDArchive page(true, archive.GetPackageType());
            page.SetArchivePath(archive.GetArchivePath());
            // Every element of a project is a disc and card element.
            auto* disc = dynamic_cast<CFTCDDocument*>(element);
            // Stops at the first element that cannot be stored; EndArrayData is not reached, so
            // the pages key is not written.
            if (!disc || !disc->Serialize(page)) {
                archive.DettachArray();
                return false;
            }
            archive.SetData(nullptr, page);
        }
        archive.EndArrayData(pagesKey);
        return true;
    }

    int stored = 0;
    const bool hasCurrent = archive.GetData("Current Page Number", &stored);
    bool loaded = true;
    CDDArchive pages(false, archive.GetPackageType());
    if (archive.GetData(pagesKey, pages)) {
        for (int i = 0; i < pages.GetArrayCount() && loaded; ++i) {
            CDDArchive page = pages.objectAtIndexInArray(i);
            page.SetArchivePath(archive.GetArchivePath());
            if (page.GetDictionary()) {
                auto element = std::make_unique<CFTCDDocument>();
                // On success release gives the element up to the list; on failure the unique_ptr
                // deletes it. The loop then ends, but the detaching below still runs and elements
                // already added stay.
                if (element->Serialize(page))
                    AddDocument(element.release());
                else
                    loaded = false;
            }
            page.Dettach();
        }
        pages.DettachArray();
        pages.Dettach();
    }
    // The stored index is kept within the elements, so that the element it
    // names is always there.
    if (hasCurrent) {
        // With three elements a stored 5 becomes 2 and a stored -1 becomes 0. With none, last is
        // -1 and the index is 0.
        const int last = getDocumentsCount() - 1;
        mnCurrentIndex = uint32_t(std::max(0, std::min(stored, last)));
    }
    return loaded;
}
