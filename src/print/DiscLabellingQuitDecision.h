#pragma once

// What disc labelling answers when the application is about to quit; the
// answers are those of `QuitDeciders`.

// Asks the user what to do with the running task of the named labelling
// kind; answers `QuitDeciders::quitNow` (stop it and quit),
// `quitCancel` (keep it running) or `quitLater` (quit when it has ended).
int askQuitWhileLabelling(const char* kind);

// Registers the LightScribe controller, then the Labelflash one, with the
// shared quit deciders: the first with a running task answers. Called once
// at start; calling again changes nothing.
void registerDiscLabellingQuitDeciders();
