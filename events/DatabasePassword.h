#pragma once

#include <QString>

// The database password lives in the user's configuration, readable by the owner only. It is never logged or shown.
namespace DatabasePassword {
QString defaultValue();
// The stored setting, or the default when none is stored.
QString read();
// Stores the setting and restricts its file to the owner. Answers false when it could not be written.
bool store(const QString& password);
} // namespace DatabasePassword
