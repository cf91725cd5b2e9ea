// rodeo-password [application folder]: asks for the current and the new database password and changes both
// the database file's key and the stored setting.
#include "PasswordChange.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {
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
    QTextStream input(stdin);
    const QString line = input.readLine();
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
    QCoreApplication application(argc, argv);
    const QString databasePath = findDatabase(application.arguments());
    if (!QFileInfo::exists(databasePath)) {
        std::fprintf(stderr, "rodeo-password: no database at %s\n", qPrintable(databasePath));
        return 1;
    }
    const QString current = readHidden("Current password: ");
    const QString next = readHidden("New password: ");
    const QString repeated = readHidden("New password again: ");
    if (next != repeated) {
        std::fprintf(stderr, "rodeo-password: the new passwords differ; nothing was changed.\n");
        return 1;
    }
    PasswordChange change(databasePath);
    if (!change.change(current, next)) {
        std::fprintf(stderr, "rodeo-password: %s Nothing was changed.\n", qPrintable(change.errorText()));
        return 1;
    }
    std::printf("The database password was changed.\n");
    return 0;
}
