#pragma once

// The Labelflash print controller's progress view: the view every
// disc-labelling controller shows its burns in.

#include "print/DiscLabellingProgressView.h"

using LabelflashProgressView = DiscLabellingProgressView;
