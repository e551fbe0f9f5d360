#include "PaperFormatLookup.h"

PaperFormatLookup::~PaperFormatLookup() = default;
