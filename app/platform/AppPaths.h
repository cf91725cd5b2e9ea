#pragma once

#include <QString>

// Where the program finds its files. The application folder is the folder of the executable as it was started
// (a link to the program counts as the program): the database, pictures, texts, help and error.log live beneath it. The
// data library is loaded from the library folder, which is the application folder unless a test points it elsewhere.
class AppPaths {
public:
    static QString applicationFolder();
    static QString libraryFolder();
    // A path below the application folder, e.g. filePath("images/Quillmoor.ico").
    static QString filePath(const QString& relativePath);
    // Makes the application folder the current folder when it is not already; true when it is current afterwards.
    static bool makeApplicationFolderCurrent();

    // Test hooks: a temporary application folder, and the build's folder holding the real library.
    static void setApplicationFolderForTesting(const QString& folder);
    static void setLibraryFolderForTesting(const QString& folder);
    static bool applicationFolderOverridden();
    static void resetForTesting();
};
