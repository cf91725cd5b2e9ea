#pragma once

#include <QString>

// The database password lives in the user's configuration, in a file readable by the owner only. It is never
// logged or shown.
namespace DatabasePassword {
QString defaultValue();
// The stored setting, or the default when none is stored. A settings file readable by others is narrowed first.
QString read();
// Stores the setting durably in an owner-only file. Answers false when it could not be written.
bool store(const QString& password);
QString settingsFilePath();
} // namespace DatabasePassword
