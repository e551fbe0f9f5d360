#pragma once

#include <QPointF>
#include <QString>

// An event handed to the in-place editor: the click, drag or key press the
// canvas replays into it. Types are the platform's event numbers; the
// modifier flags are the platform's masks.
struct TextEditEvent {
    enum Type : int { LeftMouseDown = 1, LeftMouseUp = 2, LeftMouseDragged = 6, KeyDown = 10, KeyUp = 11 };
    enum Modifier : int { ShiftKey = 0x20000, ControlKey = 0x40000, OptionKey = 0x80000, CommandKey = 0x100000 };

    int type = LeftMouseDown;
    QPointF location; // canvas coordinates of a click
    QString characters; // the text of a key press
    // The text of the key as if no modifier were held (Shift-Tab gives a
    // tab here, a dead key nothing).
    QString charactersIgnoringModifiers;
    int modifiers = 0;
    // The key pressed (a Qt::Key), 0 for none: moves of the insertion
    // point are read from it.
    int key = 0;
    int clickCount = 1;

    bool shift() const { return modifiers & ShiftKey; }
};
