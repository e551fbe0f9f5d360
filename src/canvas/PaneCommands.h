#pragma once

// How an inspector pane sends a control's action to its canvas: the
// command by its selector name, with the control as sender, as one undo
// step of the document.

class CCDDocView;
class QObject;

// False without a canvas, or when the canvas does not take the command.
bool sendPaneCommand(CCDDocView* canvas, const char* command, QObject* sender);
