// rodeo-password [application folder]: asks for the current and the new database password and changes both
// the database file's key and the stored setting.
#include "ChangeLock.h"
#include "PasswordChange.h"
#include "PendingPasswordChange.h"
#include "SecretProtection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace {
// One line from standard input, without its line end. All prompts read through the one stdin buffer, so input
// piped in ahead ("old\nnew\nnew\n") reaches each prompt in turn.
QString readLine()
{
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = ::getline(&buffer, &capacity, stdin);
    QByteArray line;
    if (length > 0) {
        line = QByteArray(buffer, length);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
    }
    std::free(buffer);
    return QString::fromUtf8(line);
}

QString readHidden(const char* prompt)
{
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    const QString line = readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    return line;
}

QString findDatabase(const QStringList& arguments)
{
    const QString relative = QStringLiteral("events/rodeo.mdb");
    if (arguments.size() > 1)
        return QDir(arguments.at(1)).filePath(relative);
    const QDir toolFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {QStringLiteral(".."), QStringLiteral("../Spurvane")}) {
        const QString path = QDir(toolFolder.filePath(candidate)).filePath(relative);
        if (QFileInfo::exists(path))
            return QDir::cleanPath(path);
    }
    // Installed from the package: the user's own application folder, as the launcher makes it.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!userFolder.isEmpty()) {
        const QString path = QDir(userFolder).filePath(QStringLiteral("Spurvane/") + relative);
        if (QFileInfo::exists(path))
            return path;
    }
    return QDir(toolFolder.filePath(QStringLiteral(".."))).filePath(relative);
}
} // namespace

int main(int argc, char* argv[])
{
    // Before any password is read.
    SecretProtection::apply();
    QCoreApplication application(argc, argv);
    const QString databasePath = findDatabase(application.arguments());
    if (!QFileInfo::exists(databasePath)) {
        std::fprintf(stderr, "rodeo-password: no database at %s\n", qPrintable(databasePath));
        return 1;
    }
    // One writer of the file at a time: nothing is asked while the program (or another change) has the book.
    ChangeLock lock(databasePath);
    if (!lock.tryAcquire()) {
        std::fprintf(stderr, "rodeo-password: Spurvane or another password change is using the record book. Close "
                             "Spurvane first.\n");
        return 1;
    }
    // A change that was interrupted earlier is settled before anything else, and said so.
    const PendingPasswordChange::Outcome earlier = PendingPasswordChange::recover(databasePath);
    if (earlier != PendingPasswordChange::Outcome::NothingPending)
        std::fprintf(stderr, "rodeo-password: %s\n",
                     qPrintable(PendingPasswordChange::describe(earlier, databasePath)));
    if (earlier == PendingPasswordChange::Outcome::Unresolved || earlier == PendingPasswordChange::Outcome::Busy)
        return 1;

    const QString current = readHidden("Current password: ");
    const QString next = readHidden("New password: ");
    const QString repeated = readHidden("New password again: ");
    if (next != repeated) {
        std::fprintf(stderr, "rodeo-password: the new passwords differ; nothing was changed.\n");
        return 1;
    }
    PasswordChange change(databasePath);
    const bool changed = change.change(current, next);
    if (change.earlierChange() != PendingPasswordChange::Outcome::NothingPending)
        std::fprintf(stderr, "rodeo-password: %s\n",
                     qPrintable(PendingPasswordChange::describe(change.earlierChange(), databasePath)));
    if (!changed) {
        std::fprintf(stderr, "rodeo-password: %s Nothing was changed.\n", qPrintable(change.errorText()));
        return 1;
    }
    std::printf("The database password was changed.\n");
    return 0;
}
