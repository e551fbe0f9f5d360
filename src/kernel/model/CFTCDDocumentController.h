#pragma once

#include "kernel/model/CFTDocumentController.h"

class CDDArchive;

// The application's project: every element is a disc and card element, and
// the project has an archive form.
class CFTCDDocumentController : public CFTDocumentController {
public:
    CFTCDDocumentController();

    // Storing writes "Current Page Number" and the elements under "Mireltor
    // Pages"; loading appends the stored elements after those already here.
    // False when an element fails to store or to load.
    bool Serialize(CDDArchive& archive);
    // The key of the elements' archives, one per element in order.
    static constexpr const char* pagesKey = "Mireltor Pages";
};
