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
// Why the settings file cannot be read (the system's reason); empty when it reads or there is none. read() cannot
// tell such a file from a missing setting and answers the default.
QString unreadableReason();
} // namespace DatabasePassword
