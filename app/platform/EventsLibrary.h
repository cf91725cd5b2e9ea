#pragma once

#include "ProgramError.h"

#include <QString>

#include <memory>

class _rodeo;
class RecordBookArchive;
class UserPrompt;

// Loads the data library <libraryFolder>/libevents.so at run time and creates data component instances from it.
// A library that is missing or broken, or lacks its entry point, makes creation fail with a numbered error.
// While a test has moved the application folder, the library is told to use that folder too.
class EventsLibrary {
public:
    static constexpr qint32 kErrorLoadingLibrary = 48;
    static constexpr qint32 kEntryPointNotFound = 453;

    static QString libraryFilePath();

    // A new instance, released when the last owner lets go; nullptr with *error filled when it cannot be made.
    static std::shared_ptr<_rodeo> create(UserPrompt* prompt, ProgramError* error = nullptr);
    // The library's service for copies of the record book; nullptr with *error filled when it cannot be made.
    static std::unique_ptr<RecordBookArchive> createArchive(ProgramError* error = nullptr);
};
