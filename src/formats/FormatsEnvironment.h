#pragma once

#include <QString>
#include <QVariant>

// Where the formats keep the user's data: the user-settings property list
// ("CustomPapers.plist", shared with the size presets) and the program's
// preferences. Every formats class reaches them only through these.

// The path of the user-settings property list; the file need not exist.
QString formatsUserSettingsPath();

// The program's preferences (the environment's user defaults).
QVariant formatsPreference(const QString& key);
void setFormatsPreference(const QString& key, const QVariant& value);
void removeFormatsPreference(const QString& key);
