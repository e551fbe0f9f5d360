#pragma once

#include <QString>

// Finds the program's bundle resources (XML formats, strings, images,
// property lists). They lie next to the installed program
// ("<prefix>/share/tessaline/resources") or, when run from a build, in the
// source tree's "resources" folder. TL_RESOURCES_DIR overrides both.
class BundleResources {
public:
    // The folder the resources are read from; empty when none is found.
    static QString resourcesRoot();

    // The path of resource `name` of `type` ("Countries", "xml" gives
    // "<root>/Countries.xml"), optionally inside a sub-folder; empty when the
    // file does not exist.
    static QString pathForResource(const QString& name, const QString& type, const QString& subfolder = {});

    // Tests point the lookup at a folder of their own; an empty root goes
    // back to the normal search.
    static void setRootOverride(const QString& root);
};
