/*
 * Builds a document of a chosen size for tests, reusing the design element a new document already
 * has and adding the rest, each filled with boxes on both layers.
 */
#include "AppTestProject.h"

#include "document/CCDDocument.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"

std::unique_ptr<CCDDocument> makeProjectDocument(int elements, int objects)
{
    auto document = std::make_unique<CCDDocument>();
    for (int e = 0; e < elements; ++e) {
        CFTCDDocument* element = e == 0 ? document->designByIndex(0) : new CFTCDDocument();
        if (e > 0)
            document->addDesignElement(element);
        for (int i = 0; i < objects; ++i) {
            // Fifty boxes to a row, by integer division: box 53 gets x 3, y 3.0 and width 14. Even
            // numbers go to the background layer.
            auto* shape = new CFTBoxField(i % 50, i / 50 * 3.0, 10.0 + i % 7, 12.0, nullptr);
            element->AddObject(shape, 0, i % 2 == 0, false, 0, nullptr);
        }
    }
    return document;
}
