/*
 * Defines the lookup interface's virtual destructor, so implementations can be destroyed through
 * it.
 */
#include "kernel/foundation/PaperFormatLookup.h"

PaperFormatLookup::~PaperFormatLookup() = default;
