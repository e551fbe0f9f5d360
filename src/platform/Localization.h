#pragma once

#include <QString>

// The program's user-visible texts, looked up by their English text or an
// upper-case key through Qt's translation system.
namespace Localization {

// Installs the English strings of the program on the running application
// (once; later calls do nothing). Answers false when they cannot be loaded.
bool install();

// The text for a key; the key itself when no entry exists or no
// application object is running.
QString text(const char* key);
QString text(const QString& key);

} // namespace Localization
