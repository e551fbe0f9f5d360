#pragma once

#include "kernel/model/CFTComponent.h"

// A concrete component for tests: the base with nothing overridden, and a
// view of the cache flags.
class TestComponent : public CFTComponent {
public:
    TestComponent(double x, double y, double width, double height)
        : CFTComponent(x, y, width, height)
    {
    }

    bool wrapOutlineValid() const { return mbIsLastPathValid; }
    bool shadowImageValid() const { return mShadow.mIsCacheValid; }
    void makeCachesValid()
    {
        mbIsLastPathValid = true;
        mShadow.mIsCacheValid = true;
    }
    double gradientRadiusField() const { return m_gradientRadius; }
};
