#pragma once

#include <memory>

class CCDDocument;

// A document of `elements` design elements holding `objects` shapes each.
std::unique_ptr<CCDDocument> makeProjectDocument(int elements, int objects);
