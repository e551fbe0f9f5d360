#pragma once

#include <QPointF>
#include <QString>

// An event handed to the in-place editor: the click or key press that
// starts editing, replayed into it. Types are the platform's event numbers.
struct TextEditEvent {
    enum Type : int { LeftMouseDown = 1, LeftMouseUp = 2, KeyDown = 10, KeyUp = 11 };

    int type = LeftMouseDown;
    QPointF location; // canvas coordinates of a click
    QString characters; // the text of a key press
};
