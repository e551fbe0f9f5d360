#pragma once

// The templates of the new-document assistant, one or more per category
// folder of the template library: a music album (disc label, jewel-case
// booklet and tray insert), a photo disc cover, a data disc with a file
// list, a DVD cover with its spine, and a business-card disc and an
// envelope. Their data holders are texts with the import's built-in data
// formats and replaceable pictures, which the assistant's import step and
// the Import pane fill.

#include <QStringList>

class ContentFiles;

class TemplateLibrary {
public:
    // The templates' paths relative to the template library
    // ("<category>/<name>.tldoc"), in the order written.
    static QStringList templatePaths();
    static bool write(ContentFiles& files);
};
