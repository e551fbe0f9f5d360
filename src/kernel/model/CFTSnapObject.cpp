/*
 * Gives objects deleted through the snap interface their virtual destructor.
 */
#include "kernel/model/CFTSnapObject.h"

CFTSnapObject::~CFTSnapObject() = default;
