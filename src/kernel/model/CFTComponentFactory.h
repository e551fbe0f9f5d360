#pragma once

class CFTComponent;

// Which object a stored class number stands for, and how it is made. The
// archive stores a component's class number under "Class ID" by name (the
// table classStringKeys); loading makes the object of the class this table
// names for it, which for two old kinds is a newer class that writes a
// different number back ("Square Field" comes back as a filled basic shape,
// "Background Picture" as an extended picture that writes "Picture").
class CFTComponentFactory {
public:
    struct Entry {
        // The class made for the number; null when the number is never
        // recreated from an archive.
        const char* madeClass;
        // The class number the made object answers (and so writes back).
        int writtenClassID;
        // Whether the made class copies its initial style from the defaults
        // component handed to the factory.
        bool takesDefaults;
    };

    using Creator = CFTComponent* (*)(CFTComponent* defaults);

    // The entry of a class number; null outside 0 to 26.
    static const Entry* entryFor(int classID);

    // A new object for the class number, or null with the log line
    // "Unknown nClassID (=n)" when no such object can be made. The defaults
    // component reaches only the classes that take one.
    static CFTComponent* create(int classID, CFTComponent* defaults);

    // Lets a class outside this library (and tests) make the objects of a
    // class name of the table; a null creator removes the registration. A
    // registered creator takes precedence over the built-in cases; names
    // that the table never recreates cannot be registered.
    static void registerCreator(const char* madeClass, Creator creator);
};
