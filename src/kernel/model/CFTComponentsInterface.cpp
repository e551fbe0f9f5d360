#include "CFTComponentsInterface.h"

CFTComponentsInterface::~CFTComponentsInterface() = default;

bool CFTComponentsInterface::IsValidInterface() const
{
    return false;
}
