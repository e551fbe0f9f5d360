#include "CFTSnapObject.h"

CFTSnapObject::~CFTSnapObject() = default;
