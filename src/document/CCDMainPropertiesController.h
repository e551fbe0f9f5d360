#pragma once

#include <QString>
#include <QVariantMap>

// The application-wide settings of the Preferences: their defaults, their
// readers for the rest of the program and the changes the Preferences make.
// Every change is stored in the user defaults at once, and every reader
// answers the stored value, so all readers see the same settings. (The
// Preferences window drives this object; it holds no widgets.)
class CCDMainPropertiesController {
public:
    // The one shared controller; the first call stores every absent default.
    static CCDMainPropertiesController& properties();

    // The eleven defaults, keys verbatim.
    static QVariantMap defaultValues();
    // Stores each default whose key holds no value.
    static void registerDefaults();

    bool autofill() const;
    bool snap() const;
    bool vectorPrinting() const;
    bool autoPageSize() const;
    bool assistantStart() const;
    bool showForegroundObjects() const;
    bool appleScriptImport() const;
    bool autosaveDelay() const;
    double printResolution() const;
    int autosaveDelayValue() const;
    int orderFirstName() const;

    void setAutofill(bool on);
    void setSnap(bool on);
    void setVectorPrinting(bool on);
    void setAutoPageSize(bool on);
    void setAssistantStart(bool on);
    void setShowForegroundObjects(bool on);
    void setAppleScriptImport(bool on);
    void setOrderFirstName(int row);
    void setPrintResolution(double resolution);
    // Backups on or off; the document controller follows.
    void setAutosaveDelay(bool on);
    void setAutosaveDelayValue(int seconds);

private:
    CCDMainPropertiesController();
};
