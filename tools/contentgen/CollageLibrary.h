#pragma once

// The collage templates: documents of one design element (two for a disc
// label, two for a jewel-case booklet) holding two to six replaceable
// picture frames, in the collages folder as "<name>.tldoc". A collage
// dropped on a design is fitted inside the element; its frames then take
// the user's pictures.

#include <QStringList>

class ContentFiles;

class CollageLibrary {
public:
    static QStringList collageNames();
    static bool write(ContentFiles& files);
};
