// The string constructor and assignment from a rich text live with the text
// engine, which owns CDDText: the foundation library does not depend on it.
#include "kernel/foundation/CDDString.h"
#include "kernel/text/CDDText.h"

CDDString::CDDString(const CDDText& text)
    : CDDString(text.getString())
{
}

CDDString& CDDString::operator=(const CDDText& text)
{
    return *this = CDDString(text.getString());
}
