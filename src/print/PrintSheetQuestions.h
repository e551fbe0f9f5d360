#pragma once

// What the printed sheet asks of the print sheet that shows it: the bleed
// to use and the medium chosen. A sheet without one (the scripted print)
// keeps a bleed of 0 and never takes the disc-surface media cases.

#include "kernel/foundation/NSGeometry.h"

class CCDPaperFormat;

class PrintSheetQuestions {
public:
    virtual ~PrintSheetQuestions() = default;
    virtual bool isCustomBleeds() const = 0;
    // The user's bleed in points.
    virtual float bleedsSize() const = 0;
    virtual float calculateBleedSizeWithPlainPaper() const = 0;
    virtual float calculateBleedSizeWithPaperFormat(const CCDPaperFormat* format) const = 0;
    virtual bool isLightScribeMediaSelected() const = 0;
    virtual bool isLabelFlashMediaSelected() const = 0;
    // Where the disc image lies on a LightScribe or Labelflash label.
    virtual NSRect lightScribeImageRect() const = 0;
    virtual NSRect labelFlashImageRect() const = 0;
};
