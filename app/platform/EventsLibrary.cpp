/*
 * Builds the data library's path under AppPaths::libraryFolder, loads each path once and keeps its
 * entry points in a process-wide cache, then makes rodeo instances and record book archives from
 * those entry points. Both create and createArchive go through prepare. prepare loads the library
 * and, while a test has overridden the application folder, passes that folder to the library
 * before anything is made. Every failure fills the optional ProgramError with a number and a
 * description and returns nullptr.
 */
#include "EventsLibrary.h"

#include "AppPaths.h"
#include "RecordBookArchive.h"
#include "RodeoFactory.h"
#include "_rodeo.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace {
// Entry points resolved from one library file. Only createRodeo is required when loading; the
// other two may stay null and are checked where they are used.
struct LoadedLibrary {
    CreateRodeoFunction createRodeo = nullptr;
    OverrideApplicationFolderFunction overrideApplicationFolder = nullptr;
    CreateRecordBookArchiveFunction createArchive = nullptr;
};

// A library once loaded stays loaded for the rest of the run: instances made from it may still be alive.
QHash<QString, LoadedLibrary>& loadedLibraries()
{
    static QHash<QString, LoadedLibrary> libraries;
    return libraries;
}

// A null error pointer means the caller wants no details; the failure still shows as a nullptr
// result.
void fail(ProgramError* error, qint32 number, const QString& description)
{
    if (error)
        *error = {number, description};
}

const LoadedLibrary* load(const QString& path, ProgramError* error)
{
    // The cache is keyed by the exact path string.
    auto found = loadedLibraries().constFind(path);
    if (found != loadedLibraries().constEnd())
        return &found.value();

    // Without the file, the loader's own message would name the last of the variants of the name it tried.
    if (!QFileInfo::exists(path)) {
        fail(error, EventsLibrary::kErrorLoadingLibrary,
             QStringLiteral("Error in loading DLL: %1 was not found").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    // Letting this QLibrary object go out of scope does not unload the library, so the resolved
    // pointers remain usable after this function returns.
    QLibrary library(path);
    if (!library.load()) {
        fail(error, EventsLibrary::kErrorLoadingLibrary,
             QStringLiteral("Error in loading DLL: ") + library.errorString());
        return nullptr;
    }
    LoadedLibrary loaded;
    loaded.createRodeo = reinterpret_cast<CreateRodeoFunction>(library.resolve(kCreateRodeoSymbol));
    loaded.overrideApplicationFolder =
        reinterpret_cast<OverrideApplicationFolderFunction>(library.resolve(kOverrideApplicationFolderSymbol));
    loaded.createArchive =
        reinterpret_cast<CreateRecordBookArchiveFunction>(library.resolve(kCreateRecordBookArchiveSymbol));
    // A library without the creation entry point is not cached, so a later call loads and checks
    // it again.
    if (!loaded.createRodeo) {
        fail(error, EventsLibrary::kEntryPointNotFound,
             QStringLiteral("Can't find DLL entry point %1 in %2").arg(QLatin1String(kCreateRodeoSymbol), path));
        return nullptr;
    }
    return &loadedLibraries().insert(path, loaded).value();
}

// The loaded library, told about a test's application folder.
const LoadedLibrary* prepare(ProgramError* error)
{
    const QString path = EventsLibrary::libraryFilePath();
    const LoadedLibrary* library = load(path, error);
    if (!library)
        return nullptr;

    // The folder is sent on every call, not only at first load, so a test that changes the folder
    // between calls is followed.
    if (AppPaths::applicationFolderOverridden()) {
        if (!library->overrideApplicationFolder) {
            fail(error, EventsLibrary::kEntryPointNotFound,
                 QStringLiteral("Can't find DLL entry point %1 in %2")
                     .arg(QLatin1String(kOverrideApplicationFolderSymbol), path));
            return nullptr;
        }
        const QString folder = AppPaths::applicationFolder();
        library->overrideApplicationFolder(&folder);
    }
    return library;
}
} // namespace

QString EventsLibrary::libraryFilePath()
{
    // e.g. a library folder of /opt/app gives /opt/app/libevents.so.
    return QDir(AppPaths::libraryFolder()).filePath(QStringLiteral("libevents.so"));
}

std::unique_ptr<RecordBookArchive> EventsLibrary::createArchive(ProgramError* error)
{
    const LoadedLibrary* library = prepare(error);
    if (!library)
        return nullptr;
    if (!library->createArchive) {
        fail(error, kEntryPointNotFound,
             QStringLiteral("Can't find DLL entry point %1 in %2")
                 .arg(QLatin1String(kCreateRecordBookArchiveSymbol), libraryFilePath()));
        return nullptr;
    }
    // The caller alone owns the archive; the unique_ptr deletes it when it ends.
    return std::unique_ptr<RecordBookArchive>(library->createArchive());
}

std::shared_ptr<_rodeo> EventsLibrary::create(UserPrompt* prompt, ProgramError* error)
{
    const LoadedLibrary* library = prepare(error);
    if (!library)
        return nullptr;

    // The library reports why creation failed through this struct; its number and text are passed
    // on unchanged.
    RodeoCreationError creationError;
    _rodeo* instance = library->createRodeo(prompt, &creationError);
    if (!instance) {
        fail(error, creationError.number, creationError.description);
        return nullptr;
    }
    // The shared_ptr takes the raw pointer and deletes it when the last owner lets go; the library
    // stays loaded meanwhile.
    return std::shared_ptr<_rodeo>(instance);
}
