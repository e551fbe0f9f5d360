#pragma once

// The Labelflash progress window: the disc-labelling progress window whose
// Abort button asks the Labelflash controller to abort. It is the
// controller's progress view while it lives.

#include "print/ui/DiscLabellingProgressWindow.h"

class CCDLabelFlashPrinting;

class LabelflashProgressWindow : public DiscLabellingProgressWindow {
    Q_OBJECT
public:
    explicit LabelflashProgressWindow(CCDLabelFlashPrinting& controller, QWidget* parent = nullptr);
    ~LabelflashProgressWindow() override;

private:
    CCDLabelFlashPrinting& mController;
};
