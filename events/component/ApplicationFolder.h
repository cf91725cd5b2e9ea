#pragma once

#include <QString>

// The library and the program are installed in the same folder; the library finds it from its own file.
namespace ApplicationFolder {
QString path();
QString databasePath();
void overrideForTesting(const QString& folder);
} // namespace ApplicationFolder
