#pragma once

#include <QString>

class _rodeo;
class UserPrompt;

// Why creating the data component failed: a number and a description, as every failure carries.
struct RodeoCreationError {
    qint32 number = 0;
    QString description;
};

// Entry points the program resolves when it loads the library at run time.
// createRodeo answers a new instance (owned by the caller, delete it to release it), or nullptr with *error
// filled when creation itself failed. prompt may be nullptr: then no box is shown and questions answer No.
extern "C" {
using CreateRodeoFunction = _rodeo* (*)(UserPrompt* prompt, RodeoCreationError* error);
using OverrideApplicationFolderFunction = void (*)(const QString* folder);
}

inline constexpr const char* kCreateRodeoSymbol = "createRodeo";
// Test seam only: makes the library treat another folder as the application folder. The program never calls it.
inline constexpr const char* kOverrideApplicationFolderSymbol = "overrideApplicationFolderForTesting";
