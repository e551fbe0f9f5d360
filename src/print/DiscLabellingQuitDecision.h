#pragma once

// What disc labelling answers when the application is about to quit; the
// answers are those of `QuitDeciders`.

// Registers the LightScribe controller, then the Labelflash one, with the
// shared quit deciders: the first with a running burn answers (it asks
// "Abort Printing?"). Called once at start; calling again changes nothing.
void registerDiscLabellingQuitDeciders();
