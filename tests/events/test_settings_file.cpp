// The password setting's file must never be readable by others, not even for a moment while it is written.
// This program watches every file creation (open, openat of a new file, or O_TMPFILE) and the mode asked for;
// with the umask cleared, what is asked for is what the file gets.
#include "DatabaseCopy.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace {
// One file creation seen by the hooks: the path as given, or tagged when relative to a directory
// descriptor, and the mode asked for.
struct Creation {
    std::string path;
    mode_t mode;
};

// Guards g_creations, because the hooks run on whatever thread opens a file.
std::mutex g_lock;
std::vector<Creation> g_creations;

bool creates(int flags)
{
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask must match; a test for any of its
    // bits would also catch plain directory opens.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

// Only a file that did not exist before is created with the mode asked for.
void record(int dirfd, const char* path, int flags, mode_t mode)
{
    if (!creates(flags) || !path)
        return;
    // For O_TMPFILE the path names a directory that already exists, so it skips the existence
    // check and is always recorded.
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    // This check runs before the real open, so a file that already existed, whose mode the open
    // leaves unchanged, is left out.
    if (!unnamed && ::faccessat(dirfd, path, F_OK, 0) == 0)
        return;
    std::string full = path;
    // A relative path under a directory descriptor cannot be resolved here, so it is tagged.
    // settingsCreations counts every tagged path as in its folder.
    if (path[0] != '/' && dirfd != AT_FDCWD)
        full = "<dirfd>/" + full;
    std::lock_guard<std::mutex> guard(g_lock);
    g_creations.push_back({full, mode});
}

// RTLD_NEXT finds the next definition after this program's, the C library's, so the hooks forward
// without calling themselves.
template <class Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t modeArgument(int flags, va_list arguments)
{
    // The mode is passed only when creating, and promoted to int as a variadic argument. Otherwise
    // 0 is used and the argument list is not read.
    return creates(flags) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}
} // namespace

extern "C" {
// With C linkage these definitions take the place of the library's open calls in this program.
// Each one records the creation and then forwards with the same flags and the mode it read.
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    record(AT_FDCWD, path, flags, mode);
    return real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    record(AT_FDCWD, path, flags, mode);
    return real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    record(dirfd, path, flags, mode);
    return real<int (*)(int, const char*, int, ...)>("openat")(dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    record(dirfd, path, flags, mode);
    return real<int (*)(int, const char*, int, ...)>("openat64")(dirfd, path, flags, mode);
}
}

namespace {
// Each test gets its own settings folder under a temporary home, with the umask cleared for its
// length.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // User settings go under the temporary home, so each test starts with no settings folder
        // or file.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        // The old umask is kept so TearDown can put it back.
        m_savedUmask = ::umask(0);
    }
    void TearDown() override { ::umask(m_savedUmask); }

    // Creations in the settings folder, lock files aside (they hold a process number, never the password).
    std::vector<Creation> settingsCreations()
    {
        const std::string folder =
            QFile::encodeName(QFileInfo(DatabasePassword::settingsFilePath()).absolutePath()).toStdString();
        std::lock_guard<std::mutex> guard(g_lock);
        std::vector<Creation> found;
        for (const Creation& creation : g_creations) {
            // Tagged directory-descriptor paths are counted too, since their folder cannot be
            // told.
            const bool inFolder = creation.path.rfind(folder, 0) == 0 || creation.path.rfind("<dirfd>/", 0) == 0;
            const bool lockFile = creation.path.size() > 5 && creation.path.substr(creation.path.size() - 5) == ".lock";
            if (inFolder && !lockFile)
                found.push_back(creation);
        }
        // Clearing here means the next call sees only creations made after this one.
        g_creations.clear();
        return found;
    }

    QTemporaryDir m_home;
    mode_t m_savedUmask = 022;
};

TEST_F(SettingsFileTest, ThePasswordFileIsOwnerOnlyFromItsCreationAndOnEveryRewrite)
{
    {
        // Creations from earlier tests or setup are dropped, so only this store's are checked.
        std::lock_guard<std::mutex> guard(g_lock);
        g_creations.clear();
    }
    ASSERT_TRUE(DatabasePassword::store(QStringLiteral("first secret")));
    std::vector<Creation> created = settingsCreations();
    // The watch works: storing the setting created at least the file itself.
    ASSERT_FALSE(created.empty());
    for (const Creation& creation : created)
        EXPECT_EQ(creation.mode & 077, 0u) << creation.path << " created with mode " << std::oct << creation.mode;

    // The second store rewrites an existing file, and any new file made while rewriting must be
    // owner-only as well.
    ASSERT_TRUE(DatabasePassword::store(QStringLiteral("second secret")));
    for (const Creation& creation : settingsCreations())
        EXPECT_EQ(creation.mode & 077, 0u) << creation.path << " created with mode " << std::oct << creation.mode;

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(DatabasePassword::settingsFilePath()).constData(), &info), 0);
    // Checks the file that remains after the rewrite: read and write for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("second secret"));
}

TEST_F(SettingsFileTest, ABackUpsFilesAreOwnerOnlyFromTheirCreation)
{
    QTemporaryDir books;
    const QString book = QDir(books.path()).filePath(QStringLiteral("book.mdb"));
    EngineError error;
    ASSERT_TRUE(DatabaseSchema::install(book, QStringLiteral("secret"), &error)) << error.description.toStdString();
    // Only creations under this folder are checked, so files made for the source book are left
    // out.
    ASSERT_TRUE(QDir(books.path()).mkdir(QStringLiteral("copies")));
    const std::string copies = QFile::encodeName(QDir(books.path()).filePath(QStringLiteral("copies"))).toStdString();
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_creations.clear();
    }
    ASSERT_TRUE(DatabaseCopy::copy(book, QStringLiteral("secret"),
                                   QDir(books.path()).filePath(QStringLiteral("copies/copy.mdb")),
                                   QStringLiteral("secret"), &error))
        << error.description.toStdString();
    std::lock_guard<std::mutex> guard(g_lock);
    int inFolder = 0;
    for (const Creation& creation : g_creations) {
        // Prefix match on the absolute folder path, so a tagged directory-descriptor path is not
        // counted here.
        if (creation.path.rfind(copies, 0) != 0)
            continue;
        ++inFolder;
        EXPECT_EQ(creation.mode & 077, 0u) << creation.path << " created with mode " << std::oct << creation.mode;
    }
    // The watch saw the copy's temporary file at least.
    EXPECT_GT(inFolder, 0);
}

TEST_F(SettingsFileTest, TheSettingsFolderIsCreatedOwnerOnly)
{
    const QString folder = QFileInfo(DatabasePassword::settingsFilePath()).absolutePath();
    // The fresh home from SetUp means the store must create the folder itself.
    ASSERT_FALSE(QFileInfo::exists(folder));
    ASSERT_TRUE(DatabasePassword::store(QStringLiteral("secret")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // With the umask cleared, 0700 is exactly the mode the code asked for.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
} // namespace
