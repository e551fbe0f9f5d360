#pragma once

#include "kernel/foundation/FTGeometry.h"

#include <vector>

class CFTComponent;

// Operations that place several components at once (groups and multiple
// selections) through their corner points, and their centre of gravity.
// Null entries of a list are skipped.

// The unrotated frame of a component, from its frame accessors.
FTRect FTBoundsOfComponent(const CFTComponent* component);

// Gives the component the frame and angle of g, calling SetOrigin and SetSize
// only when the frame differs and SetAngle only when the angle differs.
void FTSetGeomForComp(const FTOldObjectsGeometry& g, CFTComponent* component);

// The bounding rect of the rotated corners of all components. An empty list
// gives the origin at the largest finite double and an infinite negative
// size: callers pass at least one component.
FTRect FTBoundsOfComponents(const std::vector<CFTComponent*>& list);

// Rotate, move or scale every component by transforming its corners. All
// frames are computed first and applied only when every one of them could
// be computed, so a degenerate frame leaves every component as it was and the
// answer is false.
bool FTRotatePointsOfComponents(const std::vector<CFTComponent*>& list, double angle, const FTPoint& centre);
bool FTTranslatePointsOfComponents(const std::vector<CFTComponent*>& list, double dx, double dy);
// Also refuses, changing nothing, when a component would shrink below 0.01
// points, get an aspect ratio below 0.0001 or lose its parallelogram form.
bool FTScalePointsOfComponents(const std::vector<CFTComponent*>& list, double sx, double sy, const FTPoint& centre);

// The centroid of the convex hull of the rotated corners of all components;
// false when it cannot be computed (no components, no area), out then being
// (0, 0).
bool FTCenterOfGravity(const std::vector<CFTComponent*>& list, FTPoint& out);
