#pragma once

// The predefined backgrounds: disc-label documents whose background layer
// covers the whole element (two gradients, two patterns of shapes, two
// painted textures), in the predefined backgrounds folder as
// "<name>.tldoc". Applying one lays its components over the element the
// user designs, scaled to cover it.

#include <QStringList>

class ContentFiles;

class BackgroundLibrary {
public:
    static QStringList backgroundNames();
    static bool write(ContentFiles& files);
};
