#pragma once

#include "kernel/foundation/FTGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

// Shared by the geometry tests.
constexpr double kPi = std::numbers::pi;

inline void expectPointNear(const FTPoint& actual, const FTPoint& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
