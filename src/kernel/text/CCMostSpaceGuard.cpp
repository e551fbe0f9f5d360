/*
 * Hands the held outlines to CCTextWrapGeometry before the list is replaced or destroyed, since
 * afterwards their pointers could no longer be reached for setting back.
 */
#include "kernel/text/CCMostSpaceGuard.h"

#include "kernel/text/CCTextWrapGeometry.h"

#include <utility>

CCMostSpaceGuard::~CCMostSpaceGuard()
{
    restore();
}

void CCMostSpaceGuard::reset(std::vector<CDDWrappingPath*> paths)
{
    restore();
    mPaths = std::move(paths);
}

void CCMostSpaceGuard::restore()
{
    CCTextWrapGeometry::setMostSpaceWrapForPaths(mPaths);
}

const std::vector<CDDWrappingPath*>& CCMostSpaceGuard::paths() const
{
    return mPaths;
}
